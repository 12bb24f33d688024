// The face of the combo: a bevel, a border, the edit area and the drop button.
#include <algorithm>

#include "common/drawing.h"
#include "common/shell.h"
#include "common/text_layout.h"
#include "common/units.h"
#include "controls/combo.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"
#include "resources/bitmaps.h"

namespace lattix {
namespace {

constexpr int kTextIndent = 2;
constexpr int kMultiLineRightMargin = 4;
constexpr int kEditPadding = 4;  // above and below the text together
constexpr int kPicturePadding = 5;

// The right and the bottom line inside the rectangle.
void DrawLowerEdges(Canvas& canvas, const RECT& rect, const Pen& pen) {
    canvas.Lines({{rect.left, rect.bottom - 1}, {rect.right - 1, rect.bottom - 1}, {rect.right - 1, rect.top - 1}},
                 pen);
}

// The left and the top line inside the rectangle, each without its last pixel.
void DrawUpperEdges(Canvas& canvas, const RECT& rect, const Pen& pen) {
    canvas.Line({rect.left, rect.top}, {rect.left, rect.bottom - 1}, pen);
    canvas.Line({rect.left, rect.top}, {rect.right - 1, rect.top}, pen);
}

// The face colour as the property has it, whatever the colour scheme.
Pen FacePen(const CQVGridSettings& settings) {
    return Pen::Solid(Control::TranslateColor(settings.GetBevelColorFace()));
}

// Both looks of the button answer the room that is left for its picture.
RECT DrawButtonOldShell(Canvas& canvas, RECT rect, const CQVGridSettings& settings, bool pressed) {
    canvas.Line({rect.left, rect.top}, {rect.left, rect.bottom}, settings.GetFramePen());
    ++rect.left;
    canvas.Fill(rect, settings.GetFaceBrush());
    const auto [left, top, right, bottom] = rect;
    if (pressed) {
        DrawUpperEdges(canvas, {left, top, right + 1, bottom + 1}, settings.GetShadowPen());
        return {left + 2, top + 2, right, bottom};
    }
    DrawLowerEdges(canvas, rect, settings.GetShadowPen());
    DrawLowerEdges(canvas, {left, top, right - 1, bottom - 1}, settings.GetShadowPen());
    DrawUpperEdges(canvas, rect, settings.GetHighlightPen());
    return {left + 1, top + 1, right - 2, bottom - 2};
}

RECT DrawButtonNewShell(Canvas& canvas, const RECT& rect, const CQVGridSettings& settings, bool pressed) {
    canvas.Fill(rect, settings.GetFaceBrush());
    if (pressed) {
        canvas.Rectangle(rect, settings.GetShadowPen(), QVBrushHollow);
        return {rect.left + 3, rect.top + 3, rect.right - 2, rect.bottom - 2};
    }
    DrawLowerEdges(canvas, rect, settings.GetFramePen());
    DrawUpperEdges(canvas, rect, FacePen(settings));
    DrawLowerEdges(canvas, Inflate(rect, -1, -1), settings.GetShadowPen());
    DrawUpperEdges(canvas, Inflate(rect, -1, -1), settings.GetHighlightPen());
    return {rect.left + 2, rect.top + 2, rect.right - 3, rect.bottom - 3};
}

void DrawButtonPicture(Canvas& canvas, const RECT& content, IPicture& picture) {
    const auto [width, height] = QVHimetricToPixels(PictureSize(&picture));
    const LONG left = content.left + (Width(content) + 1) / 2 - width / 2;
    const LONG top = content.top + (Height(content) + 1) / 2 - height / 2;
    canvas.DrawPicture(picture, {left, top, left + width - 1, top + height - 1});
}

void DrawArrowGlyph(Canvas& canvas, const RECT& content, bool newShell, bool enabled) {
    const int enabledId = newShell ? kComboButtonBitmap : kOldComboButtonBitmap;
    const int disabledId = newShell ? kComboButtonDisabledBitmap : kOldComboButtonDisabledBitmap;
    const Bitmap arrow = Bitmap::FromResource(enabled ? enabledId : disabledId);
    const Bitmap mask = Bitmap::FromResource(newShell ? kComboButtonMaskBitmap : kOldComboButtonMaskBitmap);
    const Bitmap glyph = QVMakeGlyphBitmap(arrow.Handle(), desktop::SystemColor(COLOR_BTNTEXT));

    const SIZE size = arrow.Size();
    const RECT box = QVAlignRectInRect(content, size, BoxAlignment::CenterMiddle);
    const RECT target{box.left, box.top, box.left + size.cx, box.top + size.cy};
    canvas.DrawBitmap(mask.Handle(), {}, target, RasterOp::Or);
    canvas.DrawBitmap(glyph.Handle(), {}, target, RasterOp::And);
}

COLORREF DisabledTextColor(COLORREF background) {
    const COLORREF gray = desktop::SystemColor(COLOR_GRAYTEXT);
    if (gray != background) return gray;
    return background == kLightGray ? kDarkGray : kLightGray;
}

}  // namespace

void CQVDBCombo::RecalcRects(const RECT& bounds) {
    const int bevel = combo_.bevelType == BevelType::None ? 0 : combo_.bevelWidth;
    IPicture* picture = combo_.pictureDropDown.Picture();
    const int buttonWidth = BitmapOf(picture) ? QVHimetricToPixelsX(PictureSize(picture).cx) + kPicturePadding
                                              : desktop::Metric(SM_CXVSCROLL);
    face_.bounds = bounds;
    face_.inner = Inflate(bounds, -bevel, -bevel);
    face_.editArea = face_.button = Inflate(face_.inner, -1, -1);
    face_.button.left = std::max<int>(face_.button.right - buttonWidth, face_.button.left);
    face_.editArea.right = std::min(face_.button.left, face_.editArea.right);
    face_.stale = false;
}

// The parts are needed for the mouse and for the list even before the next paint.
const ComboFace& CQVDBCombo::WindowFace() {
    if (face_.stale || face_.bounds != ClientRect()) RecalcRects(ClientRect());
    return face_;
}

bool CQVDBCombo::IsSmallSansSerif() const {
    const FontDescription standard;
    const FontDescription font = Font().Font() ? Describe(*Font().Font()) : standard;
    return font.name == standard.name && font.size == standard.size;
}

RECT CQVDBCombo::EditPartRect() {
    const RECT area = WindowFace().editArea;
    if (combo_.multiLine) return {area.left + kTextIndent, area.top, area.right - kMultiLineRightMargin, area.bottom};

    InformationCanvas canvas;
    const FontScope font(canvas, Font().Handle());
    const int height = canvas.Metrics().height + kEditPadding;
    const int top = area.top + Height(area) / 2 - height / 2;
    const RECT box = Intersection({area.left + kTextIndent, top, area.right - 1, top + height - 1}, area);
    return Offset(box, 0, IsSmallSansSerif() ? 1 : 0);
}

void CQVDBCombo::OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    const ComPtr<Control> keepAlive = this;
    if (initColumnProps_.stage == InitColumnPropsState::Stage::DueAtPaint) FireInitColumnProps();
    engine_.Settings().RefreshSystemColors();
    if (face_.stale || face_.bounds != bounds) RecalcRects(bounds);

