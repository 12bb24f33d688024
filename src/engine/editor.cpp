// The in-cell editor: creating and placing its window, and reacting to its text and to the focus.
#include "common/messages.h"
#include "common/units.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "framework/font_holder.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// A square of 4 by 4 pixels at negative coordinates, so a parked editor keeps its window and text
// but nothing of it shows.
constexpr RECT kParkedEditor{-100, -100, -96, -96};
// ES_LEFT is zero, so clearing both of these bits is what aligns left.
constexpr DWORD kAlignmentStyles = ES_CENTER | ES_RIGHT;

constexpr DWORD WithStyle(DWORD style, DWORD bits, bool on) {
    return on ? style | bits : style & ~bits;
}

// The alignment of the active cell's style set wins over the column's. ES_NOHIDESEL keeps a
// selection visible while the focus is elsewhere.
DWORD NewEditorStyle(const CQVGridSettings& settings, const CQVColumn& column) {
    const CaptionAlignment alignment =
        FirstAlignment({settings.GetActiveCellStyleSetData()}).value_or(column.GetAlignment());
    DWORD style = WS_CHILD | ES_NOHIDESEL;
    // Without ES_AUTOHSCROLL a multi-line box wraps its lines, and ES_WANTRETURN makes Enter start
    // a new line in it.
    style |= settings.GetMultiLine() ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
    if (column.GetLocked()) style |= ES_READONLY;
    if (column.GetVertScrollBar()) style |= WS_VSCROLL;
    if (alignment == CaptionAlignment::Right) style |= ES_RIGHT;
    if (alignment == CaptionAlignment::Center) style |= ES_CENTER;
    return style;
}

// Turning one alignment on first clears the others: Center on for a right-aligned box drops
// ES_RIGHT, then adds ES_CENTER. Turning Right off removes only ES_RIGHT, and turning Left off
// changes nothing.
DWORD ChangedEditorStyle(DWORD style, EditorStyle which, bool on) {
    if (which == EditorStyle::MultiLine) return WithStyle(style, ES_MULTILINE, on);
    if (on) style &= ~kAlignmentStyles;
    if (which == EditorStyle::Left) return style;
    return WithStyle(style, which == EditorStyle::Right ? ES_RIGHT : ES_CENTER, on);
}

// Makes the grid the one to which the column's drop-down hands its rows.
void ClaimDropDown(const CQVColumn* column, WindowRef grid) {
    if (!column) return;
    WindowRef(column->GetDropDownHwnd()).Send(QVM_SetListOwner, 0, ToLParam(Window::FromHandle(grid.Handle())));
}

}  // namespace

void CQVGridEngine::CreateEditor() {
    // The reference held here keeps the column alive while host code runs, so the comparison with
    // the current column further down stays meaningful.
    const ComPtr<CQVColumn> column = CurrentColumn();
    if (!column || column->IsButtonStyle()) return;
    EnsureRowSnapshot();

    Editor().SetOwner(control_);
    if (!Editor().CreateWithMask(NewEditorStyle(settings_, *column), {}, GridWindow(), kEditorId,
                                 EditMask::Of(*column))) {
        return;
    }
    // The host may have heard of a missing masked-edit component, and changed the layout meanwhile.
    if (column != CurrentColumn()) return ForgetCurrentCell();
    editorState_.fresh = true;
    // While this is set, `RepositionEditor` does not copy the text of an editor that can't be
    // shown into the cell.
    editorState_.holdsWrittenRow = false;
    FillEditor(*column, column->GetRowValueText());
    RefreshActiveCell(true);
    if (!fetch_.first) RepositionEditor();
    // The column is looked up anew, since the steps before may have changed the current cell.
    ClaimDropDown(CurrentColumn(), GridWindow());
}

// Gives a new window its text limit, its font and its text.
void CQVGridEngine::FillEditor(const CQVColumn& column, const std::string& text) {
    // A length of zero sets no limit.
    if (column.GetCellFieldLen() > 0) Editor().LimitText(column.GetCellFieldLen());
    SetEditorFont();
    // Setting the text can raise EN_CHANGE. Under this flag `OnEditorChange` counts the change but
    // stops there, so filling the box neither begins a row edit nor fires Change.
    const ScopedValue internal(editorState_.internalText, true);
    Editor().SetText(text);
}

