// The shared properties that have rules of their own.
#include <cmath>

#include "common/errors.h"
#include "common/units.h"
#include "controls/base.h"
#include "data/row_store_cursor.h"
#include "data/unbound_cursor.h"
#include "model/columns.h"
#include "model/style_sets.h"
#include "platform/text.h"

namespace lattix {
namespace {

// A text of one character is that character; a longer one has to hold a word.
bool HasWord(const std::string& text, std::string_view word) {
    // Only the text is lowered, so the word has to be passed in lower case. It may stand anywhere
    // in the text, which lets the stored "(None)" pass for "none".
    return ToLower(text).find(word) != std::string::npos;
}

// In pixels. A host may convert a size that no integer holds to any number at all, so the size is first held, in the
// container's own units, against a pixel more than the largest pitch.
int CheckedLevelHeight(const Control* control, float height, int levels) {
    // The absolute value keeps the bound usable whichever sign the conversion gives a height.
    const float beyond = std::abs(QVPixelToContainerSize(control, {0, kMostRowPitch + 1}).y);
    // Written as a negation so that a NaN, which fails every comparison, is refused as well.
    if (!(std::abs(height) < beyond)) QVRaiseError(MessageId::InvalidPropertyValue);
    const int pixels = QVContainerToPixelSize(control, {0, height}).cy;
    // The sign is tested on the whole row, because -1 / 3 is 0 and would hide it. The division
    // drops the remainder: 50 pixels over 3 levels give 16 for each.
    if (pixels < 0 || !PitchFits(pixels / levels, levels)) QVRaiseError(MessageId::InvalidPropertyValue);
    return pixels / levels;
}

// Hands the number back unchanged, so that a setter can check and store in one expression.
int CheckedHeadLines(int lines) {
    if (lines < 0 || lines > kMaxHeadLines) QVRaiseError(MessageId::MustBe0To10);
    return lines;
}

}  // namespace

// For getters that have no meaning at design time; they call it before they touch the engine.
void CQVDBBase::RequireRunTime() const {
    if (!AmbientUserMode()) GetNotSupported();
}

// The common end of the setters that change the geometry. Those that change only the look repaint
// and set the modified flag themselves.
void CQVDBBase::OnLayoutPropertyChanged() {
    RecalcLayout();
    InvalidateDisplay();
    SetModifiedFlag();
}

// A null font stands for the container's ambient font. The settings get the address of the member,
// and the layout comes last because it has to measure with the new font.
void CQVDBBase::SetHeadFont(const ComPtr<IFontDisp>& font) {
    headFont_.Initialize({}, font ? font.Get() : AmbientFont().Get());
    engine_.Settings().SetHeadFontHolder(&headFont_);
    OnLayoutPropertyChanged();
}

// The exchange stores the value in any case and returns the former one, so setting the same style
// again costs no layout and leaves the control unmodified.
void CQVDBBase::SetBorderStyle(BorderStyle style) {
    if (style != BorderStyle::None && style != BorderStyle::FixedSingle) QVRaiseError(MessageId::InvalidPropertyValue);
    if (std::exchange(properties_.borderStyle, style) != style) OnLayoutPropertyChanged();
}

void CQVDBBase::SetRecordSelectors(bool shown) {
    if (std::exchange(properties_.recordSelectors, shown) != shown) OnLayoutPropertyChanged();
}

void CQVDBBase::SetGroupHeaders(bool shown) {
    if (std::exchange(properties_.groupHeaders, shown) != shown) OnLayoutPropertyChanged();
}

void CQVDBBase::SetColumnHeaders(bool shown) {
    if (std::exchange(properties_.columnHeaders, shown) != shown) OnLayoutPropertyChanged();
}

// The check runs before the exchange stores anything: with 2 lines held, a put of 11 raises the
// error and 2 stays.
void CQVDBBase::SetGroupHeadLines(int16_t lines) {
    if (std::exchange(properties_.groupHeadLines, CheckedHeadLines(lines)) != lines) OnLayoutPropertyChanged();
}

void CQVDBBase::SetHeadLines(int16_t lines) {
    if (std::exchange(properties_.headLines, CheckedHeadLines(lines)) != lines) OnLayoutPropertyChanged();
}

// More than one level needs groups, but going back to one is allowed without them. A row of 40
// pixels in 2 levels has 20 for each, so a change to 3 asks whether 3 levels of 20 fit.
void CQVDBBase::SetLevelCount(int16_t levels) {
    if (levels < 1 || levels > kMaxLevels) QVRaiseError(MessageId::InvalidLevelCount);
    if (levels > 1 && !engine_.Settings().GetUseGroups()) QVRaiseError(MessageId::LevelsNeedGroups);
    const CQVRowList& rows = engine_.Rows();
    if (levels == rows.GetLevels()) return;
    // Each level keeps its height, so more levels make a taller row.
    if (!PitchFits(rows.GetTotalRowHeight() / rows.GetLevels(), levels)) QVRaiseError(MessageId::InvalidPropertyValue);
    engine_.SetLevelCount(levels);
    OnLayoutPropertyChanged();
}

// The height covers all levels of a row, as it does in SetRowHeight.
float CQVDBBase::GetRowHeight() const {
    return QVPixelToContainerSize(this, {0, engine_.Rows().GetTotalRowHeight()}).y;
}

// A layout file holds the height, but does not set it.
void CQVDBBase::SetRowHeight(float height) {
    // Checked even while a layout is loading, so a bad height in the file still raises the error.
    const int levelHeight = CheckedLevelHeight(this, height, engine_.Rows().GetLevels());
    if (!engine_.IsLoadingLayout()) RecalcLayout(levelHeight);
    InvalidateDisplay();
    SetModifiedFlag();
}

// Only the band of the data is repainted. An open editor has to follow the new setting too.
void CQVDBBase::SetMultiLine(bool multiLine) {
    engine_.SetMultiLine(multiLine);
    const RECT data = engine_.GetDataBand();
    InvalidateDisplay(&data);
    engine_.RepositionEditor();
    SetModifiedFlag();
}

void CQVDBBase::SetBalloonHelp(bool on) {
    engine_.SetBalloonHelp(on);
    SetModifiedFlag();
}

// The next three read False while no cursor takes updates. They are stored all the same, for the cursor to come.
void CQVDBBase::SetAllowAddNew(bool allow) {
    // Read before the store below, which would otherwise hide the change.
    const bool changes = allow != engine_.Settings().GetAllowAddNew();
    engine_.Settings().SetAllowAddNew(allow);
    // Where the getter reads False, storing False looks like no change although True may have been
    // held. That is why the store comes before this return.
    if (!changes) return;

    if (AmbientUserMode()) {
        OnLayoutPropertyChanged();
        if (!allow) ClearRecordSelectorFrame();
    } else {
        // The add-new row takes the place of the second sample row.
        engine_.Rows().SetRowCount(allow ? 1 : 2, true);
        SetModifiedFlag();
    }
}

// The flag follows what the property reads, while the value is stored either way.
void CQVDBBase::SetAllowDelete(bool allow) {
    if (allow != engine_.Settings().GetAllowDelete()) SetModifiedFlag();
    engine_.Settings().SetAllowDelete(allow);
}

void CQVDBBase::SetAllowUpdate(bool allow) {
    // Equal to what is read need not mean equal to what is stored, so the value is still written,
    // but without the engine's part and without the modified flag.
    if (allow == engine_.Settings().GetAllowUpdate()) return engine_.Settings().SetAllowUpdate(allow);
    engine_.SetAllowUpdate(allow);
    SetModifiedFlag();
}

// Makes the collection at its first use. Code that only wants to know whether there is one asks
// the settings, as ExchangeStyleSets does.
CQVStyleSets& CQVDBBase::StyleSets() {
    CQVGridSettings& settings = engine_.Settings();
    if (!settings.GetStyleSets()) settings.SetStyleSets(CQVStyleSets::CreateInstance(engine_.Link()));
    return *settings.GetStyleSets();
}

std::string CQVDBBase::GetHeadStyleSet() const {
    RequireRunTime();
    return engine_.Settings().HeadStyleSet().ResolvedName();
}

// Compares the data behind the names, not the names, so another name for the same data causes no
// layout. Holding a reference keeps the old data alive, so its address cannot turn up again as
// that of the new.
void CQVDBBase::SetHeadStyleSet(std::string_view name) {
    const ComPtr<CQVStyleSetData> before = engine_.Settings().GetHeadStyleSetData();
    engine_.SetHeadStyleSet(name);
    if (before != engine_.Settings().GetHeadStyleSetData()) OnLayoutPropertyChanged();
}

std::string CQVDBBase::GetStyleSet() const {
    RequireRunTime();
    return engine_.Settings().StyleSet().ResolvedName();
}

void CQVDBBase::SetStyleSet(std::string_view name) {
    const ComPtr<CQVStyleSetData> before = engine_.Settings().GetStyleSetData();
    engine_.SetStyleSet(name);
    if (before != engine_.Settings().GetStyleSetData()) OnLayoutPropertyChanged();
}

// The style of the active row changes no measurements here, so a repaint is enough.
void CQVDBBase::SetActiveRowStyleSet(std::string_view name) {
    const ComPtr<CQVStyleSetData> before = engine_.Rows().GetActiveRowStyleSetData();
    engine_.Rows().SetActiveRowStyleSet(name);
    if (before == engine_.Rows().GetActiveRowStyleSetData()) return;
    InvalidateDisplay();
    SetModifiedFlag();
}

// Unbinding inside an Unbound event would take the cursor from under it.
void CQVDBBase::SetDataMode(DataMode mode) {
    if (mode < DataMode::Bound || mode > DataMode::AddItem) QVRaiseError(MessageId::InvalidPropertyValue);
    // Inside an Unbound event the request is dropped without an error.
    if (mode == GetDataMode() || IsInUnboundEvent()) return;

    // The old binding ends while the old mode is still in force. The new mode must be stored
    // before BindInNewMode, which reads it through GetDataMode. At design time nothing is bound
    // and only the mode changes.
    if (AmbientUserMode()) BindSource(kOwnCursorBinding, false);
    properties_.dataMode = mode;
    engine_.SetUnboundMode(mode == DataMode::Unbound);
    if (AmbientUserMode()) BindInNewMode();
    SetModifiedFlag();
}

void CQVDBBase::BindInNewMode() {
    // Restored metadata comes with a layout worth keeping; otherwise the groups of the former mode
    // go.
    if (!binding_.metadataRestored) engine_.Groups().RemoveAllGroups(false);
    if (GetDataMode() != DataMode::Unbound) return BindSource(GetBoundPropertyDispid(), true);

    // Nothing is fetched while the binding is being made; the visible rows are then fetched in one
    // go. With restored metadata that fetch is left out.
    engine_.SetFetchSuspended(true);
    BindSource(GetBoundPropertyDispid(), true);
    engine_.SetFetchSuspended(false);
    if (!binding_.metadataRestored) engine_.FetchVisibleRows();
}

int16_t CQVDBBase::GetCols() const {
    // At design time 5 columns asked for read back as 5 until a layout is defined. From then on,
    // and always at run time, the real columns are counted.
    const bool asDesigned = !AmbientUserMode() && !engine_.Groups().IsLayoutDefined();
    return static_cast<int16_t>(asDesigned ? properties_.designCols : engine_.Columns().GetCount());
}

void CQVDBBase::SetCols(int16_t count) {
    if (count < 0) QVRaiseError(MessageId::InvalidPropertyValue);
    if (AmbientUserMode()) QVRaiseError(MessageId::ReadOnlyAtRunTime);
    // With a layout the getter counts its columns, so a number stored here would not be seen.
    if (engine_.Groups().IsLayoutDefined()) QVRaiseError(MessageId::ColsWithLayout);
    if (std::exchange(properties_.designCols, count) != count) SetModifiedFlag();
}

int CQVDBBase::GetRows() const {
    if (!AmbientUserMode()) return properties_.designRows;
    const int count = engine_.Rows().GetRowCount();
    // An unbound control without groups still has one row in the engine, which is reported as
    // none.
    const bool isBlank = count == 1 && GetDataMode() == DataMode::Unbound && engine_.Groups().GetGroupCount() == 0;
    return isBlank ? 0 : count;
}

void CQVDBBase::SetRows(int count) {
    if (count < 0) QVRaiseError(MessageId::InvalidPropertyValue);
    if (!AmbientUserMode()) {
        if (std::exchange(properties_.designRows, count) != count) SetModifiedFlag();
        return;
    }
    if (GetDataMode() != DataMode::Unbound) QVRaiseError(MessageId::ReadOnlyAtRunTime);

    // Without an unbound cursor the count is kept in the design-time field, though GetRows goes on
    // reading the engine at run time.
    if (const auto cursor = engine_.AsOwnCursor<CQVUnboundCursor>(engine_.GetCursor())) {
        cursor->SetRowCount(count);
        engine_.TakePutRowCount();
    } else {
        properties_.designRows = count;
    }
}

void CQVDBBase::SetFieldDelimiter(const std::string& text) {
    // A comma is kept as it is, an empty text or "(None)" means no delimiter, and "ab" raises the
    // error.
    if (text.size() > 1 && !HasWord(text, "none")) QVRaiseError(MessageId::InvalidFieldDelimiter);
    properties_.fieldDelimiter = text.size() == 1 ? text : kNoDelimiter;
    SetModifiedFlag();
}

void CQVDBBase::SetFieldSeparator(const std::string& text) {
    // The length is tested first, so a single tab or space character is stored as itself and not
    // as its word. An empty text means a space.
    if (text.size() == 1) {
        properties_.fieldSeparator = text;
    } else if (HasWord(text, "tab")) {
        properties_.fieldSeparator = kTabSeparator;
    } else if (text.empty() || HasWord(text, "space")) {
        properties_.fieldSeparator = kSpaceSeparator;
    } else {
        QVRaiseError(MessageId::InvalidFieldSeparator);
    }
    SetModifiedFlag();
}

void CQVDBBase::SetDataChanged(bool changed) {
    engine_.SetDataChanged(changed);
}

// The rows that were added meanwhile are read all at once.
void CQVDBBase::SetRedraw(bool redraw) {
    if (redraw == engine_.Options().redraw) return;
    // The system shows a window that is told to redraw again, so a hidden one is told nothing.
    if (IsShown()) Send(WM_SETREDRAW, redraw);
    engine_.Options().redraw = redraw;
    if (!redraw) return;

    // Only rows of an own store can have been held back, and they are taken in before the repaint
    // that shows them.
    if (const auto store = RowStoreCursor()) TakeDeferredRows(*store);
    InvalidateDisplay();
}

void CQVDBBase::TakeDeferredRows(CQVRowStoreCursor& store) {
    if (!store.IsNotifyDeferred()) return;
    store.SetNotifyDeferred(false);
    engine_.FollowOwnRows();
}

// The last slot is the one that is only partly on screen.
void CQVDBBase::SetRow(int16_t slot) {
    // With 10 slots, 0 to 8 are accepted.
    if (slot < 0 || slot >= engine_.Rows().GetSlotCount() - 1) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
    engine_.SetRow(slot);
}

Variant CQVDBBase::GetBookmark() {
    RequireRunTime();
    // Without a cursor the result is an empty Variant, not an error.
    return engine_.GetCursor() ? engine_.GetBookmark() : Variant();
}

void CQVDBBase::SetBookmark(const VARIANT& bookmark) {
    engine_.SetBookmark(bookmark);
}

// Serves both the groups and the columns. The kind that the control does not scroll by reads -1,
// and SetLeftEntry ignores a put to it.
int16_t CQVDBBase::GetLeftEntry(bool ofGroups) const {
    RequireRunTime();
    return static_cast<int16_t>(ofGroups == engine_.Settings().GetUseGroups() ? engine_.GetLeftGroup() : -1);
}

void CQVDBBase::SetLeftEntry(bool ofGroups, int index) {
    if (ofGroups == engine_.Settings().GetUseGroups()) engine_.SetLeftGroup(index);
}

}  // namespace lattix
