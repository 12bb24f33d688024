// The StyleSets collection: the one place where style sets are made, found by name and removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/style_set.h"

namespace lattix {

// Names are compared without regard to case. A collection without an owner (a clone, or one whose control is gone)
// adds nothing and raises no error: the operation just ends.
class CQVStyleSets final : public AutomationObject {
public:
    static ComPtr<CQVStyleSets> CreateInstance(const LayoutLink& link) { return MakeCom<CQVStyleSets>(link); }
    explicit CQVStyleSets(std::optional<LayoutLink> link) : link_(std::move(link)) {}

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }

    void RefusePut(const Member& property) const override;

    Control* GetOwner() const { return link_ ? link_->GetControl() : nullptr; }
    int GetCount() const { return static_cast<int>(entries_.size()); }
    CQVStyleSetData* FindStyleSet(std::string_view name) const;

    // A name that no style set has creates that style set.
    ComPtr<IDispatch> GetItem(const VARIANT& index);
    // Style sets in use stay, and the call then raises an error.
    void RemoveAll();

    // The caller exchanges the count. Loading adds to what is there.
    void DoPropExchange(PropertyExchange& exchange, std::string_view prefix, int count, bool extendedFont);

private:
    // After an Item put the name differs from the one that the attributes report.
    struct Entry {
        std::string name;
        ComPtr<CQVStyleSet> styleSet;
    };

    void SetItem(const VARIANT& index, const ComPtr<IDispatch>& styleSet);
    void Add(const std::string& name);
    void Remove(const VARIANT& index);
    ComPtr<IDispatch> Clone() const;
    ComPtr<IUnknown> NewEnum() const;

    std::optional<size_t> FindByName(std::string_view name) const;
    std::optional<size_t> FindByVariant(const VARIANT& index) const;

    ComPtr<CQVStyleSet> AddStyleSet(const std::string& name, ComPtr<CQVStyleSetData> data = nullptr);
    void RemoveAt(size_t position);

    std::optional<LayoutLink> link_;
    std::vector<Entry> entries_;
};

}  // namespace lattix
