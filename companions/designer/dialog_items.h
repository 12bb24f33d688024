// The ids of designer.rc.
#pragma once

namespace lattix::designer {

// The dialog and the icon can share an id because they are resources of different types. The items
// start at 100, clear of IDOK and IDCANCEL, which are 1 and 2 in the same dialog.
inline constexpr int kDesignerDialog = 1;
inline constexpr int kDesignerIcon = 1;

inline constexpr int kPreviewPane = 100;
inline constexpr int kObjectList = 101;
inline constexpr int kAddColumnButton = 102;
inline constexpr int kAddGroupButton = 103;
inline constexpr int kStyleSetNameBox = 104;
inline constexpr int kAddStyleSetButton = 105;
inline constexpr int kRemoveButton = 106;
inline constexpr int kPropertyList = 107;
inline constexpr int kValueBox = 108;
inline constexpr int kSetButton = 109;
inline constexpr int kHelpLabel = 110;
inline constexpr int kApplyButton = 111;

}  // namespace lattix::designer