void CQVGridEngine::DestroyEditor() {
    editorState_.holdsWrittenRow = false;
    Editor().Destroy();
}

// The order matters: the column can be found only while `currentCell_` still points at it, so its
// button is hidden and its cell invalidated first. The window goes last, when there is no current
// column left for its notifications to change.
void CQVGridEngine::ForgetCurrentCell() {
    if (CQVColumn* column = CurrentColumn()) {
        column->SetCurrentCellButtonShown(false);
        column->InvalidateCell(rows_.GetCurrentSlot());
    }
    currentCell_ = kNoCell;
    MarkActiveCell(kNoCell);
    DestroyEditor();
}

// A text box cannot change these styles, so the window is made anew.
void CQVGridEngine::SetEditorStyle(EditorStyle which, bool on) {
    const ComPtr<CQVColumn> column = CurrentColumn();
    if (!Editor().Exists() || !column) return;
    // Text, style and focus have to be read before `DestroyEditor`, which takes the window that
    // holds them.
    const std::string text = Editor().Text();
    const DWORD style = WithStyle(ChangedEditorStyle(Editor().Style(), which, on), ES_READONLY, column->GetLocked());
    const bool hadFocus = Editor().HasFocus();

    DestroyEditor();
    // Losing the focus has accepted the text, and the host may have moved on from one of those events.
    if (column != CurrentColumn() || Editor().Exists()) return;
    // The column is the same as before, so the component can keep its mask.
    if (!Editor().CreatePlain(style, {}, GridWindow(), kEditorId)) return;
    FillEditor(*column, text);
    RepositionEditor();
    // The focus is taken back only if the grid window has it now; host code that moved it
    // elsewhere is not overruled.
    if (hadFocus && GridWindow().HasFocus()) Editor().TakeFocus();
}

void CQVGridEngine::SetEditorFont() {
    const CQVColumn* column = CurrentColumn();
    if (!column) return;
    const int slot = rows_.GetCurrentSlot();
    // The first style set with a font wins, from the narrowest to the widest: active cell, active
    // row, the cell's own, column, group. The control's font serves when none has one.
    const HFONT font =
        FirstFontHandle({slot >= 0 ? settings_.GetActiveCellStyleSetData() : nullptr, rows_.GetActiveRowStyleSetData(),
                         column->GetCellStyleSetData(slot), column->GetStyleSetData(),
                         Groups().GetGroupAt(currentCell_.group)->GetStyleSetObject()});
    Editor().SetFont(font ? font : control_.Font().Handle(), false);
    Editor().RemoveMargins();
}

void CQVGridEngine::ApplyColumnMaskToEditor(CQVColumn& column) {
    // Another column needs nothing here, because `CreateEditor` reads its mask when it becomes
    // current.
    if (&column != CurrentColumn()) return;
    const EditMask mask = EditMask::Of(column);
    Editor().SetMask(mask.text);
    Editor().SetPromptChar(mask.promptChar);
    Editor().SetPromptInclude(mask.promptInclude);
    Editor().SetClipMode(mask.clipMode);
}

void CQVGridEngine::RepositionEditor() {
    if (!Editor().Exists()) return;
    // Parking comes first, so each early return below leaves the editor out of sight.
    Editor().Move(kParkedEditor);
    UpdateGridWindow();

    const ComPtr<CQVColumn> column = CurrentColumn();
    const int slot = rows_.GetCurrentSlot();
    if (!column || slot < 0 || currentCell_.group < Groups().GetPositionOfVisible(Groups().GetHorzScrollPos())) return;

    const RECT rect = MeasureEditorRect(*column, slot);
    // Measuring paints the cell, after which the editor or the current column may no longer be the
    // same.
    if (!Editor().Exists() || column != CurrentColumn()) return;
    const bool canShow = !editorState_.checkBoxCell && !IsEmpty(rect) && column->GetVisible() &&
                         Groups().GetVisibleOrdinal(currentCell_.group) >= 0 && !column->IsSelected();
    // During a layout recalculation the editor is placed only in a grid that has the focus.
    if (canShow && (!layout_.inRecalc || (IsGrid() && HasFocus()))) {
        Editor().Move(rect, false);
        Editor().Invalidate();
        Editor().Update();
        UpdateGridWindow();
    } else if (!editorState_.holdsLeftRow && !editorState_.holdsWrittenRow) {
        // The cell shows what is being edited, as the editor holds it.
        column->GetSlotCell(slot).SetText(Editor().Text());
    }
}

