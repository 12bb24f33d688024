// The ids and sizes of the glyph bitmaps.
#pragma once

namespace lattix {

// Black on white. The record selector is a strip of three frames: current row, editing, add-new.
inline constexpr int kButtonBitmap = 201;
inline constexpr int kRecordSelectorBitmap = 202;
inline constexpr int kComboButtonBitmap = 211;
inline constexpr int kComboButtonDisabledBitmap = 220;
// The look of Windows 3.
inline constexpr int kOldComboButtonBitmap = 222;
inline constexpr int kOldComboButtonDisabledBitmap = 223;

// White on black: they clear the place of a combo button's arrow.
inline constexpr int kComboButtonMaskBitmap = 225;
inline constexpr int kOldComboButtonMaskBitmap = 226;

// The scroll arrows of Windows 3. A mask is black on white and is drawn with AND, then its image with OR.
inline constexpr int kScrollLeftMaskBitmap = 227;
inline constexpr int kScrollLeftBitmap = 228;
inline constexpr int kScrollRightMaskBitmap = 229;
inline constexpr int kScrollRightBitmap = 230;
inline constexpr int kScrollUpMaskBitmap = 231;
inline constexpr int kScrollUpBitmap = 232;
inline constexpr int kScrollDownMaskBitmap = 233;
inline constexpr int kScrollDownBitmap = 234;

struct BitmapResource {
    int id;
    int width;
    int height;
};

inline constexpr BitmapResource kBitmapResources[] = {
    {kButtonBitmap, 10, 4},         {kRecordSelectorBitmap, 33, 11},
    {kComboButtonBitmap, 7, 4},     {kComboButtonDisabledBitmap, 7, 4},
    {kOldComboButtonBitmap, 9, 11}, {kOldComboButtonDisabledBitmap, 9, 11},
    {kComboButtonMaskBitmap, 7, 4}, {kOldComboButtonMaskBitmap, 9, 11},
    {kScrollLeftMaskBitmap, 7, 7},  {kScrollLeftBitmap, 7, 7},
    {kScrollRightMaskBitmap, 7, 7}, {kScrollRightBitmap, 7, 7},
    {kScrollUpMaskBitmap, 7, 7},    {kScrollUpBitmap, 7, 7},
    {kScrollDownMaskBitmap, 7, 7},  {kScrollDownBitmap, 7, 7},
};

}  // namespace lattix
