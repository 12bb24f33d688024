// The GroupColumns collection: the columns of one group, numbered in storage order.
#pragma once

#include "model/group.h"

namespace lattix {

class CQVGroupColumns final : public AutomationObject {
public:
    explicit CQVGroupColumns(ComPtr<CQVGroup> group) : group_(std::move(group)) {}

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }
    // As the group's own.
    void RefusePut(const Member& property) const override { group_->RefusePut(property); }

    // By number, caption or name; null when there is none.
    ComPtr<CQVColumn> _Item(const VARIANT& index) const;

private:
    ~CQVGroupColumns() override { group_->collection_ = nullptr; }

    int FindByText(std::string_view text) const;
    void Add(int16_t index);
    void Remove(const VARIANT& index);
    ComPtr<IUnknown> _NewEnum() const;

    ComPtr<CQVGroup> group_;
};

}  // namespace lattix
