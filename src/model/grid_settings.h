// The grid-wide values that the layout model, the engine and the painters read while they work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/bookmark.h"
#include "common/gdi_cache.h"
#include "common/host_services.h"
#include "model/layout_host.h"
#include "model/style_set_data.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVArea;
class CQVTextArea;
class FontHolder;
class PropertyExchange;

enum class ControlKind { Grid, Combo, DropDown };

// What the loading-row slot holds when no row on screen is being loaded.
inline constexpr int kNoLoadingRow = -1;
inline constexpr int kOutputRow = -2;  // a row that is being exported or printed

// Setters store without checks: ranges, errors and repaints are the business of the control's properties.
class CQVGridSettings {
public:
    CQVGridSettings();
    CQVGridSettings(const CQVGridSettings&) = delete;
    ~CQVGridSettings();

    // Lets go of the control and of all that belongs to it.
    void Detach();
    void DoPropExchange(PropertyExchange& exchange);

    // Owner.
    Control* GetControl() const { return control_; }
    void SetControl(Control* control) { control_ = control; }
    LayoutHost* GetEngine() const { return engine_; }
    void SetEngine(LayoutHost* engine) { engine_ = engine; }
    ControlKind GetControlKind() const { return kind_; }
    void SetControlKind(ControlKind kind) { kind_ = kind; }
    // Where the grid is drawn: the grid control's own window, or the list window of the combo and the drop-down.
    WindowRef GetGridWindow() const { return gridWindow_; }
    void SetGridWindow(WindowRef window) { gridWindow_ = window; }
    bool IsUserMode() const;
    IVBFormat* GetVBFormat() const { return formatService_.Get(); }
    void SetVBFormat(ComPtr<IVBFormat> service) { formatService_ = std::move(service); }

    // Layout.
    bool GetUseGroups() const { return useGroups_; }
    void SetUseGroups(bool use) { useGroups_ = use; }
    RECT GetControlRect() const { return controlRect_; }
    // Stores the last column and row of pixels as the right and bottom edges.
    void SetControlRect(const RECT& rect) { controlRect_ = {rect.left, rect.top, rect.right - 1, rect.bottom - 1}; }
    RECT GetGridRect() const { return gridRect_; }
    void SetGridRect(const RECT& rect) { gridRect_ = rect; }
    bool IsLayoutSuspended() const { return layoutSuspended_; }
    void SetLayoutSuspended(bool suspended) { layoutSuspended_ = suspended; }
    bool IsLayoutDirty() const { return layoutDirty_; }
    void SetLayoutDirty(bool dirty) { layoutDirty_ = dirty; }
    // In the container's units; 0 is automatic.
    float GetDefColWidth() const;
    void SetDefColWidth(float width);
    // What a new column gets, in HIMETRIC.
    int GetDefaultColumnWidth() const { return defColWidth_ != 0 ? defColWidth_ : kAutomaticColumnWidth; }

