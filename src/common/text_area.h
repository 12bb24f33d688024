// The drawable area of headings, captions and cells: a text with an optional picture.
#pragma once

#include <string>
#include <utility>

#include "common/area.h"

namespace lattix {

class PictureHolder;

// The text is drawn in the font that is selected into the canvas.
class CQVTextArea : public CQVArea {
public:
    struct ContentRects {
        RECT text;
        RECT picture;  // right and bottom inclusive
    };

    // The value of a cell, or the caption of a heading.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Shown in place of the value unless it is empty.
    void SetDisplayText(std::string text) { displayText_ = std::move(text); }
    const std::string& GetShownText() const { return displayText_.empty() ? text_ : displayText_; }
    // Exchanges both texts without copying, as the cells of a column do when rows scroll.
    void SwapTexts(CQVTextArea& other) noexcept;
    // Empties both texts.
    void ClearTexts() noexcept {
        text_.clear();
        displayText_.clear();
    }

    CaptionAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(CaptionAlignment alignment) { alignment_ = alignment; }
    void SetTextTopOffset(int offset) { textTopOffset_ = offset; }
    // The room kept free for a button at the right edge.
    void SetButtonWidth(int width) { buttonWidth_ = width; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    // When off, an ampersand underlines the next character.
    void SetNoPrefix(bool noPrefix) { noPrefix_ = noPrefix; }

    // For the lines of a check box.
    const Pen& GetForePen() const { return forePen_; }
    void SetForePen(const Pen& pen) { forePen_ = pen; }
    COLORREF GetForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF color) { foreColor_ = color; }
    void SetHighlightColor(COLORREF color) { highlightColor_ = color; }
    void SetShadowColor(COLORREF color) { shadowColor_ = color; }
    void SetFont3D(Font3D style) { font3D_ = style; }

    // Not owned: it must exist whenever the area paints.
    void SetPicture(const PictureHolder* picture) { picture_ = picture; }
    void SetPictureAlignment(PictureAlignment alignment) { pictureAlignment_ = alignment; }
    // The size of a metafile picture, in pixels.
    void SetPictureMetaWidth(int width) { metafileSize_.cx = width; }
    void SetPictureMetaHeight(int height) { metafileSize_.cy = height; }

    // Where the last paint put the text.
    const RECT& GetTextRect() const { return textRect_; }

    // Measures the text only when a picture stands beside it.
    ContentRects CalcContentRects(const Canvas& canvas, const RECT& layout) const;

    virtual bool Paint(Canvas& canvas, const RECT& clip);

private:
    static constexpr int kDefaultMetafileSize = 32;

    bool HasPicture() const;
    SIZE PicturePixels() const;
    RECT ContentRect() const;
    ContentRects PlaceBesideText(const Canvas& canvas, const RECT& layout, RECT text) const;

    void DrawContent(Canvas& canvas);
    void DrawPicture(Canvas& canvas, const RECT& content, const RECT& picture) const;
    void TilePicture(Canvas& canvas, const RECT& rect) const;
    void DrawShownText(Canvas& canvas) const;

    std::string text_;
    std::string displayText_;
    CaptionAlignment alignment_ = CaptionAlignment::Left;
    int textTopOffset_ = 0;
    int buttonWidth_ = 0;
    bool multiLine_ = true;
    bool noPrefix_ = true;
    RECT textRect_{};

    Pen forePen_;
    COLORREF foreColor_ = kBlack;
    COLORREF highlightColor_ = kWhite;
    COLORREF shadowColor_ = kDarkGray;
    Font3D font3D_ = Font3D::None;

    const PictureHolder* picture_ = nullptr;
    PictureAlignment pictureAlignment_ = PictureAlignment::LeftOfText;
    SIZE metafileSize_{kDefaultMetafileSize, kDefaultMetafileSize};
};

}  // namespace lattix
