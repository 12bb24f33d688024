// The names and ids under which containers know the three controls and their property pages.
#pragma once

#include <array>

#include "framework/control.h"
#include "resources/strings.h"

namespace lattix {

// One of the two classes that a control is registered as.
struct ClassIdentity {
    CLSID classId;
    const char* progId;
    int userTypeNameId;  // in the string table
};

struct ControlIdentity {
    ClassIdentity apartment;       // the class of the type library, and the one that the control says it is
    ClassIdentity singleThreaded;  // registered without a threading model
    int toolboxBitmap;
    DWORD miscStatus;
    std::array<CLSID, 2> propertyPages;

    constexpr ControlClass Class() const {
        return {apartment.classId, apartment.userTypeNameId, miscStatus, propertyPages};
    }
};

constexpr CLSID PropertyPageId(uint32_t first) {
    return {first, 0xE418, 0x11D1, {0xB3, 0xA9, 0x00, 0x00, 0xE1, 0x47, 0x2D, 0x86}};
}

inline constexpr CLSID kClsidGridPage = PropertyPageId(0x3D57A0C1);
inline constexpr CLSID kClsidComboPage = PropertyPageId(0x3D57A0C2);
inline constexpr CLSID kClsidDropDownPage = PropertyPageId(0x3D57A0C3);
inline constexpr CLSID kClsidFontPage{0x0BE35200, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

inline constexpr GUID kCategorySafeForInitializing{
    0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};

inline constexpr DWORD kMiscStatusImeMode = 0x40000;
inline constexpr DWORD kCommonMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                           OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
                                           kMiscStatusImeMode;

inline constexpr ControlIdentity kGridIdentity{
    {kClsidGrid, "QVLattix.QVOleDBGridCtrlApt.3", kGridApartmentTypeName},
    // The last group differs from that of its neighbours, and saved forms depend on it.
    {{0x6C84B0F4, 0x5B94, 0x11D2, {0x9C, 0x4E, 0x00, 0x00, 0xD6, 0x1F, 0x3C, 0x58}},
     "QVLattix.QVOleDBGridCtrl.3",
     kGridTypeName},
    1,
    kCommonMiscStatus | OLEMISC_ALIGNABLE,
    {kClsidGridPage, kClsidFontPage},
};

inline constexpr ControlIdentity kComboIdentity{
    {kClsidCombo, "QVLattix.QVOleDBComboCtrlApt.3", kComboApartmentTypeName},
    {LibraryGuid(0x6C84B0F5, 0x5B94), "QVLattix.QVOleDBComboCtrl.3", kComboTypeName},
    2,
    kCommonMiscStatus | OLEMISC_ALIGNABLE,
    {kClsidComboPage, kClsidFontPage},
};

inline constexpr ControlIdentity kDropDownIdentity{
    {kClsidDropDown, "QVLattix.QVOleDBDropDownCtrlApt.3", kDropDownApartmentTypeName},
    {LibraryGuid(0x6C84B0F6, 0x5B94), "QVLattix.QVOleDBDropDownCtrl.3", kDropDownTypeName},
    3,
    kCommonMiscStatus | OLEMISC_ACTSLIKELABEL,
    {kClsidDropDownPage, kClsidFontPage},
};

static_assert(kGridIdentity.miscStatus == 0x68191 && kDropDownIdentity.miscStatus == 0x62191);

}  // namespace lattix