    // Text. The holders are not owned, and are null without a control.
    FontHolder* GetHeadFontHolder() const { return headFont_; }
    void SetHeadFontHolder(FontHolder* font) { headFont_ = font; }
    Font3D GetHeadFont3D() const { return headFont3D_; }
    void SetHeadFont3D(Font3D style) { headFont3D_ = style; }
    int GetHeadLineHeight() const { return headLineHeight_; }
    void SetHeadLineHeight(int pixels) { headLineHeight_ = pixels; }
    FontHolder* GetFontHolder() const { return font_; }
    void SetFontHolder(FontHolder* font) { font_ = font; }
    Font3D GetFont3D() const { return font3D_; }
    void SetFont3D(Font3D style) { font3D_ = style; }
    int GetLineHeight() const { return lineHeight_; }
    void SetLineHeight(int pixels) { lineHeight_ = pixels; }
    bool GetMultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }

    // Look.
    DividerType GetDividerType() const { return dividerType_; }
    void SetDividerType(DividerType type) { dividerType_ = type; }
    DividerStyle GetDividerStyle() const { return dividerStyle_; }
    void SetDividerStyle(DividerStyle style) { dividerStyle_ = style; }
    bool GetCheckBox3D() const { return checkBox3D_; }
    void SetCheckBox3D(bool on) { checkBox3D_ = on; }
    RowSelectionStyle GetRowSelectionStyle() const { return rowSelectionStyle_; }
    void SetRowSelectionStyle(RowSelectionStyle style) { rowSelectionStyle_ = style; }

    // Bevels.
    BevelColorScheme GetBevelColorScheme() const { return bevelScheme_; }
    void SetBevelColorScheme(BevelColorScheme scheme);
    OLE_COLOR GetBevelColorFrame() const { return customBevel_.frame; }
    void SetBevelColorFrame(OLE_COLOR color);
    OLE_COLOR GetBevelColorHighlight() const { return customBevel_.highlight; }
    void SetBevelColorHighlight(OLE_COLOR color);
    OLE_COLOR GetBevelColorShadow() const { return customBevel_.shadow; }
    void SetBevelColorShadow(OLE_COLOR color);
    OLE_COLOR GetBevelColorFace() const { return customBevel_.face; }
    void SetBevelColorFace(OLE_COLOR color);
    Pen GetFramePen() const { return Pen::Solid(bevel_.frame); }
    Pen GetHighlightPen() const { return Pen::Solid(bevel_.highlight); }
    Pen GetShadowPen() const { return Pen::Solid(bevel_.shadow); }
    Brush GetFaceBrush() const { return Brush::Solid(bevel_.face); }
    // Lasts until the colours are resolved again.
    void OverrideFaceColor(COLORREF color) { bevel_.face = color; }
    void ResolveBevelColors();
    // Every paint starts with this, so that a change of the system's colours shows.
    void RefreshSystemColors() { ResolveBevelColors(); }
    // Makes the area a button in the bevel colours of the moment: areas copy them, so do this for every paint.
    void ApplyBevelObjects(CQVArea& area) const;
    void ApplyText3DColors(CQVTextArea& area) const;

    // Glyphs. A built-in one is drawn through its mask band in the glyph colour; a picture's bitmap, which is only
    // borrowed, is drawn as it is. The handle of a built-in one never changes.
    HBITMAP GetRecordSelectorsBitmap() const { return recordSelectors_.Shown(); }
    SIZE GetRecordSelectorsBitmapSize() const { return recordSelectors_.size; }
    bool IsRecordSelectorsPictureSet() const { return recordSelectors_.picture != nullptr; }
    void LoadRecordSelectorsBitmap() { recordSelectors_.Attach(nullptr, kRecordSelectorSize); }
    void AttachRecordSelectorsBitmap(HBITMAP picture, SIZE size) { recordSelectors_.Attach(picture, size); }
    HBITMAP GetButtonBitmap() const { return button_.Shown(); }
    SIZE GetButtonBitmapSize() const { return button_.size; }
    bool IsButtonPictureSet() const { return button_.picture != nullptr; }
    void LoadButtonBitmap() { button_.Attach(nullptr, kButtonSize); }
    void AttachButtonBitmap(HBITMAP picture, SIZE size) { button_.Attach(picture, size); }
    HBITMAP GetComboButtonBitmap() const { return comboButton_.Shown(); }
    SIZE GetComboButtonBitmapSize() const { return comboButton_.size; }
    bool IsComboButtonPictureSet() const { return comboButton_.picture != nullptr; }
    void LoadComboButtonBitmap() { comboButton_.Attach(nullptr, kComboButtonSize); }
    void AttachComboButtonBitmap(HBITMAP picture, SIZE size) { comboButton_.Attach(picture, size); }
    // Does nothing while `enabled` and `disabledColor` are those of the last call.
    void UpdateButtonGlyphs(bool enabled, OLE_COLOR disabledColor, OLE_COLOR foreColor, COLORREF faceColor);
    void SetButtonGlyphColor(OLE_COLOR color);

    // At run time all three read false unless the cursor takes updates.
    bool GetAllowAddNew() const { return allowAddNew_ && CanChangeRows(); }
    void SetAllowAddNew(bool allow) { allowAddNew_ = allow; }
    bool GetAllowDelete() const { return allowDelete_ && CanChangeRows(); }
    void SetAllowDelete(bool allow) { allowDelete_ = allow; }
    bool GetAllowUpdate() const { return allowUpdate_ && CanChangeRows(); }
    void SetAllowUpdate(bool allow) { allowUpdate_ = allow; }
    void SetCursorUpdatable(bool updatable) { cursorUpdatable_ = updatable; }

    // The type in which bookmarks are handed to the host.
    VARTYPE GetBookmarkType() const { return bookmarkType_; }
    void SetBookmarkType(VARTYPE type) { bookmarkType_ = type; }

    // The row whose RowLoaded event is running; the columns' values address it meanwhile.
    int GetLoadingRowSlot() const { return loadingSlot_; }
    void SetLoadingRowSlot(int slot) { loadingSlot_ = slot; }
    const Bookmark& GetLoadingRowBookmark() const { return loadingBookmark_; }
    void SetLoadingRowBookmark(const Bookmark& bookmark) { loadingBookmark_ = bookmark; }

    // The row that is being exported or printed.
    bool IsOutputRowEven() const { return output_.even; }
    void SetOutputRowEven(bool even) { output_.even = even; }
    bool IsOutputRowCurrent() const { return output_.current; }
    void SetOutputRowCurrent(bool current) { output_.current = current; }

    // Style sets. There is no collection until somebody needs one.
    CQVStyleSets* GetStyleSets() const { return styleSets_.Get(); }
    void SetStyleSets(ComPtr<CQVStyleSets> styleSets);
    bool GetCellStyleSetsUsed() const { return cellStyleSetsUsed_; }
    void SetCellStyleSetsUsed(bool used) { cellStyleSetsUsed_ = used; }
    std::string GetActiveCellStyleSet() const { return activeCellStyleSet_.ResolvedName(); }
    void SetActiveCellStyleSet(std::string_view name) { activeCellStyleSet_.SetIfChanged(GetStyleSets(), name); }
    CQVStyleSetData* GetActiveCellStyleSetData() const { return activeCellStyleSet_.Data(); }
    void ReleaseActiveCellStyleSet() { activeCellStyleSet_.ReleaseData(); }
    // The control's own HeadStyleSet and StyleSet.
    StyleSetRef& HeadStyleSet() { return headStyleSet_; }
    CQVStyleSetData* GetHeadStyleSetData() const { return headStyleSet_.Data(); }
    StyleSetRef& StyleSet() { return styleSet_; }
    CQVStyleSetData* GetStyleSetData() const { return styleSet_.Data(); }

