// The ids of the mouse cursors.
#pragma once

namespace lattix {

inline constexpr int kSelectColumnCursor = 205;
inline constexpr int kSelectRowCursor = 206;
inline constexpr int kButtonCursor = 207;
inline constexpr int kSizeColumnCursor = 208;
inline constexpr int kSizeRowCursor = 209;
inline constexpr int kMoveGroupCursor = 210;
inline constexpr int kMoveColumnCursor = 213;
inline constexpr int kSplitterCursor = 215;
inline constexpr int kLinkCursor = 1062;

// Panning at rest, by the ways that it can go.
inline constexpr int kPanAnyWayCursor = 240;
inline constexpr int kPanHorizontalCursor = 249;
inline constexpr int kPanVerticalCursor = 250;

// Panning on the move.
inline constexpr int kPanUpCursor = 241;
inline constexpr int kPanDownCursor = 242;
inline constexpr int kPanLeftCursor = 243;
inline constexpr int kPanRightCursor = 244;
inline constexpr int kPanUpRightCursor = 245;
inline constexpr int kPanUpLeftCursor = 246;
inline constexpr int kPanDownRightCursor = 247;
inline constexpr int kPanDownLeftCursor = 248;

}  // namespace lattix
