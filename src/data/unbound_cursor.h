// In unbound mode the rows live in the host's code, and the cursor turns each request into an event.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cursor_base.h"
#include "framework/automation_error.h"
#include "framework/events.h"
#include "resources/enumerations.h"

namespace lattix {

class CQVRowBuffer;
class FetchWriter;
struct UnboundRequest;

// What an unbound cursor needs of its control, which outlives it.
class UnboundOwner {
public:
    // A reference that keeps the control alive while the cursor calls out.
    virtual ComPtr<IUnknown> HoldOwner() = 0;
    // The arguments are in the order of the event's declaration. The id is never 0.
    virtual void FireUnboundEvent(DISPID event, std::span<EventArgument> arguments) = 0;
    // The row number of the bookmark that the engine is moving a cursor to, while it does so.
    virtual std::optional<int> UnboundMoveTarget() = 0;
    // Tells the control's window the type of the host's bookmarks.
    virtual void ReportBookmarkType(VARTYPE type) = 0;
    // The caption of the grid column that shows the host's column.
    virtual std::string AskColumnCaption(int column) = 0;

protected:
    ~UnboundOwner() = default;
};

// 0 where the control has no such event.
struct UnboundEventIds {
    DISPID readData = 0;
    DISPID addData = 0;
    DISPID writeData = 0;
    DISPID deleteRow = 0;
    DISPID positionData = 0;
};

// Its clones are unbound cursors too. Binding 0 is the bookmark, and every other binding carries the host's column
// that its id names, wherever the binding stands.
class CQVUnboundCursor final : public CQVCursorBase {
public:
    // Stands before the first row.
    static ComPtr<CQVUnboundCursor> Create(INotifyDBEvents* sink, int columnCount, int rowCount, UnboundOwner& owner);

    void SetEventIds(const UnboundEventIds& ids) { eventIds_ = ids; }
    bool IsFiringEvent() const { return firingEvent_; }

    int GetColumnCount() const override { return shared_->columnCount; }
    void AddColumn() override { ++shared_->columnCount; }
    void SetRowCount(int count) { shared_->rowCount = count; }
    // Forgets the rows and goes before the first.
    void Reset();
    // Taken as the first row by a cursor that has no current row.
    void SetStartBookmark(const Bookmark& bookmark);
    // Nothing unless the cursor stands on that row.
    std::optional<int> RowIfCurrent(const Bookmark& bookmark) const {
        return bookmark == current_.bookmark ? std::optional(current_.position) : std::nullopt;
    }
    // Reads from the first row until it meets the bookmark. 0 when it never does.
    int FindRowNumber(Bookmark bookmark);
    // Whether the bookmark names one of the host's rows, from at most two reads wherever the row lies. The cursor
    // stays where it is.
    bool HoldsRow(const Bookmark& bookmark);
    // What the host is told to read in the next search.
    void SetBufferReadType(ReadType type) { readType_ = type; }

    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) override;
    // The beginning and the end are the first and the last row, whatever the offset.
    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) override;
    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID* type, ULONG maxLength, ULONG* length,
                                          void* bookmark) override;
    // This cursor falls silent unless `*clone` holds `kKeepSourceAnnouncing` on entry.
    HRESULT STDMETHODCALLTYPE Clone(DWORD flags, REFIID iid, void** clone) override;
    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                     ULONG* denominator) override;
    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) override;

    HRESULT STDMETHODCALLTYPE BeginUpdate(RowAction action) override;
    HRESULT STDMETHODCALLTYPE SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) override;
    // E_FAIL when the host refuses; the row then stays pending.
    HRESULT STDMETHODCALLTYPE Update(const DBCOLUMNID* bookmarkType, ULONG* length, void** bookmark) override;
    HRESULT STDMETHODCALLTYPE Cancel() override;
    HRESULT STDMETHODCALLTYPE Delete() override;

    // Starts before the first row for the beginning, and after the current row for any other bookmark.
    HRESULT STDMETHODCALLTYPE FindByValues(ULONG length, const void* bookmark, DWORD flags, ULONG count,
                                           const DBCOLUMNID* columns, const VARIANT* values, const SeekFlag* seekFlags,
                                           DBFETCHROWS* fetch) override;

private:
    // The row buffer is the host's view of the running request.
    friend class CQVRowBuffer;

    static constexpr int kBeforeFirst = -1;
    static constexpr int kRowsPerRead = 10;

    enum class Direction { Forward, Backward };

    // What a cursor and its clones know together.
    struct SharedState {
        int columnCount = 0;
        int rowCount = 0;  // the rows discovered so far
        VARTYPE bookmarkType = VT_ARRAY | VT_UI1;
    };

    // The host knows a row only by its bookmark; the position is our count. Both ends have an empty bookmark.
    struct Place {
        int position = kBeforeFirst;
        Bookmark bookmark;
    };

    CQVUnboundCursor(INotifyDBEvents* sink, std::shared_ptr<SharedState> shared, UnboundOwner& owner);
    ~CQVUnboundCursor() override;

    template <class Body>
    HRESULT RunHeld(Body&& body) noexcept {
        const ComPtr<IUnknown> owner = owner_.HoldOwner();
        const ComPtr<CQVUnboundCursor> self = this;
        return CatchAsResult(body);
    }

    // Events
    void Fire(DISPID event, std::span<EventArgument> arguments);
    void FireRequest(DISPID event, UnboundRequest& request, std::span<EventArgument> arguments);
    void RequestRows(UnboundRequest& request, const Bookmark& start, Direction direction);
    std::vector<Bookmark> RequestBookmarks(const Bookmark& start, int rows, Direction direction = Direction::Forward);
    Bookmark RequestPosition(const Bookmark& start, int offset);
    bool RequestWrite(DISPID event, Variant& bookmark);
    Variant BookmarkVariant(const Bookmark& bookmark) const;
    static Bookmark HostBookmark(const VARIANT& value);
    void NoteBookmarkType(VARTYPE type);

    // Reading and moving
    void FetchRows(UnboundRequest& request, bool lookAhead);
    static void Deliver(UnboundRequest& request, const CQVBindingSet& bindings, FetchWriter& writer);
    bool Search(int column, std::string_view wanted, SeekFlag match);
    int CountAhead(int known, Bookmark last);
    bool TracksCurrentRow() const { return HasSink() || superseded_; }
    void FindFirstRow();
    HRESULT MoveFrom(const Bookmark& bookmark, int offset);
    int PositionOf(const Bookmark& bookmark, int offset);
    Place Travel(const Place& from, int offset);
    Place Walk(Place place, int offset);

    // Writing
    bool AddRow();
    bool WriteRow();
    void EndUpdate();

    UnboundOwner& owner_;
    std::shared_ptr<SharedState> shared_;
    UnboundEventIds eventIds_;
    ComPtr<CQVRowBuffer> rowBuffer_;
    UnboundRequest* request_ = nullptr;  // the innermost one that is running
    std::vector<std::optional<std::string>> newValues_;
    Place current_;
    // Where the cursor's own reads leave the bookmark of their first row, and where a move that the host answers
    // leaves its bookmark. The host sees it, and may change it, while it adds or writes a row.
    Bookmark firstSlot_;
    ReadType readType_ = ReadType::AllData;
    bool superseded_ = false;
    bool fetched_ = false;
    bool bookmarkTypeSent_ = false;
    bool firingEvent_ = false;
};

}  // namespace lattix