private:
    static constexpr int kAutomaticColumnWidth = 3200;
    static constexpr SIZE kRecordSelectorSize{11, 11};
    static constexpr SIZE kButtonSize{10, 4};
    static constexpr SIZE kComboButtonSize{7, 4};

    struct BevelColors {
        OLE_COLOR frame = 0;
        OLE_COLOR highlight = 0;
        OLE_COLOR shadow = 0;
        OLE_COLOR face = 0;
    };

    struct Glyph {
        HBITMAP Shown() const { return picture ? picture : derived.Handle(); }
        void Attach(HBITMAP bitmap, SIZE frameSize) {
            picture = bitmap;
            size = frameSize;
        }

        SIZE size;
        HBITMAP picture = nullptr;
        Bitmap derived{};
    };

    bool CanChangeRows() const { return cursorUpdatable_ || !IsUserMode(); }
    void DeriveGlyphs(COLORREF color);

    Control* control_ = nullptr;
    LayoutHost* engine_ = nullptr;
    ControlKind kind_ = ControlKind::Grid;
    WindowRef gridWindow_;
    ComPtr<IVBFormat> formatService_;

    bool useGroups_ = false;
    RECT controlRect_{};
    RECT gridRect_{};
    bool layoutSuspended_ = false;
    bool layoutDirty_ = false;
    int defColWidth_ = 0;

    FontHolder* headFont_ = nullptr;
    Font3D headFont3D_ = Font3D::None;
    int headLineHeight_ = 0;
    FontHolder* font_ = nullptr;
    Font3D font3D_ = Font3D::None;
    int lineHeight_ = 0;
    bool multiLine_ = true;

    DividerType dividerType_ = DividerType::Both;
    DividerStyle dividerStyle_ = DividerStyle::DarkGrayLine;
    bool checkBox3D_ = true;
    RowSelectionStyle rowSelectionStyle_ = RowSelectionStyle::ListBox;

    BevelColorScheme bevelScheme_ = BevelColorScheme::Custom;
    BevelColors customBevel_;
    BevelColors bevel_;  // of the scheme in force, translated

    GdiCacheReference sharedGlyphs_;
    Glyph recordSelectors_{kRecordSelectorSize};
    Glyph button_{kButtonSize};
    Glyph comboButton_{kComboButtonSize};
    struct {
        bool enabled = true;
        OLE_COLOR disabledColor = 0;
        std::optional<COLORREF> color;
    } glyphKey_;

    bool cursorUpdatable_ = false;
    bool allowAddNew_ = false;
    bool allowDelete_ = false;
    bool allowUpdate_ = true;
    VARTYPE bookmarkType_ = VT_ARRAY | VT_UI1;

    int loadingSlot_ = kNoLoadingRow;
    Bookmark loadingBookmark_;
    struct {
        bool even = false;
        bool current = false;
    } output_;

    ComPtr<CQVStyleSets> styleSets_;
    bool cellStyleSetsUsed_ = false;
    StyleSetRef activeCellStyleSet_;
    StyleSetRef headStyleSet_;
    StyleSetRef styleSet_;
};

}  // namespace lattix
