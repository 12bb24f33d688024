/*
 * Hands a fixed list of variants to a host through `IEnumVARIANT`. The list is shared and
 * constant, so an enumerator and its clones use the same items and differ only in `position_`.
 * `Next` and `Skip` both measure what is left with `Available` before they advance.
 */
#include "common/enumerator.h"

#include <algorithm>

#include "framework/automation_error.h"

namespace lattix {

ComPtr<IUnknown> CQVEnumVariant::Create(std::vector<Variant> items) {
    Snapshot snapshot = std::make_shared<const std::vector<Variant>>(std::move(items));
    return ComPtr<IUnknown>::Adopt(new CQVEnumVariant(std::move(snapshot), 0));
}

HRESULT CQVEnumVariant::Next(ULONG count, VARIANT* items, ULONG* fetched) {
    if (fetched) *fetched = 0;
    if (!items && count > 0) return E_POINTER;
    // Done before anything can fail, so the caller may clear every slot whatever the result,
    // including those past the last item.
    std::for_each_n(items, count, [](VARIANT& item) { VariantInit(&item); });

    return CatchAsResult([&] {
        // Everything is copied before anything is handed out, so a failure leaves no partial result.
        const ULONG available = Available(count);
        const Variant* first = items_->data() + position_;
        std::vector<Variant> copies(first, first + available);
        std::ranges::transform(copies, items, &Variant::Detach);

        // Moved only after the copying, so a failed call can be repeated. With 5 items and
        // position 3, asking for 4 fetches 2, ends at 5 and answers S_FALSE.
        position_ += available;
        if (fetched) *fetched = available;
        return available == count ? S_OK : S_FALSE;
    });
}

HRESULT CQVEnumVariant::Skip(ULONG count) {
    const ULONG available = Available(count);
    position_ += available;
    return available == count ? S_OK : S_FALSE;
}

HRESULT CQVEnumVariant::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT CQVEnumVariant::Clone(IEnumVARIANT** clone) {
    if (!clone) return E_POINTER;
    *clone = nullptr;
    return CatchAsResult([&] {
        *clone = new CQVEnumVariant(items_, position_);
        return S_OK;
    });
}

ULONG CQVEnumVariant::Available(ULONG wanted) const {
    // `position_` never passes the size, as it only grows by what this returns, so the subtraction
    // cannot wrap.
    return static_cast<ULONG>(std::min<size_t>(wanted, items_->size() - position_));
}

}  // namespace lattix
