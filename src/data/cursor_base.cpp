/*
 * Supplies what cursors share whatever holds their rows: field descriptions, bindings, the edit
 * mode, notifications and the helpers for searching and moving. A change already made is announced
 * through NotifyEvent, while AnnounceMove makes the move itself between two phases. Both send one
 * Notification record through the sink's phases in a fixed order. BeginAction starts an edit that
 * GetEditMode reports; a clone passes requests for the update interface on to the cursor it
 * descends from.
 */
#include "data/cursor_base.h"

#include <algorithm>

#include "data/columns_cursor.h"
#include "framework/automation_error.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr size_t kSearchedLength = 255;

DWORD EventsOf(NotifyReason reason) {
    switch (reason) {
        case NotifyReason::Move: return kCurrentRowChanged;
        case NotifyReason::SetColumn:
        case NotifyReason::CancelUpdate: return kCurrentRowDataChanged;
        case NotifyReason::Inserted:
        case NotifyReason::Modified: return kSetOfRowsChanged | kCurrentRowDataChanged | kOtherRowDataChanged;
        default: return kSetOfRowsChanged | kCurrentRowDataChanged;
    }
}

// One change on its way through the phases. It holds the sink, which a handler could otherwise destroy.
class Notification {
public:
    // The VARIANT goes into the record as a plain struct copy, so a string it points to stays the
    // caller's and must outlive the notification.
    Notification(INotifyDBEvents* sink, NotifyReason reason, const VARIANT& argument)
        : sink_(sink), events_(EventsOf(reason)), record_{reason, argument, {}} {}

    HRESULT Ask() { return sink_->OKToDo(events_, 1, &record_); }
    void Cancel() { sink_->Cancelled(events_, 1, &record_); }

    void Before() {
        sink_->SyncBefore(events_, 1, &record_);
        sink_->AboutToDo(events_, 1, &record_);
    }

    void After() {
        sink_->SyncAfter(events_, 1, &record_);
        sink_->DidEvent(events_, 1, &record_);
    }

private:
    ComPtr<INotifyDBEvents> sink_;
    DWORD events_;
    DBNOTIFYREASON record_;
};

}  // namespace

std::vector<CursorField> CQVCursorBase::Fields() const {
    const int count = std::max(GetColumnCount(), 0);
    const std::vector<std::string>& names = FieldNames();
    std::vector<CursorField> fields;
    fields.reserve(count);
    for (int index = 0; index < count; ++index) {
        fields.push_back(CQVColumnsCursor::DataField(index));
        // With three columns and the single name "Id", the fields are "Id", "Column 1" and "Column
        // 2"; names past the last column are ignored.
        if (index < std::ssize(names)) fields.back().name = names[index];
    }
    return fields;
}

bool CQVCursorBase::HasNamelessField() const {
    const std::vector<std::string>& names = FieldNames();
    const auto named = names.begin() + std::min<ptrdiff_t>(std::ssize(names), std::max(GetColumnCount(), 0));
    return std::any_of(names.begin(), named, [](const std::string& name) { return name.empty(); });
}

const std::vector<std::string>& CQVCursorBase::FieldNames() const {
    static const std::vector<std::string> none;
    return none;
}

HRESULT CQVCursorBase::GetColumnsCursor(REFIID, void** columns, ULONG* rowCount) {
    *columns = nullptr;
    return CatchAsResult([&] {
        const int count = std::max(GetColumnCount(), 0);
        ComPtr<CQVColumnsCursor> cursor =
            FieldNames().empty() ? MakeCom<CQVColumnsCursor>(count) : MakeCom<CQVColumnsCursor>(Fields());
        if (rowCount) *rowCount = cursor->RowCount();
        *columns = static_cast<ICursor*>(cursor.Detach());
        return S_OK;
    });
}

HRESULT CQVCursorBase::SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength, DWORD flags) {
    return bindings_.SetBindings(count, bindings, rowLength, flags);
}

HRESULT CQVCursorBase::GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) {
    return bindings_.GetBindings(count, bindings, rowLength);
}

HRESULT CQVCursorBase::GetEditMode(EditMode* mode) {
    switch (action_) {
        case RowAction::Add: *mode = EditMode::Adding; break;
        case RowAction::Edit: *mode = EditMode::Editing; break;
        default: *mode = EditMode::None;
    }
    return S_OK;
}

void CQVCursorBase::MarkAsCloneOf(CQVCursorBase& source) {
    // A clone of a clone points straight at the first cursor: with B cloned from A and C from B,
    // C's origin is A. The reference keeps A alive as long as its clones.
    origin_ = source.origin_ ? source.origin_.Get() : &source;
}

IUnknown* CQVCursorBase::FindInterface(REFIID iid) {
    if (origin_ && iid == ICursorUpdateARow::kIid) return origin_->FindInterface(iid);
    return ComObject::FindInterface(iid);
}

void CQVCursorBase::NotifyEvent(NotifyReason reason, const VARIANT& argument) {
    if (!sink_) return;
    Notification notification(sink_, reason, argument);
    notification.Ask();
    notification.Before();
    notification.After();
}

HRESULT CQVCursorBase::AnnounceMove(const VARIANT& target, const std::function<void()>& arrive) {
    Notification notification(sink_, NotifyReason::Move, target);
    // Needs a sink. S_FALSE is a success code but still a refusal, so the test is against S_OK;
    // `arrive` is then not called.
    if (const HRESULT answer = notification.Ask(); answer != S_OK) {
        notification.Cancel();
        return answer;
    }
    notification.Before();
    arrive();
    notification.After();
    return S_OK;
}

void CQVCursorBase::BeginAction(RowAction action) {
    // Set before the sink hears of it, so that a handler asking for the edit mode gets the new
    // one.
    action_ = action;
    if (IsChangingRow()) NotifyEvent(action == RowAction::Add ? NotifyReason::AddNew : NotifyReason::Edit);
}

std::string CQVCursorBase::TextOf(const VARIANT& value) {
    return value.vt == VT_BSTR ? ToNarrow(value.bstrVal) : std::string();
}

std::optional<StandardBookmark> CQVCursorBase::AsStandard(const Bookmark& bookmark) {
    // Only a one-byte bookmark can be a standard one: byte 2 gives Beginning, byte 9 gives
    // Current, and an empty or longer bookmark gives nothing.
    if (bookmark.Length() != sizeof(StandardBookmark)) return std::nullopt;
    const auto standard = static_cast<StandardBookmark>(*bookmark.Data());
    const bool isEnd = standard == StandardBookmark::Beginning || standard == StandardBookmark::End;
    return isEnd ? standard : StandardBookmark::Current;
}

bool CQVCursorBase::Matches(std::string_view rowText, std::string_view wanted, SeekFlag match) {
    rowText = rowText.substr(0, kSearchedLength);
    // For a partial match "Smithson" is cut to the length of "smith" and found; an empty wanted
    // text finds every row.
    if (match == SeekFlag::PartialEqual) rowText = rowText.substr(0, wanted.size());
    return EqualsIgnoringCase(rowText, wanted);
}

int CQVCursorBase::Advanced(int position, int64_t offset) {
    // The sum is made in 64 bits: position 10 and offset 5,000,000,000 stop at 2,147,483,646, and
    // the position after it still fits an int.
    return static_cast<int>(std::clamp<int64_t>(position + offset, INT32_MIN + 1, INT32_MAX - 1));
}

}  // namespace lattix
