#pragma once

#include <vector>

#include "data/cursor.h"

namespace lattix {

// The arguments of one `SetBindings` call.
struct CQVBindingSet {
    std::vector<DBCOLUMNBINDING> columns;
    ULONG rowLength = 0;
    DWORD flags = 0;

    static CQVBindingSet Create(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags);

    HRESULT ApplyTo(ICursor& cursor) const;
    // Answers `ICursor::SetBindings` for a cursor that takes any bindings; the set stays as it was when this fails.
    HRESULT SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags);
    // Answers `ICursor::GetBindings`; each output is optional.
    HRESULT GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* length) const;

    bool operator==(const CQVBindingSet&) const = default;
};

}  // namespace lattix
