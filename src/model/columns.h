// The Columns collection: every column of the layout, over all groups.
#pragma once

#include <string_view>

#include "model/groups.h"

namespace lattix {

// It holds no columns of its own. A column's number runs over the groups and their columns in storage order, so moving
// them on screen does not change it. Once the control is gone the collection is empty, and adds and removes nothing.
class CQVColumns final : public AutomationObject {
public:
    CQVColumns(LayoutLink link, ComPtr<CQVGroups> groups);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }

    int GetCount() const;
    // Null out of range.
    CQVColumn* GetColumnAt(int number) const;

    // By number, name or caption; null when there is none. The number after the last appends a column.
    ComPtr<CQVColumn> _Item(const VARIANT& index);
    // The same, but it never appends.
    CQVColumn* Find(const VARIANT& index) const;
    // All three can run host code.
    void Add(int index);
    void Remove(const VARIANT& index);
    void RemoveAll();

private:
    ~CQVColumns() override = default;

    bool UsesGroups() const { return link_.Settings().GetUseGroups(); }
    ColumnIndexes FindByText(std::string_view text) const;
    void AddToGroup(int index);
    void LeaveGroupsMode();
    ComPtr<IUnknown> _NewEnum() const;

    LayoutLink link_;
    ComPtr<CQVGroups> groups_;
};

}  // namespace lattix
