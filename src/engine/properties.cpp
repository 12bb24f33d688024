// The properties whose change has an effect, and the pictures that replace the built-in glyphs.
#include <algorithm>

#include "common/errors.h"
#include "common/exchange.h"
#include "common/units.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"

namespace lattix {
namespace {

// Ties a glyph to the two settings methods that install it, so that one routine serves all three
// pictures.
struct Glyph {
    int frames;  // side by side in a picture
    void (CQVGridSettings::*attach)(HBITMAP, SIZE);
    void (CQVGridSettings::*loadBuiltIn)();
};

constexpr Glyph kButtonGlyph{1, &CQVGridSettings::AttachButtonBitmap, &CQVGridSettings::LoadButtonBitmap};
constexpr Glyph kComboButtonGlyph{1, &CQVGridSettings::AttachComboButtonBitmap,
                                  &CQVGridSettings::LoadComboButtonBitmap};
constexpr Glyph kRecordSelectorsGlyph{3, &CQVGridSettings::AttachRecordSelectorsBitmap,
                                      &CQVGridSettings::LoadRecordSelectorsBitmap};

// Without a bitmap in the holder the built-in glyph comes back.
void ApplyPicture(CQVGridSettings& settings, const Glyph& glyph, const PictureHolder& holder) {
    if (const HBITMAP bitmap = BitmapOf(holder.Picture())) {
        // Picture sizes come in HIMETRIC, while the glyph needs pixels for a single frame. A
        // record selector picture of 48 by 16 pixels has 3 frames and gives 16 by 16. The division
        // drops any remainder.
        const SIZE size = QVHimetricToPixels(PictureSize(holder.Picture()));
        (settings.*glyph.attach)(bitmap, {size.cx / glyph.frames, size.cy});
    } else {
        (settings.*glyph.loadBuiltIn)();
    }
}

void SetPicture(CQVGridSettings& settings, const Glyph& glyph, PictureHolder& holder, IPictureDisp* picture) {
    holder.SetPicture(picture);
    // A null picture and one without a bitmap end the same way: the holder is emptied and the
    // button glyph colour goes back to the control's ForeColor before the built-in glyph is
    // loaded.
    if (!BitmapOf(holder.Picture())) {
        holder.CreateEmpty();
        settings.SetButtonGlyphColor(settings.GetControl()->GetForeColor());
    }
    ApplyPicture(settings, glyph, holder);
}

}  // namespace

void CQVGridEngine::SetAllowUpdate(bool allow) {
    settings_.SetAllowUpdate(allow);
    // An open editor belongs to a cell that may no longer be edited, so the current cell is given
    // up with it.
    if (!allow && editor_->Exists()) ForgetCurrentCell();
}

void CQVGridEngine::SetMultiLine(bool multiLine) {
    settings_.SetMultiLine(multiLine);
    // The setting alone does not reach an editor that is already open, so its style is switched as
    // well.
    SetEditorStyle(EditorStyle::MultiLine, multiLine);
}

void CQVGridEngine::SetLevelCount(int levels) {
    // Fewer levels can move columns to other positions. The current column is held across the
    // change and looked up again, as the old currentCell_ could point at a different column or at
    // none.
    const ComPtr<CQVColumn> current = CurrentColumn();
    groups_->ReduceLevels(levels);
    rows_.SetLevels(levels);
    if (current) currentCell_ = groups_->FindObjectPosition(*current);
}

void CQVGridEngine::SetSplitterPos(int position) {
    // Outside user mode the value is stored as given, without the range check or any repainting.
    if (!settings_.IsUserMode()) return groups_->SetSplitterPos(position);
    // At least one visible entry has to stay free to scroll: 5 visible entries allow 0 to 4, and
    // with one or none only 0 is valid.
    const int mostFrozen = std::max(groups_->CountVisibleEntries() - 1, 0);
    if (position < 0 || position > mostFrozen) QVRaiseError(MessageId::InvalidPropertyValue);
    if (position != groups_->GetSplitterPos()) StoreSplitterPos(position);
}

void CQVGridEngine::StoreSplitterPos(int position) {
    if (!settings_.IsUserMode()) return groups_->SetSplitterPos(position);
    // The position is cut down to what the view can hold, so the stored value may be smaller than
    // the one asked for. The scroll bar therefore reads it back instead of using the argument.
    groups_->SetSplitterPos(groups_->LimitToView(position));
    horizontalBar_->SetPageSize(groups_->GetSplitterPos());
    if (!groups_->GetSplitterVisible()) return;
    InvalidateGridRect(layout_.dataBand);
    UpdateGridWindow();
}

void CQVGridEngine::SetStyleSet(std::string_view name) {
    StyleSetRef& styleSet = settings_.StyleSet();
    // The effective row colours are reset only when the name really changed and the new reference
    // has no data behind it.
    if (styleSet.SetIfChanged(settings_.GetStyleSets(), name) && !styleSet.Data()) rows_.ResetEffectiveColors();
}

void CQVGridEngine::SetHeadStyleSet(std::string_view name) {
    settings_.HeadStyleSet().SetIfChanged(settings_.GetStyleSets(), name);
}

float CQVGridEngine::GetResizeWidth() const {
    // Widths are kept in pixels and converted to the container's units on the way out.
    // SetResizeWidth does the reverse, so rounding can make a value read back differ slightly from
    // the one set.
    return QVPixelToContainerSize(&control_, {groups_->GetResizeWidth(), 0}).x;
}

void CQVGridEngine::SetResizeWidth(float width) {
    groups_->SetResizeWidth(QVContainerToPixelSize(&control_, {width, 0}).cx);
}

float CQVGridEngine::GetResizeHeight() const {
    const int levels = rows_.GetLevels();
    // From two levels on, the height is one line per level plus the row height: 3 levels with
    // lines of 18 and a row height of 20 give 74 pixels. With a single level the stored resize
    // height is used directly.
    const int height =
        levels < 2 ? rows_.GetResizeHeight() : levels * rows_.GetResizeLineHeight() + rows_.GetRowHeight();
    return QVPixelToContainerSize(&control_, {0, height}).y;
}

void CQVGridEngine::SetResizeHeight(float height) {
    rows_.SetResizeHeight(QVContainerToPixelSize(&control_, {0, height}).cy);
}

ComPtr<IPictureDisp> CQVGridEngine::GetPictureButton() const {
    return pictureButton_.Dispatch();
}

void CQVGridEngine::SetPictureButton(IPictureDisp* picture) {
    SetPicture(settings_, kButtonGlyph, pictureButton_, picture);
}

ComPtr<IPictureDisp> CQVGridEngine::GetPictureComboButton() const {
    return pictureComboButton_.Dispatch();
}

void CQVGridEngine::SetPictureComboButton(IPictureDisp* picture) {
    SetPicture(settings_, kComboButtonGlyph, pictureComboButton_, picture);
}

ComPtr<IPictureDisp> CQVGridEngine::GetPictureRecordSelectors() const {
    return pictureRecordSelectors_.Dispatch();
}

void CQVGridEngine::SetPictureRecordSelectors(IPictureDisp* picture) {
    SetPicture(settings_, kRecordSelectorsGlyph, pictureRecordSelectors_, picture);
    // The slots take up the new glyph only when their appearance is applied again, so this follows
    // the change of picture.
    rows_.ApplySlotAppearance();
}

void CQVGridEngine::ResetPictures() {
    // Passing null takes the path in SetPicture that empties the holder and loads the built-in
    // glyph.
    SetPictureButton(nullptr);
    SetPictureComboButton(nullptr);
    SetPictureRecordSelectors(nullptr);
}

void CQVGridEngine::ExchangePictures(PropertyExchange& exchange) {
    // Each is applied at once: a load that fails later must not leave a glyph on a bitmap that has been let go.
    const auto exchangePicture = [&](std::string_view name, const Glyph& glyph, PictureHolder& holder) {
        QVExchangePicture(exchange, name, holder);
        // Saving only reads the holders. On loading, a holder left without a bitmap brings back
        // the built-in glyph, but unlike SetPicture this leaves the glyph colour alone.
        if (exchange.IsLoading()) ApplyPicture(settings_, glyph, holder);
    };
    exchangePicture("PictureButton", kButtonGlyph, pictureButton_);
    exchangePicture("PictureComboButton", kComboButtonGlyph, pictureComboButton_);
    exchangePicture("PictureRecordSelectors", kRecordSelectorsGlyph, pictureRecordSelectors_);
}

}  // namespace lattix
