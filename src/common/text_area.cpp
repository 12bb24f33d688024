/*
 * Paints a text with an optional picture and works out where both go. After the base class has
 * drawn, the content rectangle is derived, CalcContentRects places text and picture in it, and the
 * picture is drawn before the text so that the text lies on top. DrawShownText reads the text's
 * place from textRect_, so the placement must come first.
 */
#include "common/text_area.h"

#include <algorithm>

#include "common/drawing.h"
#include "common/text_layout.h"
#include "common/units.h"
#include "framework/picture_holder.h"
#include "platform/picture.h"

namespace lattix {
namespace {

constexpr int kLeftMargin = 2;  // of text and picture alike
constexpr int kTextRightMargin = 4;
constexpr int kTextBottomMargin = 2;
constexpr int kPictureGap = 3;  // between a picture and the text or the right edge

BoxAlignment TextBoxAlignment(CaptionAlignment alignment) {
    switch (alignment) {
        case CaptionAlignment::Right: return BoxAlignment::RightMiddle;
        case CaptionAlignment::Center: return BoxAlignment::CenterMiddle;
        default: return BoxAlignment::LeftMiddle;
    }
}

}  // namespace

// Only the texts change places: each area keeps its own colors, alignment, picture and last text
// rectangle.
void CQVTextArea::SwapTexts(CQVTextArea& other) noexcept {
    text_.swap(other.text_);
    displayText_.swap(other.displayText_);
}

// When Draw answers false, nothing more is painted and textRect_ keeps its earlier value.
bool CQVTextArea::Paint(Canvas& canvas, const RECT& clip) {
    if (!Draw(canvas, clip, false)) return false;
    DrawContent(canvas);
    Decorate(canvas);
    return true;
}

// Unless the picture stands beside the text, it takes no room from the text rectangle, so the two
// may overlap. A layout of {2, 1, 100, 21} gives the text {3, 2, 96, 19}.
CQVTextArea::ContentRects CQVTextArea::CalcContentRects(const Canvas& canvas, const RECT& layout) const {
    const RECT text{layout.left + 1, layout.top + 1, layout.right - kTextRightMargin,
                    layout.bottom - kTextBottomMargin};
    if (!HasPicture()) return {text, layout};

    switch (pictureAlignment_) {
        case PictureAlignment::Left:
            return {text, QVAlignRectInRect(layout, PicturePixels(), BoxAlignment::LeftMiddle)};
        case PictureAlignment::Right:
            return {text,
                    QVAlignRectInRect(Offset(layout, -kPictureGap, 0), PicturePixels(), BoxAlignment::RightMiddle)};
        case PictureAlignment::FitToCaption:
        case PictureAlignment::Tile: return {text, layout};
        default: return PlaceBesideText(canvas, layout, text);
    }
}

// An empty text is a box of no size, so the picture then follows the alignment of the text by itself.
CQVTextArea::ContentRects CQVTextArea::PlaceBesideText(const Canvas& canvas, const RECT& layout, RECT text) const {
    const SIZE size = PicturePixels();
    const int room = size.cx + kPictureGap;
    const BoxAlignment textAlignment = TextBoxAlignment(alignment_);
    const bool afterText = pictureAlignment_ == PictureAlignment::RightOfText;

    // Text that is aligned away from the picture gives up only what the margin on the picture's side lacks.
    if (afterText) {
        // With a layout ending at 100, text ending at 96 and a picture 16 wide, room is 19:
        // left-aligned text may run to min(96, 81) = 81, other text to 77.
        text.right = textAlignment == BoxAlignment::LeftMiddle ? std::min<int>(text.right, layout.right - room)
                                                               : text.right - room;
    } else {
        text.left = textAlignment == BoxAlignment::RightMiddle ? std::max<int>(text.left, layout.left + room)
                                                               : text.left + room;
    }

    // Wrapping and ampersands must be treated here as DrawShownText treats them, or the picture
    // would stand off from the text or cover it.
    const RECT box = QVMeasureCellText(canvas, text, GetShownText(), textAlignment, multiLine_,
                                       noPrefix_ ? Ampersand::Literal : Ampersand::Mnemonic);
    // box.right is inclusive, hence the + 1 on the other side: either way two columns stay free.
    // With a box from 22 and room 19, a picture 16 wide fills 4 to 19.
    const int left = afterText ? box.right + kPictureGap : box.left - room + 1;
    const int top = text.top + Height(text) / 2 - size.cy / 2;
    return {box, {left, top, left + size.cx - 1, top + size.cy - 1}};
}

// PicturePixels and the drawing of pictures dereference picture_ unchecked and rely on this test.
bool CQVTextArea::HasPicture() const {
    return picture_ && picture_->HasImage();
}

// A bitmap or icon brings its own size in HIMETRIC; a metafile takes the size set on the area.
SIZE CQVTextArea::PicturePixels() const {
    switch (picture_->Type()) {
        case PICTYPE_BITMAP:
        case PICTYPE_ICON: return QVHimetricToPixels(PictureSize(picture_->Picture()));
        case PICTYPE_METAFILE: return metafileSize_;
        default: return {};
    }
}

RECT CQVTextArea::ContentRect() const {
    RECT content = GetRect();
    ++content.left;
    ++content.top;
    if (buttonWidth_ != 0) content.right -= buttonWidth_ + 1;
    return IsButton() ? Inflate(content, -1, -1) : content;
}

void CQVTextArea::DrawContent(Canvas& canvas) {
    const RECT content = ContentRect();
    const ContentRects rects =
        CalcContentRects(canvas, {content.left + kLeftMargin, content.top, content.right, content.bottom});
    const int shift = PressedShift();
    // Cut to the content before the shift, so the text moves without changing its size.
    textRect_ = Offset(QVIntersectClip(rects.text, content), shift, shift);

    if (!HasPicture()) {
        DrawShownText(canvas);
    } else if (pictureAlignment_ == PictureAlignment::Tile) {
        TilePicture(canvas, content);
        // The shift can carry the text past the content; the union keeps that part visible.
        const ClipScope clip(canvas, Union(content, textRect_));
        DrawShownText(canvas);
    } else {
        DrawPicture(canvas, content, Offset(rects.picture, shift, shift));
        DrawShownText(canvas);
    }
}

void CQVTextArea::DrawPicture(Canvas& canvas, const RECT& content, const RECT& picture) const {
    const ClipScope clip(canvas, content);
    canvas.DrawPicture(*picture_->Picture(), {picture.left, picture.top, picture.right + 1, picture.bottom + 1});
}

void CQVTextArea::TilePicture(Canvas& canvas, const RECT& rect) const {
    const SIZE tile = PicturePixels();
    // A step of zero would never end the loops below.
    if (tile.cx <= 0 || tile.cy <= 0) return;

    const ClipScope clip(canvas, rect);
    // The last row and column may overrun and are cut by the clip: a width of 50 with tiles of 16
    // starts them at 0, 16, 32 and 48.
    for (LONG y = rect.top; y < rect.bottom; y += tile.cy) {
        for (LONG x = rect.left; x < rect.right; x += tile.cx) {
            canvas.DrawPicture(*picture_->Picture(), {x, y, x + tile.cx, y + tile.cy});
        }
    }
}

void CQVTextArea::DrawShownText(Canvas& canvas) const {
    const std::string& text = GetShownText();
    if (text.empty() || IsEmpty(textRect_)) return;

    UINT format = QVAlignmentToDrawText(alignment_) | DT_WORDBREAK | DT_EXPANDTABS;
    if (!multiLine_) format |= DT_SINGLELINE;
    if (noPrefix_) format |= DT_NOPREFIX;

    // One pixel up and left, because 3-D text is drawn one pixel down and right.
    const RECT rect{textRect_.left - 1, textRect_.top + textTopOffset_ - 1, textRect_.right, textRect_.bottom};
    const bool wasOpaque = canvas.SetOpaqueText(false);
    QVDrawText3D(canvas, text, rect, format, foreColor_, highlightColor_, shadowColor_, font3D_);
    canvas.SetOpaqueText(wasOpaque);
}

}  // namespace lattix
