// The ids of the dialogs and their items.
#pragma once

namespace lattix {

inline constexpr int kGridPageDialog = 101;
inline constexpr int kComboPageDialog = 103;
inline constexpr int kDropDownPageDialog = 105;
inline constexpr int kOpenDesignerButton = 201;

inline constexpr int kAboutDialog = 1000;
inline constexpr int kAboutIconItem = 101;
inline constexpr int kAboutBannerItem = 300;
inline constexpr int kAboutTitleItem = 301;
inline constexpr int kAboutFrameItem = 302;
inline constexpr int kAboutNoticeItem = 303;
inline constexpr int kAboutVersionItem = 315;
inline constexpr int kAboutLinkItem = 323;
inline constexpr int kAboutBuildItem = 325;

}  // namespace lattix