// Only painting tells where a cell puts its text.
RECT CQVGridEngine::MeasureEditorRect(CQVColumn& column, int slot) {
    // An empty rectangle fails the `IsEmpty` test in `RepositionEditor`, so the editor stays
    // parked.
    if (column.GetVisibleCellCount() == 0) return {};
    const RECT cell = column.GetSlotCell(slot).GetRect();
    InformationCanvas canvas;
    Groups().SetPaintingUnclipped(true);
    // This pass is for measuring: it leaves behind the text rectangle that `GetTextRect` returns
    // below. The unclipped mode lasts only for this call.
    Paint(canvas, cell, cell);
    Groups().SetPaintingUnclipped(false);

    RECT rect = column.GetSlotCell(slot).GetTextRect();
    // A centred text at left 10, top 20, right 80, bottom 36 gives an editor at 9, 20, 82, 37. A
    // picture's width is then taken off, and what lies outside the data band is cut away.
    rect.right += 2;
    rect.bottom += 1;
    if (column.GetAlignment() == CaptionAlignment::Center) --rect.left;
    return Intersection(ExcludeActiveCellPicture(rect), layout_.dataBand);
}

RECT CQVGridEngine::ExcludeActiveCellPicture(RECT cell) const {
    const CQVStyleSetData* styles = settings_.GetActiveCellStyleSetData();
    if (!styles || !styles->HasPicture() || !styles->HasAlignmentPicture()) return cell;
    // Picture sizes come in HIMETRIC units. With a picture 16 pixels wide, a cell from 10 to 110
    // becomes 26 to 110 for Left and 10 to 94 for Right; other alignments leave it whole.
    const int width = QVHimetricToPixelsX(PictureSize(styles->GetPictureHolder()->Picture()).cx);
    const auto alignment = static_cast<PictureAlignment>(styles->GetAlignmentPicture());
    if (alignment == PictureAlignment::Left) cell.left += width;
    if (alignment == PictureAlignment::Right) cell.right -= width;
    return cell;
}

void CQVGridEngine::ShowEditor(bool show, bool reload) {
    // The order of the tests matters: `reloadPending` is cleared only when the editor exists and
    // the caller asked for a reload, and otherwise stays set for a later call.
    const bool mustReload = Editor().Exists() && reload && std::exchange(editorState_.reloadPending, false);
    if (mustReload && rows_.IsEditingMarker() && CurrentColumn()) EditText(CurrentColumn()->GetOldValueText());
    Editor().Show(show ? SW_SHOW : SW_HIDE);

    CQVColumn* column = CurrentColumn();
    if (!column || !column->HasCellButton() || column->IsCurrentCellButtonShown() == show) return;
    column->SetCurrentCellButtonShown(show);
    column->SetButtonPressed(false);
    column->InvalidateCell(rows_.GetCurrentSlot());
}

// A check-box cell takes its keys in the grid window, and a keyboard outside the grid is left where it is.
bool CQVGridEngine::EditorMayTakeKeys() const {
    return GridWindow().HasFocus() && !editorState_.checkBoxCell;
}

void CQVGridEngine::FocusEditor() {
    if (!Editor().Exists()) return;
    if (EditorMayTakeKeys()) Editor().TakeFocus();
    // The text is selected even when the focus was not taken.
    Editor().SelectAll();
    Editor().SelectAllOnce();
    Editor().Update();
}

std::string CQVGridEngine::MaskedEditorText() {
    const CQVColumn* column = CurrentColumn();
    return column ? Editor().GetValueText(EditMask::Of(*column)) : Editor().Text();
}

void CQVGridEngine::EditText(const std::string& text) {
    ChangeEditorText([&] { Editor().SetText(text); });
}

// A multi-line text box sends no EN_CHANGE for a text set by WM_SETTEXT, so the count tells
// whether one arrived. If it went from 7 to 8, the change has been handled; if it is still 7,
// `OnEditorChange` is called here, so each path handles the change.
void CQVGridEngine::ChangeEditorText(const std::function<void()>& change) {
    const unsigned before = editorState_.changeCount;
    change();
    if (editorState_.changeCount == before) OnEditorChange();
}

