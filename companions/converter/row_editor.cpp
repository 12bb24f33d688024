/*
 * Carries out the edits of a cursor's current row and of rows being added. BeginUpdate sets a
 * mode, SetColumn gathers converted values, and Update passes them on as one insertion or one
 * write. What can fail runs inside Describing, which turns exceptions into an HRESULT, and what
 * the cursor's sinks are told of runs inside Change. Mode and values are reset together by Enter.
 */
#include "converter/row_editor.h"

#include "common/errors.h"
#include "converter/source_cursor.h"
#include "framework/automation_error.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr DWORD kRowComesOrGoes = kSetOfRowsChanged | kCurrentRowDataChanged;

}  // namespace

RowEditor::RowEditor(SourceCursor& cursor) : InnerObject(cursor), cursor_(cursor) {}

// A row being added does not depend on the current row, so it outlasts a move; only the Editing
// mode ends here.
void RowEditor::OnRowLeft() {
    if (mode_ == EditMode::Editing) Enter(EditMode::None);
}

HRESULT RowEditor::BeginUpdate(RowAction action) {
    return Describing([&] {
        if (action == RowAction::Add) {
            return Change(kRowComesOrGoes, NotifyReason::AddNew, [&](Bookmark&) { Enter(EditMode::Adding); });
        }
        // Neither an end nor the place of a deleted row can be edited, and this is settled before
        // a sink hears of the edit.
        Check(cursor_.Rows().IsRow(cursor_.Place()) ? S_OK : DB_E_DELETEDROW);
        Change(kCurrentRowDataChanged, NotifyReason::Edit, [&](Bookmark&) { Enter(EditMode::Editing); });
    });
}

HRESULT RowEditor::SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) {
    return Describing([&] {
        // The state is tested first, so without an edit the answer is E_UNEXPECTED whatever the
        // binding. The binding matters because pData is read as a VARIANT below.
        Check(IsIdle() ? E_UNEXPECTED : value->dwBinding == kBindingVariant ? S_OK : DB_E_BADBINDINFO);
        const int field = cursor_.Values().IndexOf(*column);
        // Converted throws before anything is stored, so a refused value leaves an earlier one for
        // the same field in place.
        values_.insert_or_assign(field, cursor_.Values().Converted(field, *static_cast<const VARIANT*>(value->pData)));
    });
}

// A provider fills in its defaults only when the row is inserted, so a new row starts blank.
HRESULT RowEditor::GetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value, DWORD*) {
    return Describing([&] {
        // A length of 0 would leave no room for the terminator, and cbMaxLen - 1 would wrap round.
        Check(value->dwDataType == kTypeChars && value->cbMaxLen != 0 ? S_OK : DB_E_BADBINDINFO);
        const int field = cursor_.Values().IndexOf(*column);
        std::string text;
        if (values_.contains(field)) {
            text = ToText(values_.at(field)).value_or(std::string());
        } else if (mode_ != EditMode::Adding) {
            text = cursor_.Values().Text(cursor_.Rows().RowAt(cursor_.Place()).Handle(), field);
        }
        char* const characters = static_cast<char*>(value->pData);
        // The copy returns how many characters it took, which is where the terminator belongs:
        // "Berlin" with cbMaxLen 4 becomes "Ber" and a zero at index 3.
        characters[text.copy(characters, value->cbMaxLen - 1)] = '\0';
    });
}

HRESULT RowEditor::GetEditMode(EditMode* mode) {
    *mode = mode_;
    return S_OK;
}

// The bookmark of a new row is told in the notification.
HRESULT RowEditor::Update(const DBCOLUMNID*, ULONG* length, void** bookmark) {
    if (length) *length = 0;
    if (bookmark) *bookmark = nullptr;
    if (IsIdle()) return S_OK;
    return Describing([&] { mode_ == EditMode::Adding ? InsertRow() : WriteRow(); });
}

HRESULT RowEditor::Cancel() {
    if (IsIdle()) return S_OK;
    return Describing(
        [&] { Change(kCurrentRowDataChanged, NotifyReason::CancelUpdate, [&](Bookmark&) { Enter(EditMode::None); }); });
}

HRESULT RowEditor::Delete() {
    return Describing([&] {
        Change(kRowComesOrGoes, NotifyReason::Deleted, [&](Bookmark& row) {
            RowLocator& rows = cursor_.Rows();
            const Departure departure = rows.PrepareDeletion(row);
            const ScopedValue writing(writing_, true);
            cursor_.Values().Delete(rows.Chapter(), rows.RowAt(row).Handle());
            // Comes after the provider's call, so a refused deletion throws past it and the row is
            // not recorded as gone.
            rows.NoteDeletion(departure);
            Enter(EditMode::None);
        });
    });
}

HRESULT RowEditor::InterfaceSupportsErrorInfo(REFIID iid) {
    return iid == ICursorUpdateARow::kIid ? S_OK : S_FALSE;
}

HRESULT RowEditor::Describing(const std::function<void()>& operation) {
    // A sink may drop the last other reference to the cursor while the operation runs.
    const ComPtr<SourceCursor> keepAlive = &cursor_;
    // Clears what an earlier call left on the thread, so that a success is not taken for a
    // described failure.
    SetErrorInfo(0, nullptr);
    return CatchAsResult([&] {
        try {
            operation();
            return S_OK;
        } catch (const AutomationError& error) {
            std::string text = error.Description();
            if (text.empty()) text = QVLoadMessage(MessageId::DatabaseError, {std::to_string(error.Code())});
            LeaveErrorInfo(ICursorUpdateARow::kIid, text);
            throw;
        }
    });
}

// A change that a sink refuses is a failure.
void RowEditor::Change(DWORD events, NotifyReason reason, const std::function<void(Bookmark& row)>& make) {
    const bool made = cursor_.Notifications().Perform({events, reason, cursor_.Place()}, [&](Bookmark& row) {
        make(row);
        return true;
    });
    if (!made) throw AutomationError(DB_E_CANCELED);
}

// Beginning an edit again in the same mode also drops the values set so far.
void RowEditor::Enter(EditMode mode) {
    mode_ = mode;
    values_.clear();
}

// Here and below the values are copied, since the provider's other listeners can run host code; and a sink may have
// ended the edit before its turn comes.
void RowEditor::WriteRow() {
    Change(kCurrentRowDataChanged, NotifyReason::Modified, [&](Bookmark& row) {
        if (mode_ != EditMode::Editing) return;
        const ScopedValue writing(writing_, true);
        cursor_.Values().Write(cursor_.Rows().RowAt(row).Handle(), FieldValues(values_));
        Enter(EditMode::None);
    });
}

void RowEditor::InsertRow() {
    Bookmark inserted;
    Change(kRowComesOrGoes, NotifyReason::Inserted, [&](Bookmark& row) {
        if (mode_ != EditMode::Adding) return;
        RowLocator& rows = cursor_.Rows();
        const ScopedValue writing(writing_, true);
        const HeldRow handle = cursor_.Values().Insert(rows.Chapter(), FieldValues(values_));
        // The provider has the row by now. Should NoteInsertion fail, another Update finds no edit
        // and does not insert the row twice.
        Enter(EditMode::None);
        row = inserted = cursor_.NoteInsertion(handle.Handle());
    });
    // The bookmark is still empty here if a sink ended the edit before the insertion.
    cursor_.SettleAfterInsertion(inserted);
}

}  // namespace lattix
