// What a key means: the editor keeps it, an open list gets it, or the grid acts on it.
#include <utility>

#include "data/cursor_calls.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Whether the key would still move the caret. A text that is selected whole counts as not being edited.
bool CaretCanMove(const EditBox& editor, int key) {
    const auto [start, end] = editor.Selection();
    const int length = static_cast<int>(editor.Text().size());
    // This also holds for an empty text, where all three numbers are 0, so the arrows leave an
    // empty cell at once.
    if (start == 0 && end == length) return false;
    switch (key) {
        // Asks for the end of the selection, and VK_RIGHT for its start, so a partial selection
        // keeps both keys: in a text of 3 with 1 to 3 selected, Right still has a selection to
        // collapse.
        case VK_LEFT: return end != 0;
        case VK_RIGHT: return start != length;
        case VK_UP: return editor.LineOf(end) != 0;
        case VK_DOWN: return editor.LineOf(end) != editor.LineCount() - 1;
        // Home and End stay in a text that is not selected whole, even when the caret is already
        // at that end.
        default: return true;
    }
}

void ShowArrowPointer() {
    desktop::ShowPointer(desktop::SystemCursor(IDC_ARROW));
}

}  // namespace

void CQVGridEngine::OnKeyDown(int key, int shift) {
    EndHover();
    // Reads and clears the flag in one go, before any return below, so a key that is then ignored
    // or goes to a list also uses up the first-key state.
    keyboard_.firstKey = std::exchange(editorState_.fresh, false);
    if (mouse_.checkBoxPress) return;

    const bool control = (shift & kCtrlMask) != 0;
    const bool alt = (shift & kAltMask) != 0;
    if (alt && (key == VK_UP || key == VK_DOWN)) return SetDroppedDown(std::nullopt);
    if (alt && cellList_.dropDownOpen) {
        // Alt itself comes first, and may be the start of Alt+Up or Alt+Down.
        if (key != VK_MENU) CloseOpenLists();
        return;
    }

    switch (key) {
        case VK_F4: return SetDroppedDown(std::nullopt);
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END: return OnSidewaysKey(key, shift);
        case VK_TAB:
            if (!alt) OnTabKey(shift);
            return;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: return OnVerticalKey(key, shift);
        case VK_SPACE: return OnSpaceKey();
        case VK_DELETE: return OnDeleteKey(key);
        // Ctrl+X takes the path of Delete, so it deletes the selected rows when that is possible
        // and reaches the editor otherwise.
        case 'X':
            if (control) OnDeleteKey(key);
            return;
        case 'C':
        case 'V':
            if (control) HandKeyToEditor(key);
            return;
        case VK_INSERT:
        case VK_BACK:
        case VK_F2: return HandKeyToEditor(key);
        default: return;
    }
}

void CQVGridEngine::OnKeyUp() {
    cellList_.closedByKey = false;
    // The release of any key ends the press, not just that of the space bar.
    EndSpaceToggle();
}

// For the arrow keys, Home and End.
bool CQVGridEngine::EditorKeepsKey(int key) const {
    if (!editor_->HasFocus()) return false;
    // Home and End skip both tests, so for them only the caret decides, even with a list open or
    // on the first key.
    if (key != VK_HOME && key != VK_END) {
        if (IsListOpen()) return true;
        // On the first key the navigation option decides alone, without a look at the caret. Under
        // `CellNavigation::Cell` the key moves to another cell; otherwise the editor has it even
        // if its text is selected whole.
        if (keyboard_.firstKey) return options_.cellNavigation != CellNavigation::Cell;
    }
    return CaretCanMove(*editor_, key);
}

void CQVGridEngine::HandKeyToEditor(int key) {
    if (editor_->HasFocus()) editor_->ToggleSelectAll(key);
}

void CQVGridEngine::CloseOpenLists() {
    if (IsListOpen()) CloseOpenList();
}

void CQVGridEngine::OnSidewaysKey(int key, int shift) {
    if (EditorKeepsKey(key)) return HandKeyToEditor(key);

    // With the editor focused, Left and Right do not get here while a list is open, but Home and
    // End can.
    CloseOpenLists();
    const bool control = (shift & kCtrlMask) != 0;
    switch (key) {
        case VK_LEFT: MoveToPreviousCell(true); break;
        case VK_RIGHT: MoveToNextCell(true); break;
        case VK_HOME: return MoveHome(control);
        default: return MoveEnd(control);
    }
    FocusCurrentCell();
}

void CQVGridEngine::OnTabKey(int shift) {
    if (!currentCell_.HasColumn()) return EnterFirstCell();

    CloseOpenLists();
    const bool back = (shift & kShiftMask) != 0;
    const bool leftGrid = back ? MoveToPreviousCell(false) : MoveToNextCell(false);
    // The key goes round once more, and this time the control lets the container have it.
    if (leftGrid && !std::exchange(back ? keyboard_.shiftTabPosted : keyboard_.tabPosted, true)) {
        keyboard_.tabLeaving = true;
        control_.Post(WM_KEYDOWN, VK_TAB, shift);
    }
    FocusCurrentCell();
}