void CQVGridEngine::OnEditorChange() {
    if (Editor().IsMaskAtWork()) return;
    // Counted before the test of `internalText`, so that `ChangeEditorText` also sees a change
    // that is ignored below.
    ++editorState_.changeCount;
    const ComPtr<CQVColumn> column = CurrentColumn();
    if (editorState_.internalText || !column) return;
    const std::string text = editorState_.reverting                                 ? column->GetOldValueText()
                             : Editor().IsMaskActive(editorState_.killFocusRunning) ? MaskedEditorText()
                                                                                    : Editor().Text();
    // Here the cell just follows the text: no row edit begins, the cell is not marked as changed,
    // and the host hears nothing.
    if (editorState_.reverting || editorState_.reconfiguring) {
        column->GetSlotCell(rows_.GetCurrentSlot()).SetText(text);
        return;
    }

    // However the focus came back, its next loss has to accept this edit.
    if (Editor().HasFocus()) focus_.leftControl = false;
    if (!BeginRowEdit()) return;
    EnsureRowSnapshot();
    // Beginning the edit may have moved the current cell, and the text belongs to the old column
    // only.
    if (column != CurrentColumn()) return;
    column->SetCellChanged(true);
    if (const int slot = rows_.GetCurrentSlot(); slot >= 0) {
        column->GetSlotCell(slot).SetText(text);
        column->FormatCellText(slot);
        if (!HasFocus()) column->InvalidateCell(slot);
    }
    // Fired last, so a handler that reads the cell finds the new text in it.
    control_.FireChange();
}

void CQVGridEngine::OnEditorKillFocus() {
    // `OnKillFocus` sets `leftControl` when the focus leaves the grid, and an edit in the focused
    // editor clears it, so that the next loss gets past this line.
    if (focus_.handingOver || rowEdit_.accepting || focus_.leftControl) return;
    const int slot = rows_.GetCurrentSlot();
    // Rows count from zero, so with 5 rows a current row of 5 is the one after the last, where a
    // new row is added.
    const bool atAddRow = Editor().IsMaskActive() && (rows_.GetCurrentRow() == rows_.GetRowCount() || rowEdit_.adding);
    const bool untouched = !atAddRow && !rows_.IsEditingMarker() && (slot < 0 || rowEdit_.changedSlot != slot);
    if (!untouched) rowEdit_.changedSlot = -1;
    {
        // What the mask does to the text now is no edit.
        const ScopedValue running(editorState_.killFocusRunning, true);
        // The flag chosen decides what `OnEditorChange` does with the mask's own change: for an
        // untouched cell `reverting` puts the old value back into it, and for an edited one
        // `internalText` leaves the cell as it is.
        const ScopedValue quiet(untouched ? editorState_.reverting : editorState_.internalText, true);
        Editor().RefreshMask(TRUE, true, false);
    }
    // Both flags have their former values again here, so changes made while accepting are treated
    // normally.
    AcceptEditorText(false);
}

void CQVGridEngine::OnSetFocus() {
    // Groups may have been removed while the focus was away, leaving the current cell beyond the
    // last one.
    if (currentCell_.group >= Groups().GetGroupCount()) ForgetCurrentCell();
    focus_.cameByClick = true;
    if (!std::exchange(focus_.shown, true)) DrawFocusFrame();
    ClaimDropDown(CurrentColumn(), GridWindow());
}

void CQVGridEngine::OnKillFocus(WindowRef newFocus) {
    DrawFocusFrame();
    mouse_.tracking = false;
    focus_.shown = false;
    // A null window, as when the focus goes to another application, counts as leaving.
    const bool staysInside =
        newFocus.Handle() && (newFocus == Editor() || newFocus == inCellCombo_ || newFocus == control_);
    if (!IsGrid() || staysInside || focus_.ignoreLoss) return;

    // A mouse action in progress is cancelled, since the capture would otherwise outlast the
    // focus.
    if (control_.HasCapture()) {
        WindowRef::ReleaseMouse();
        control_.OnCancelMode();
    }
    focus_.leftControl = true;
    if (const CQVColumn* column = CurrentColumn(); !column || !column->IsButtonStyle()) {
        ShowEditor(false);
        CloseLinkedDropDown();
    }
    keyboard_.tabLeaving = keyboard_.tabPosted = keyboard_.shiftTabPosted = false;
    if (options_.tabNavigation == TabNavigation::MoveToNextControl) EndHover();
}

}  // namespace lattix
