/*
 * Keeps the grid-wide values and derives from them what painting uses: translated bevel colours
 * and recoloured glyph bitmaps. Changes to the bevel scheme or its custom colours end in
 * ResolveBevelColors, which rebuilds bevel_, the set behind the pens, the face brush and the 3D
 * text colours. Glyph colours end in DeriveGlyphs, which redraws the three built-in bitmaps only
 * when the colour differs from the last one. Loading writes most members directly and brings the
 * derived values up to date at the end.
 */
#include "model/grid_settings.h"

#include "common/drawing.h"
#include "common/text_area.h"
#include "common/units.h"
#include "framework/control.h"
#include "framework/property_exchange.h"
#include "model/style_sets.h"

namespace lattix {
namespace {

// These hold system colour indexes, not RGB values, so they are of no use to a pen until
// TranslateColor has looked them up.
constexpr OLE_COLOR kSystemFrame = kSystemColorFlag | COLOR_WINDOWFRAME;
constexpr OLE_COLOR kSystemHighlight = kSystemColorFlag | COLOR_BTNHIGHLIGHT;
constexpr OLE_COLOR kSystemShadow = kSystemColorFlag | COLOR_BTNSHADOW;
constexpr OLE_COLOR kSystemFace = kSystemColorFlag | COLOR_BTNFACE;

// Areas keep a glyph's handle, so a new colour goes into the bitmap that is there.
void Recolor(Bitmap& glyph, HBITMAP source, COLORREF color) {
    Bitmap recolored = QVMakeGlyphBitmap(source, color);
    if (!glyph) {
        glyph = std::move(recolored);
        return;
    }
    const SIZE size = glyph.Size();
    BitmapCanvas(glyph.Handle()).DrawBitmap(recolored.Handle(), {0, 0}, {0, 0, size.cx, size.cy});
}

}  // namespace

CQVGridSettings::CQVGridSettings() {
    // The colour key is still empty here, so this call makes all three bitmaps.
    DeriveGlyphs(kBlack);
}

CQVGridSettings::~CQVGridSettings() = default;

void CQVGridSettings::Detach() {
    control_ = nullptr;
    engine_ = nullptr;
    gridWindow_ = {};
    headFont_ = font_ = nullptr;
    loadingSlot_ = kNoLoadingRow;
    // With no picture attached each glyph shows its built-in bitmap again. The picture handles
    // were only borrowed and must not be used from here on.
    LoadRecordSelectorsBitmap();
    LoadButtonBitmap();
    LoadComboButtonBitmap();
    activeCellStyleSet_.Clear();
    headStyleSet_.Clear();
    styleSet_.Clear();
    styleSets_.Reset();
    formatService_.Reset();
}

void CQVGridSettings::DoPropExchange(PropertyExchange& exchange) {
    exchange.Bool("UseGroups", useGroups_, false);
    exchange.Short("HeadFont3D", headFont3D_, Font3D::None);
    exchange.Short("Font3D", font3D_, Font3D::None);
    exchange.Short("DividerType", dividerType_, DividerType::Both);
    exchange.Short("DividerStyle", dividerStyle_, DividerStyle::DarkGrayLine);
    exchange.Long("DefColWidth", defColWidth_, 0);
    exchange.Short("BeveColorScheme", bevelScheme_, BevelColorScheme::Custom);  // stored files spell it so
    exchange.Color("BevelColorFrame", customBevel_.frame, kSystemFrame);
    exchange.Color("BevelColorHighlight", customBevel_.highlight, kSystemHighlight);
    exchange.Color("BevelColorShadow", customBevel_.shadow, kSystemShadow);
    exchange.Color("BevelColorFace", customBevel_.face, kSystemFace);
    exchange.Bool("CheckBox3D", checkBox3D_, true);
    // The other kinds neither read nor write these four, so their members keep the values they
    // have.
    if (kind_ == ControlKind::Grid) {
        exchange.Bool("AllowAddNew", allowAddNew_, false);
        exchange.Bool("AllowDelete", allowDelete_, false);
        exchange.Bool("AllowUpdate", allowUpdate_, true);
        exchange.Bool("MultiLine", multiLine_, true);
    }
    // The name travels through a local because a loaded one has to pass the setter, which works
    // with the style set collection.
    std::string activeCellStyleSet = activeCellStyleSet_.Name();
    exchange.Text("ActiveCellStyleSet", activeCellStyleSet);
    exchange.Short("RowSelectionStyle", rowSelectionStyle_, RowSelectionStyle::ListBox);
    if (exchange.IsSaving()) return;

    SetActiveCellStyleSet(activeCellStyleSet);
    // The colours were loaded past their setters, so bevel_ still belongs to the old values.
    ResolveBevelColors();
}

bool CQVGridSettings::IsUserMode() const {
    return control_ && control_->AmbientUserMode();
}

float CQVGridSettings::GetDefColWidth() const {
    return QVHimetricToContainerWidth(control_, defColWidth_);
}

// The width is kept as whole HIMETRIC units, so the getter may return a slightly different number
// than was set.
void CQVGridSettings::SetDefColWidth(float width) {
    defColWidth_ = QVContainerToHimetricX(control_, width, Measure::Size);
}

void CQVGridSettings::SetBevelColorScheme(BevelColorScheme scheme) {
    bevelScheme_ = scheme;
    ResolveBevelColors();
}

// The colour is stored under any scheme but shows only under Custom. As in the other bevel
// setters, resolving also ends an OverrideFaceColor.
void CQVGridSettings::SetBevelColorFrame(OLE_COLOR color) {
    customBevel_.frame = color;
    ResolveBevelColors();
}

void CQVGridSettings::SetBevelColorHighlight(OLE_COLOR color) {
    customBevel_.highlight = color;
    ResolveBevelColors();
}

void CQVGridSettings::SetBevelColorShadow(OLE_COLOR color) {
    customBevel_.shadow = color;
    ResolveBevelColors();
}

void CQVGridSettings::SetBevelColorFace(OLE_COLOR color) {
    customBevel_.face = color;
    ResolveBevelColors();
}

// The fixed colours stay in force for a scheme other than System and Custom. System colours are
// translated at the time of the call, so bevel_ does not follow a later change by itself.
void CQVGridSettings::ResolveBevelColors() {
    BevelColors colors{kBlack, kWhite, kDarkGray, kLightGray};
    if (bevelScheme_ == BevelColorScheme::System) colors = {kSystemFrame, kSystemHighlight, kSystemShadow, kSystemFace};
    if (bevelScheme_ == BevelColorScheme::Custom) colors = customBevel_;
    bevel_ = {Control::TranslateColor(colors.frame), Control::TranslateColor(colors.highlight),
              Control::TranslateColor(colors.shadow), Control::TranslateColor(colors.face)};
}

void CQVGridSettings::ApplyBevelObjects(CQVArea& area) const {
    area.SetDividerPen(GetFramePen());
    area.SetHighlightPen(GetHighlightPen());
    area.SetShadowPen(GetShadowPen());
    area.SetBackBrush(GetFaceBrush());
    area.SetButton(true);
}

void CQVGridSettings::ApplyText3DColors(CQVTextArea& area) const {
    area.SetHighlightColor(bevel_.highlight);
    area.SetShadowColor(bevel_.shadow);
}

void CQVGridSettings::UpdateButtonGlyphs(bool enabled, OLE_COLOR disabledColor, OLE_COLOR foreColor,
                                         COLORREF faceColor) {
    if (enabled == glyphKey_.enabled && disabledColor == glyphKey_.disabledColor) return;
    glyphKey_.enabled = enabled;
    glyphKey_.disabledColor = disabledColor;

    COLORREF color = Control::TranslateColor(enabled ? foreColor : disabledColor);
    // A disabled glyph in the face colour would be invisible. On a light gray face it turns dark
    // gray, on another face light gray.
    if (!enabled && color == faceColor) color = faceColor == kLightGray ? kDarkGray : kLightGray;
    DeriveGlyphs(color);
}

void CQVGridSettings::SetButtonGlyphColor(OLE_COLOR color) {
    // The enabled state and disabled colour in the key stay as they are, so a later
    // UpdateButtonGlyphs with the same two values keeps this colour.
    DeriveGlyphs(Control::TranslateColor(color));
}

void CQVGridSettings::DeriveGlyphs(COLORREF color) {
    // Stores the new colour and compares the old one in a single step. An empty key equals no
    // colour, so the first call always draws.
    if (std::exchange(glyphKey_.color, color) == color) return;
    Recolor(recordSelectors_.derived, QVBmpRecordSelector(), color);
    Recolor(button_.derived, QVBmpButton(), color);
    Recolor(comboButton_.derived, QVBmpComboButton(), color);
}

void CQVGridSettings::SetStyleSets(ComPtr<CQVStyleSets> styleSets) {
    styleSets_ = std::move(styleSets);
}

}  // namespace lattix
