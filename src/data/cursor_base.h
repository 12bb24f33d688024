#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bookmark.h"
#include "data/binding_set.h"
#include "data/cursor.h"
#include "data/cursor_calls.h"
#include "platform/variant.h"

namespace lattix {

// What our own cursors have in common: bindings, the edit mode, the columns cursor and notifications.
//
// A notification can run host code that lets go of the cursor, so every operation that sends one holds the cursor.
class CQVCursorBase : public ComObject<ICursorScroll, ICursorUpdateARow, ICursorFind> {
public:
    virtual int GetColumnCount() const = 0;
    // Existing rows read as empty in the new column.
    virtual void AddColumn() = 0;
    // What its columns cursor describes, without a fetch for each column.
    std::vector<CursorField> Fields() const;
    // Those of the first fields, where they are not "Column 0" and so on.
    virtual const std::vector<std::string>& FieldNames() const;
    // Whether one of the fields has an empty name, told without describing them.
    bool HasNamelessField() const;
    const CQVBindingSet& Bindings() const { return bindings_; }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID iid, void** columns, ULONG* rowCount) override;
    // Always replaces the bindings, whatever the flags say.
    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                          DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) override;
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Scroll(ULONG, ULONG, DBFETCHROWS*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetColumn(const DBCOLUMNID*, DBBINDPARAMS*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEditMode(EditMode* mode) override;

protected:
    // The sink may be null. It is not counted, since it belongs to the owner of the cursor.
    explicit CQVCursorBase(INotifyDBEvents* sink) : sink_(sink) {}

    // A clone's update interface is that of the first cursor in the chain, and acts on that cursor's row.
    void MarkAsCloneOf(CQVCursorBase& source);
    IUnknown* FindInterface(REFIID iid) override;

    bool HasSink() const { return sink_ != nullptr; }
    void DropSink() { sink_ = nullptr; }

    // Announces a change that has been made already; the sink cannot refuse it.
    void NotifyEvent(NotifyReason reason, const VARIANT& argument = Variant());
    // A move is the one change that asks the sink first. It has been made, through `arrive`, when the answer is S_OK.
    HRESULT AnnounceMove(const VARIANT& target, const std::function<void()>& arrive);

    RowAction Action() const { return action_; }
    bool IsChangingRow() const { return action_ == RowAction::Edit || action_ == RowAction::Add; }
    void BeginAction(RowAction action);
    void EndAction() { action_ = RowAction::None; }

    static int ColumnIndex(const DBCOLUMNID& column) { return static_cast<int16_t>(column.number); }
    // Anything but a string is the empty text.
    static std::string TextOf(const VARIANT& value);
    // Any byte but the two ends stands for the current row.
    static std::optional<StandardBookmark> AsStandard(const Bookmark& bookmark);
    // The comparison of a search: without regard to case, on the first 255 characters of the row's text.
    static bool Matches(std::string_view rowText, std::string_view wanted, SeekFlag match);
    // A sum that stops short of overflow, so that the neighbouring positions exist too.
    static int Advanced(int position, int64_t offset);

private:
    INotifyDBEvents* sink_;
    ComPtr<CQVCursorBase> origin_;
    CQVBindingSet bindings_;
    RowAction action_ = RowAction::None;
};

}  // namespace lattix
