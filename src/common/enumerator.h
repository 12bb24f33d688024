// The enumerator behind every collection's _NewEnum.
#pragma once

#include <memory>
#include <vector>

#include "platform/variant.h"

namespace lattix {

// Enumerates a snapshot, so a host may change the collection in the middle of a For Each.
class CQVEnumVariant : public ComObject<IEnumVARIANT> {
public:
    // What a _NewEnum answers.
    static ComPtr<IUnknown> Create(std::vector<Variant> items);

    // The same for a range of `ComPtr`s to automation objects.
    template <class Objects>
    static ComPtr<IUnknown> OfObjects(const Objects& objects) {
        std::vector<Variant> items;
        items.reserve(std::size(objects));
        for (const auto& object : objects) items.emplace_back(static_cast<IDispatch*>(object.Get()));
        return Create(std::move(items));
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** clone) override;

private:
    using Snapshot = std::shared_ptr<const std::vector<Variant>>;

    CQVEnumVariant(Snapshot items, size_t position) : items_(std::move(items)), position_(position) {}

    // How many of the next `wanted` items there are.
    ULONG Available(ULONG wanted) const;

    Snapshot items_;
    size_t position_;
};

}  // namespace lattix
