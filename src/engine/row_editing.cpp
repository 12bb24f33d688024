// Edits on their way: from the editor into the cell, and from the row to the data source. Also deleting rows.
#include <algorithm>

#include "common/errors.h"
#include "common/messages.h"
#include "data/cursor_calls.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/sel_bookmarks.h"
#include "model/groups.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr int kCannotDeleteMultipleError = 20481;

// Events report a result by its low half.
constexpr int ErrorCodeOf(HRESULT result) {
    return static_cast<int16_t>(result);
}

bool StoresEmptyString(const CQVColumn& column) {
    if (column.GetCellDataType() != VT_BSTR) return false;
    return column.GetNullable() == ColumnNullable::EmptyString ||
           (column.GetNullable() == ColumnNullable::Automatic && !column.IsFieldNullable());
}

bool ConfirmDelete(EngineHost& control, int rows) {
    const std::string question = rows == 1 ? QVLoadString(MessageId::ConfirmDeleteRow)
                                           : QVLoadMessage(MessageId::ConfirmDeleteRows, {std::to_string(rows)});
    return control.ShowMessageBox(question, QVLoadString(MessageId::DeleteRowsTitle), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void ShowError(EngineHost& control, const std::string& text, MessageId title) {
    control.ShowMessageBox(text, QVLoadString(title), MB_ICONEXCLAMATION);
}

}  // namespace

// Gives every column its text in the current row, both as the value and as the value before the edit.
// A slot that is still to be read, while a handler runs as the rows are read, shows the row that stood there before:
// the texts are then asked of the source.
void CQVGridEngine::EnsureRowSnapshot() {
    if (rows_.IsRowModified()) return;
    const bool isNewRow = rowEdit_.adding || rows_.GetCurrentRow() >= rows_.GetRowCount();
    const int slot = rows_.GetCurrentSlot();
    if (slot >= 0 && (isNewRow || !rows_.GetSlotBookmark(slot).IsEmpty())) {
        SnapshotRowTexts();
    } else {
        for (const auto& column : Groups().ColumnsInDisplayOrder()) {
            const std::string text =
                isNewRow ? "" : column->ValueToDisplayText(GetCellTextAt(*column, Variant())).value_or("");
            column->SetRowValueText(text);
            column->SetOldValueText(text);
        }
    }
    rows_.SetRowModified(true);
}

void CQVGridEngine::SetCellText(CQVColumn& column, const std::string& text) {
    const ComPtr<CQVColumn> keepAlive = &column;
    const auto isInEditor = [&] { return &column == CurrentColumn() && Editor().Exists(); };
    const auto editorMask = [&] { return Editor().IsMaskActive() ? EditMask::Of(column) : EditMask(); };

    if (isInEditor() && text == Editor().GetValueText(editorMask())) return;
    if (!BeginRowEdit()) return;
    EnsureRowSnapshot();

    column.SetRowValueText(text);
    if (const int slot = rows_.GetCurrentSlot(); slot >= 0) {
        column.GetSlotCell(slot).SetText(text);
        column.FormatCellText(slot);
        column.InvalidateCell(slot);
    }
    column.SetCellChanged(true);
    if (isInEditor()) Editor().SetValueText(text, editorMask(), true);
}

bool CQVGridEngine::BeginRowEdit() {
    if (rows_.IsEditingMarker()) return true;
    // A handler of BeforeInsert that began the row itself, by an edit that asked in its turn, has the row being added
    // whatever it answers: the refusal is only of what was typed.
    const auto refuseNewRow = [&] {
        const ScopedValue internal(editorState_.internalText, true);
        Editor().SetText({});
        if (!rows_.IsEditingMarker()) rowEdit_.adding = false;
        return false;
    };
    const bool pastLastRow = rows_.GetCurrentRow() >= rows_.GetRowCount();
    // With AllowAddNew switched off there, the row past the last is no row, and the source stands on another one.
    if (source_.update && pastLastRow && !rowEdit_.adding && !settings_.GetAllowAddNew()) return refuseNewRow();
    if (settings_.GetAllowAddNew() && rows_.GetCurrentRow() == rows_.GetRowCount() && !BeginInsertRow())
        return refuseNewRow();
    if (const auto cursor = source_.update; cursor && !rowEdit_.adding) {
        const HRESULT result = [&]() -> HRESULT {
            if (!BringSourceToCurrentRow()) return E_FAIL;
            const ScopedValue own(rowEdit_.ownUpdate, true);
            const desktop::WaitCursor wait;
            return cursor->BeginUpdate(RowAction::Edit);
        }();
        if (FAILED(result) && result != kCursorUpdateInProgress) {
            // The handler could make calls that replace the description.
            const std::string description = DescribeFailure(result);
            if (control_.FireError(ErrorCodeOf(result))) ShowError(control_, description, MessageId::UpdateErrorTitle);
            return false;
        }
    }
    // A failed update concerns only the edit that it belonged to.
    editorState_.reloadPending = false;
    rows_.SetEditingMarker(true);
    return true;
}

bool CQVGridEngine::AcceptEditorText(bool force) {
    if (rowEdit_.accepting && !force) return false;
    const ScopedValue accepting(rowEdit_.accepting, true);
    const ComPtr<CQVColumn> column = CurrentColumn();
    const auto isInEditor = [&] { return column && column == CurrentColumn() && Editor().Exists(); };
    const auto readEditor = [&] {
        return Editor().GetValueText(Editor().IsMaskActive(true) ? EditMask::Of(*column) : EditMask(),
                                     MaskFormat::Accepted);
    };
    if (focus_.parking || !isInEditor()) return true;
    // The literals that a mask adds to an untouched text are no change.
    if (Editor().IsMaskActive() && !column->IsCellChanged()) return true;

    const std::string text = readEditor();
    // An Update from a handler of BeforeColUpdate accepts the text again, where the column shows the typed text only
    // for that event: the row's old text is what the cell held, which undoing the edits gives back.
    const RowEditState::HeldText& held = rowEdit_.heldWhileAccepting;
    const std::string previous = held.column == column.Get() ? held.text : column->GetRowValueText();
    if (column->IsCellChanged() && force) column->SetOldValueText(previous);
    const bool awaitsAcceptance = column->IsCellChanged() && !column->IsCellUpdated();
    if (!awaitsAcceptance && text == previous) return true;

    // The handler sees the new text as the column's.
    column->SetRowValueText(text);
    const Answer answer = [&] {
        const ScopedValue holding(rowEdit_.heldWhileAccepting, {column.Get(), previous});
        return control_.FireBeforeColUpdate(Groups().GetColumnNumber(currentCell_),
                                            column->MakeValueVariant(column->GetOldValueText()));
    }();
    column->SetRowValueText(previous);
    if (!isInEditor()) return true;
    if (answer == Answer::Cancel) {
        if (rows_.GetCurrentSlot() >= 0) EditText(previous);
        return false;
    }

    if (!ValidateWithDropDown(*column)) return false;
    if (!isInEditor()) return true;
    column->SetRowValueText(readEditor());
    column->SetCellUpdated(true);
    control_.FireAfterColUpdate(Groups().GetColumnNumber(currentCell_));
    return true;
}

bool CQVGridEngine::ValidateWithDropDown(CQVColumn& column) {
    const WindowRef dropDown = column.GetDropDownHwnd();
    if (!dropDown.Exists()) return true;
    TextValidation validation{.text = Editor().Text(), .restoreText = column.GetRowValueText()};
    if (dropDown.Send(QVM_ValidateText, 0, ToLParam(&validation)) != 0) return true;
    if (validation.restore && validation.text != validation.restoreText && &column == CurrentColumn()) {
        EditText(validation.restoreText);
    }
    return false;
}

// When a handler binds to another cursor the edit has gone with the old one, and nothing more is written.
bool CQVGridEngine::UpdateRow(bool fireEvents) {
    const auto cursor = source_.update;
    if (!cursor) return true;
    if (fireEvents && control_.FireBeforeUpdate() == Answer::Cancel) return false;

    ColumnWrite outcome = ColumnWrite::Done;
    for (const auto& column : Groups().ColumnsInDisplayOrder()) {
        if (outcome != ColumnWrite::Done || cursor != source_.update) break;
        const bool isInLayout = Groups().FindObjectPosition(*column).HasColumn();
        if (column->IsCellChanged() && !column->GetColumnID().IsNull() && isInLayout) outcome = WriteColumn(*column);
    }
    if (outcome == ColumnWrite::Cancelled || cursor != source_.update) return false;

    const bool written = outcome == ColumnWrite::Done;
    if (!fireEvents) return written || source_.dispatchKind != SourceDispatchKind::WithoutDispatch;
    return FinishRowUpdate(written);
}

CQVGridEngine::ColumnWrite CQVGridEngine::WriteColumn(CQVColumn& column) {
    const auto cursor = source_.update;
    const auto store = [&](const std::string& value) {
        const bool asText =
            !value.empty() || StoresEmptyString(column) || source_.dispatchKind == SourceDispatchKind::WithoutDispatch;
        const HRESULT result =
            SetCursorColumn(*cursor, column.GetColumnID(), asText ? Variant(value) : Variant::Null());
        if (SUCCEEDED(result)) column.SetCellChanged(false);
        return result;
    };

    // The own cursors store any text, so what they get has to convert to the column's type, a correction too.
    const auto check = [&](std::string& text) { return source_.own ? column.ValidateValueText(text) : S_OK; };

    std::string value = column.GetRowValueData();
    value = column.DisplayTextToValue(value).value_or(value);
    const HRESULT checked = source_.own ? column.ValidateRowValue(&value) : S_OK;
    const HRESULT result = FAILED(checked) ? checked : store(value);
    if (SUCCEEDED(result)) return ColumnWrite::Done;

    std::string corrected = value;
    const Answer answer = control_.FireUpdateError(
        Groups().GetColumnNumber(Groups().FindObjectPosition(column)), corrected, ErrorCodeOf(result),
        FAILED(checked) ? QVLoadString(MessageId::TypeConversionError) : GetCursorErrorText());
    const bool mended =
        corrected != value && cursor == source_.update && SUCCEEDED(check(corrected)) && SUCCEEDED(store(corrected));
    if (answer == Answer::Cancel) return ColumnWrite::Cancelled;
    return mended ? ColumnWrite::Done : ColumnWrite::Failed;
}

// Commits the row when all its columns were written, and fires the closing events whether or not they were.
bool CQVGridEngine::FinishRowUpdate(bool columnsWritten) {
    const bool wasAdding = rowEdit_.adding;
    bool updated = false;
    bool errorWanted = true;
    std::string errorText;
    if (columnsWritten) {
        const HRESULT result = [&, cursor = source_.update] {
            const ScopedValue own(rowEdit_.ownUpdate, true);
            return cursor->Update(nullptr, nullptr, nullptr);
        }();
        updated = SUCCEEDED(result);
        if (!updated) {
            editorState_.reloadPending = true;
            errorText = GetCursorErrorText();
            errorWanted = control_.FireError(ErrorCodeOf(result));
        }
    }

    // A marker that is set only by the handlers below belongs to a new edit.
    const bool clearMarker = updated && rows_.IsEditingMarker();
    bool showError = !errorText.empty();
    control_.FireAfterUpdate(showError);
    if (wasAdding) control_.FireAfterInsert(showError);
    if (clearMarker) rows_.SetEditingMarker(false);

    if (showError && errorWanted && !errorText.empty()) {
        const ScopedValue ignore(focus_.ignoreLoss, true);
        ShowError(control_, errorText, MessageId::UpdateErrorTitle);
    }
    return updated;
}

std::string CQVGridEngine::GetCursorErrorText() const {
    ComPtr<IErrorInfo> error;
    if (!Query<ISupportErrorInfo>(source_.update) || FAILED(GetErrorInfo(0, error.Put())) || !error) return {};
    Bstr description;
    return SUCCEEDED(error->GetDescription(description.Put())) ? description.Text() : std::string();
}

// Never empty.
std::string CQVGridEngine::DescribeFailure(HRESULT result) const {
    const std::string description = GetCursorErrorText();
    return description.empty() ? QVLoadMessage(MessageId::DatabaseError, {std::to_string(result)}) : description;
}

bool CQVGridEngine::GetDataChanged() const {
    return std::ranges::any_of(Groups().ColumnsInDisplayOrder(), [](const ComPtr<CQVColumn>& column) {
        return column->IsCellChanged() && !column->GetColumnID().IsNull();
    });
}

void CQVGridEngine::SetDataChanged(bool changed) {
    if (!changed) ++rowEdit_.givenUp;
    if (changed || !rows_.IsEditingMarker()) return;
    const int slot = rows_.GetCurrentSlot();
    for (const auto& column : Groups().ColumnsInDisplayOrder()) {
        if (slot >= 0) {
            column->GetSlotCell(slot).SetText(column->GetOldValueText());
            column->FormatCellText(slot);
        }
        column->SetCellChanged(false);
    }
    rows_.SetEditingMarker(false);
    // Cleared first, so that nothing on the way copies the editor's text back into the cell.
    rows_.SetRowModified(false);
    // The move scrolls a row out of view back into it, and places the editor there: one that cannot show, as over a
    // selected column, leaves its text in the cell, so it holds the row's text by then, not what was typed.
    if (const CQVColumn* column = CurrentColumn(); column && Editor().Exists())
        FillEditor(*column, column->GetOldValueText());
    ChangeCurrentCell(kNoCell, rows_.GetCurrentRow(), false);
    Groups().InvalidateRow(rows_.GetCurrentSlot());
}

std::string CQVGridEngine::DeleteSelected(bool paintAtOnce) {
    std::string errorText;
    bool prompt = true;
    if (!source_.update || control_.FireBeforeDelete(prompt) == Answer::Cancel) return errorText;
    if (!DeleteSelectedRows(prompt, errorText)) return errorText;

    ClearRowSelection(paintAtOnce);
    bool showError = true;
    control_.FireAfterDelete(showError);
    if (showError && !errorText.empty()) ShowError(control_, errorText, MessageId::DeleteRowsTitle);
    return errorText;
}

bool CQVGridEngine::DeleteSelectedRows(bool prompt, std::string& errorText) {
    if (!MayDeleteSelectedRows(prompt)) return false;
    // Switching a hidden window's drawing on again would show it.
    const WindowRef frozen = options_.redraw && GridWindow().IsVisible() ? GridWindow() : WindowRef();
    const desktop::WaitCursor wait;
    frozen.Send(WM_SETREDRAW, FALSE);

    // A copy: ending the add-new row takes its entry out of the collection.
    const auto cursor = source_.update;
    for (const Bookmark& bookmark : SelBookmarks().SaveSelection()) {
        // The bookmarks mean nothing to a cursor that a handler has bound meanwhile.
        const HRESULT result = cursor && cursor == source_.update ? DeleteRow(*cursor, bookmark) : E_FAIL;
        if (FAILED(result)) {
            errorText = DescribeFailure(result);
            break;
        }
    }

    frozen.Send(WM_SETREDRAW, TRUE);
    frozen.Invalidate();
    frozen.Update();
    return true;
}

bool CQVGridEngine::MayDeleteSelectedRows(bool prompt) {
    const int count = SelBookmarks().GetSize();
    if (count > 1 && source_.fetchByBookmark && source_.dispatchKind == SourceDispatchKind::WithDispatch) {
        if (control_.FireError(kCannotDeleteMultipleError)) {
            ShowError(control_, QVLoadString(MessageId::CannotDeleteMultipleRows), MessageId::DeleteRowsTitle);
        }
        return false;
    }
    return !prompt || ConfirmDelete(control_, count);
}

HRESULT CQVGridEngine::DeleteRow(ICursorUpdateARow& cursor, const Bookmark& bookmark) {
    if (bookmark.IsEmpty()) return rowEdit_.adding ? cursor.Cancel() : S_OK;
    return MoveCursorToBookmark(source_.attached, bookmark) ? cursor.Delete() : E_FAIL;
}

}  // namespace lattix
