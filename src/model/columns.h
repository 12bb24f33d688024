// The Columns collection: every column of the layout, over all groups.
#pragma once

#include <optional>

#include "model/column.h"

namespace lattix {

class CQVGroups;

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
    // All three can run host code.
    void Add(int index);
    void Remove(const VARIANT& index);
    void RemoveAll();

private:
    // Storage indexes of a group and of a column in it.
    struct Place {
        int group;
        int column;
    };

    ~CQVColumns() override;

    std::optional<Place> FindByNumber(int number) const;
    std::optional<Place> FindByText(std::string_view text) const;
    CQVColumn* ColumnAt(const std::optional<Place>& place) const;
    ComPtr<CQVColumn> ItemByNumber(int number, bool mayAppend);
    void LeaveGroupsMode();
    ComPtr<IUnknown> _NewEnum() const;

    LayoutLink link_;
    ComPtr<CQVGroups> groups_;
};

}  // namespace lattix
