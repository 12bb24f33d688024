// The controls' property pages. They hold no settings, and only lead into the layout designer.
#pragma once

#include <array>

#include "controls/identities.h"
#include "resources/dialogs.h"

namespace lattix {

struct PageIdentity {
    ClassIdentity served;
    int dialog;                 // also the string id of its caption
    const char* probeProperty;  // by which the page knows its control among the selected objects
};

inline constexpr std::array<PageIdentity, 3> kPageIdentities{{
    {{kClsidGridPage, "QVLattix.QVDBGridPropPage.2", kGridPageTypeName}, kGridPageDialog, "AllowGroupSizing"},
    {{kClsidComboPage, "QVLattix.QVDBComboPropPage.2", kComboPageTypeName}, kComboPageDialog, "DataSourceList"},
    {{kClsidDropDownPage, "QVLattix.QVDBDropDownPropPage.2", kDropDownPageTypeName},
     kDropDownPageDialog,
     "MaxDropDownItems"},
}};

ComPtr<IUnknown> MakePropertyPage(const PageIdentity& identity);

}  // namespace lattix
