// The ids of the type library and of the interfaces and classes that it describes.
#pragma once

#include "platform/types.h"

namespace lattix {

// The ids differ only in their first two fields and share the other ten bytes, so no two may be
// given the same pair of arguments. LibraryGuid(0x7E31C2A0) gives
// 7E31C2A0-5B21-11D2-9C4E-00A0D61F3C58.
constexpr GUID LibraryGuid(uint32_t first, uint16_t second = 0x5B21) {
    return {first, second, 0x11D2, {0x9C, 0x4E, 0x00, 0xA0, 0xD6, 0x1F, 0x3C, 0x58}};
}

// Hosts find the library, its interfaces and its classes by these values, so an id in use must
// keep its value.
inline constexpr GUID kLibraryId = LibraryGuid(0x7E31C291);

// Interfaces and classes draw from one run of numbers. With the default second field it is taken
// without a gap from 0x7E31C291, the library, to 0x7E31C2AE, so a new id needs a number outside
// it.
inline constexpr IID kIidColumns = LibraryGuid(0x7E31C2A0);
// Has its own second field, as do both ids of the print info; the class of the column stays in the
// main run.
inline constexpr IID kIidColumn = LibraryGuid(0x6C84B0F3, 0x5B94);
inline constexpr IID kIidGroupColumns = LibraryGuid(0x7E31C2A7);
inline constexpr IID kIidGroups = LibraryGuid(0x7E31C29E);
inline constexpr IID kIidGroup = LibraryGuid(0x7E31C2A2);
inline constexpr IID kIidActiveCell = LibraryGuid(0x7E31C2A9);
inline constexpr IID kIidSelBookmarks = LibraryGuid(0x7E31C2A5);
inline constexpr IID kIidStyleSets = LibraryGuid(0x7E31C2AD);
inline constexpr IID kIidStyleSet = LibraryGuid(0x7E31C2AB);
inline constexpr IID kIidPrintInfo = LibraryGuid(0x6C84B0F1, 0x5B94);
inline constexpr IID kIidRowBuffer = LibraryGuid(0x7E31C292);
inline constexpr IID kIidRowBufferDisp = LibraryGuid(0x7E31C293);
inline constexpr IID kIidGrid = LibraryGuid(0x7E31C295);
inline constexpr IID kIidGridEvents = LibraryGuid(0x7E31C296);
inline constexpr IID kIidCombo = LibraryGuid(0x7E31C298);
inline constexpr IID kIidComboEvents = LibraryGuid(0x7E31C299);
inline constexpr IID kIidDropDown = LibraryGuid(0x7E31C29B);
inline constexpr IID kIidDropDownEvents = LibraryGuid(0x7E31C29C);

inline constexpr CLSID kClsidRowBuffer = LibraryGuid(0x7E31C294);
inline constexpr CLSID kClsidPrintInfo = LibraryGuid(0x6C84B0F2, 0x5B94);
inline constexpr CLSID kClsidGrid = LibraryGuid(0x7E31C297);
inline constexpr CLSID kClsidCombo = LibraryGuid(0x7E31C29A);
inline constexpr CLSID kClsidDropDown = LibraryGuid(0x7E31C29D);
inline constexpr CLSID kClsidGroups = LibraryGuid(0x7E31C29F);
inline constexpr CLSID kClsidColumns = LibraryGuid(0x7E31C2A1);
inline constexpr CLSID kClsidGroup = LibraryGuid(0x7E31C2A3);
inline constexpr CLSID kClsidColumn = LibraryGuid(0x7E31C2A4);
inline constexpr CLSID kClsidSelBookmarks = LibraryGuid(0x7E31C2A6);
inline constexpr CLSID kClsidGroupColumns = LibraryGuid(0x7E31C2A8);
inline constexpr CLSID kClsidActiveCell = LibraryGuid(0x7E31C2AA);
inline constexpr CLSID kClsidStyleSet = LibraryGuid(0x7E31C2AC);
inline constexpr CLSID kClsidStyleSets = LibraryGuid(0x7E31C2AE);

}  // namespace lattix
