#pragma once

#include <functional>
#include <map>
#include <optional>

#include "converter/notification_point.h"
#include "converter/row_editor.h"
#include "converter/row_position.h"
#include "converter/rowset_cursor.h"
#include "platform/window.h"

namespace lattix {

// The cursor that the converter hands out. Beyond reading it edits, keeps its current row in step with the row position
// if there is one, and announces its own changes and those that the rowset tells it of.
class SourceCursor final : public RowsetCursor {
public:
    // It starts on the position's row or, failing that, on the first.
    static ComPtr<ICursor> Open(IRowset& rowset, std::optional<SharedPosition> position);

    SourceCursor(IRowset& rowset, std::optional<SharedPosition> position);

    NotificationPoint& Notifications() { return notifications_; }
    // Answers the row's bookmark, which is empty when the provider does not tell it.
    Bookmark NoteInsertion(HROW row);
    // For a row that this cursor has added and announced.
    void SettleAfterInsertion(const Bookmark& row);

private:
    class Listener;

    // Calls back from the message loop.
    class Reminder final : public Window {
    public:
        explicit Reminder(std::function<void()> handler) : handler_(std::move(handler)) {}
        void Set();

    private:
        LRESULT HandleMessage(const Message& message) override;

        std::function<void()> handler_;
    };

    ~SourceCursor() override;

    IUnknown* FindInterface(REFIID iid) override;
    HRESULT GoTo(Bookmark place) override;
    bool TakePositionTo(const Bookmark& place);
    void StandOn(const Bookmark& place);
    Bookmark PlaceOf(const SharedPosition::Reading& reading) const;
    void Start();

    // The reactions to the provider and to the row position. Those that answer can refuse.
    bool OnPositionChange(DBREASON reason, DBEVENTPHASE phase);
    bool FollowPosition();
    bool OnRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase);
    bool OnValuesChange(HROW row, DBREASON reason, DBEVENTPHASE phase);
    void OnDeletion(std::span<const HROW> rows, DBEVENTPHASE phase);
    void OnInsertion(std::span<const HROW> rows);
    void Reload();
    void ReportRenumbering();

    std::optional<SharedPosition> position_;
    NotificationPoint notifications_{*this};
    RowEditor editor_{*this};
    bool leaving_ = false;  // the position is announcing a move of ours
    std::map<HROW, Departure> departures_;
    Reminder reminder_;
    ComPtr<Listener> listener_;
    Subscription toRowset_;
    Subscription toPosition_;
};

}  // namespace lattix