    if (Intersects(face_.editArea, invalid)) DrawEditArea(canvas);
    DrawBevel(canvas);
    if (Intersects(face_.button, invalid)) DrawDropButton(canvas);
}

void CQVDBCombo::OnDrawMetafile(Canvas& canvas, const RECT& bounds) {
    const ScopedValue drawing(face_.drawingMetafile, true);
    CQVDBBase::OnDrawMetafile(canvas, bounds);
}

void CQVDBCombo::DrawEditArea(Canvas& canvas) {
    canvas.Fill(face_.editArea, Brush::Solid(TranslateColor(GetBackColor())));
    const int nudge = IsSmallSansSerif() ? 1 : 0;
    if (!edit_.Exists()) return DrawEditText(canvas, -nudge);
    if (face_.drawingMetafile) return DrawEditText(canvas, nudge);
    if (face_.bounds != ClientRect()) return;

    if (const RECT place = EditPartRect(); place != FromScreen(edit_.ScreenRect())) edit_.Move(place);
    edit_.Update();
}

void CQVDBCombo::DrawEditText(Canvas& canvas, int nudge) const {
    const RECT area = face_.editArea;
    CanvasState state(canvas);
    state.ClipTo(area);
    const FontScope font(canvas, Font().Handle());
    canvas.SetTextColor(TranslateColor(GetForeColor()));
    canvas.SetBackColor(TranslateColor(GetBackColor()));
    const int top = std::max<int>(area.top + Height(area) / 2 - canvas.Metrics().height / 2 + nudge, area.top + 1);
    canvas.Text(text_.current.text, {area.left + kTextIndent, top, area.right, area.bottom},
                DT_SINGLELINE | DT_NOPREFIX);
}

void CQVDBCombo::DrawBevel(Canvas& canvas) const {
    const CQVGridSettings& settings = engine_.Settings();
    const bool bevelled = combo_.bevelType != BevelType::None && combo_.bevelWidth > 0;
    if (bevelled) {
        QVDrawBevelFrameRaw(canvas, face_.bounds, combo_.bevelWidth, combo_.bevelType == BevelType::Inset,
                            settings.GetHighlightPen().color, settings.GetShadowPen().color);
    }
    const Pen oldShellPen = bevelled ? QVPenDarkGray : settings.GetFramePen();
    DrawLowerEdges(canvas, face_.inner, QVIsNewShell() ? FacePen(settings) : oldShellPen);
    DrawUpperEdges(canvas, face_.inner, settings.GetFramePen());
}

void CQVDBCombo::DrawDropButton(Canvas& canvas) const {
    const bool newShell = QVIsNewShell();
    const RECT content = newShell ? DrawButtonNewShell(canvas, face_.button, engine_.Settings(), face_.buttonPressed)
                                  : DrawButtonOldShell(canvas, face_.button, engine_.Settings(), face_.buttonPressed);

    const ClipScope clip(canvas, content);
    if (IPicture* picture = combo_.pictureDropDown.Picture(); BitmapOf(picture)) {
        DrawButtonPicture(canvas, content, *picture);
    } else {
        DrawArrowGlyph(canvas, content, newShell, GetEnabled() || !AmbientUserMode());
    }
}

void CQVDBCombo::SetButtonPressed(bool pressed) {
    if (std::exchange(face_.buttonPressed, pressed) == pressed) return;
    Invalidate(face_.button, false);
    Update();
}

HBRUSH CQVDBCombo::CtlColor(Canvas& canvas) const {
    const COLORREF background = TranslateColor(GetBackColor());
    canvas.SetTextColor(GetEnabled() ? TranslateColor(GetForeColor()) : DisabledTextColor(background));
    canvas.SetBackColor(background);
    return canvas.LendBrush(Brush::Solid(background));
}

}  // namespace lattix