void CQVGridEngine::OnVerticalKey(int key, int shift) {
    if (IsListOpen()) {
        if (cellList_.dropDownOpen) {
            GetOpenDropDownWnd().Send(WM_KEYDOWN, key, shift);
        } else if (inCellCombo_.IsDropped()) {
            inCellCombo_.Send(WM_KEYDOWN, key, shift);
        }
    } else if (key == VK_PRIOR) {
        PageUp();
    } else if (key == VK_NEXT) {
        PageDown();
    } else if (EditorKeepsKey(key)) {
        HandKeyToEditor(key);
    } else if (key == VK_UP) {
        MoveUp();
    } else {
        MoveDown();
    }
}

void CQVGridEngine::OnDeleteKey(int key) {
    // Selected rows take precedence over the text in the editor. If one condition fails, the key
    // is the editor's.
    if (!cellList_.dropDownOpen && source_.update && settings_.GetAllowDelete() && !selBookmarks_->IsEmpty()) {
        DeleteSelected(false);
    } else {
        HandKeyToEditor(key);
    }
}

void CQVGridEngine::OnSpaceKey() {
    if (cellList_.dropDownOpen) return;
    if (!currentCell_.HasColumn()) {
        ToggleCurrentRowSelection();
    } else if (editorState_.checkBoxCell) {
        BeginSpaceToggle();
    }
}

void CQVGridEngine::ToggleCurrentRowSelection() {
    const SelectionType type = options_.selectTypeRow;
    const ComPtr<ICursorScroll> cursor = source_.attached;
    // The row number equals the row count on the row for adding, which has no record to select.
    if (!cursor || type == SelectionType::None || rows_.GetCurrentRow() >= rows_.GetRowCount()) return;

    const Bookmark row = BookmarkOf(cursor);
    const bool wasSelected = selBookmarks_->Contains(row);
    const int count = selBookmarks_->GetSize();
    const bool isRange = type == SelectionType::MultiSelectRange;
    // A maximum of 0 means no limit. A full selection stops only the adding of a row: removing one
    // is still possible, and a range is replaced as a whole.
    const bool isFull = options_.maxSelectedRows != 0 && count >= options_.maxSelectedRows;
    if (isRange || wasSelected || !isFull) {
        // Taken before the first change, so that a cancelled event can put back the whole
        // selection, including rows that were cleared here.
        CQVSelBookmarks::Saved saved = selBookmarks_->SaveForCancel();
        if (type == SelectionType::MultiSelect) {
            selBookmarks_->RemoveBookmark(row);
        } else {
            ClearRowSelection(false);
        }
        // `count` is from before the clearing. In a range of rows 3 to 5, Space on row 4 leaves
        // row 4 alone selected; pressed again, with a count of 1, it leaves nothing selected.
        if (!wasSelected || (isRange && count > 1)) {
            ClearColumnSelection(false);
            selBookmarks_->AddBookmark(row);
        }
        if (control_.FireSelChange(SelType::Row) == Answer::Cancel) selBookmarks_->RestoreSelection(std::move(saved));
    }
    UpdateSelectedRowMarks(true);
    UpdateGridWindow();
}

void CQVGridEngine::BeginSpaceToggle() {
    // A held key repeats, and another key may have moved on meanwhile.
    if (keyboard_.pressedCell != currentCell_ || keyboard_.pressedRow != rows_.GetCurrentRow()) EndSpaceToggle();

    CQVColumn* column = CurrentColumn();
    const int slot = rows_.GetCurrentSlot();
    if (!column || column->GetLocked() || slot < 0) return;

    keyboard_.spaceTogglePending = true;
    keyboard_.pressedCell = currentCell_;
    keyboard_.pressedRow = rows_.GetCurrentRow();
    const RECT cell = column->GetSlotCell(slot).GetRect();
    // There is no mouse position to track, so the corner of the cell stands for the pressed point.
    TrackCheckBoxPress({cell.left, cell.top});
    ShowArrowPointer();
}

// Only the check box that was pressed can change, and only while it is current.
void CQVGridEngine::EndSpaceToggle() {
    // Cleared before the press is completed or cancelled, so a further call finds nothing pending
    // and cannot toggle twice.
    if (!std::exchange(keyboard_.spaceTogglePending, false)) return;

    if (keyboard_.pressedCell == currentCell_ && keyboard_.pressedRow == rows_.GetCurrentRow()) {
        CompleteCheckBoxPress();
    } else {
        // Rows are remembered by number, since scrolling changes the slot: row 12 is in slot 2
        // when the first row is 10.
        CancelCheckBoxPress({keyboard_.pressedCell, keyboard_.pressedRow - rows_.GetFirstRow()});
    }
    UpdateGridWindow();
    ShowArrowPointer();
}

}  // namespace lattix
