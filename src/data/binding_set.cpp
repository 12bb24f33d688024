#include "data/binding_set.h"

#include <memory>

#include "framework/automation_error.h"

namespace lattix {

CQVBindingSet CQVBindingSet::Create(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    return {{bindings, bindings + count}, rowLength, flags};
}

HRESULT CQVBindingSet::ApplyTo(ICursor& cursor) const {
    return cursor.SetBindings(static_cast<ULONG>(columns.size()), columns.empty() ? nullptr : columns.data(), rowLength,
                              flags);
}

HRESULT CQVBindingSet::SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    return CatchAsResult([&] {
        *this = Create(count, bindings, rowLength, flags);
        return S_OK;
    });
}

HRESULT CQVBindingSet::GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* length) const {
    if (bindings) {
        *bindings = static_cast<DBCOLUMNBINDING*>(CoTaskMemAlloc(columns.size() * sizeof(DBCOLUMNBINDING)));
        if (!*bindings) return E_OUTOFMEMORY;
        std::uninitialized_copy(columns.begin(), columns.end(), *bindings);
    }
    if (count) *count = static_cast<ULONG>(columns.size());
    if (length) *length = rowLength;
    return S_OK;
}

}  // namespace lattix
