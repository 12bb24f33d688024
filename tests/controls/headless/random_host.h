// A host that does anything at all to two grids, a combo and a drop-down, also from inside their events. Between its
// steps it checks what holds of each control whatever was done (random_host_checks.h); the sanitizers judge the rest.
// The same seed always does the same.
#pragma once

#include <array>
#include <list>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "controls/headless/random_host_checks.h"
#include "framework/dispatch_table.h"
#include "output/export_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {

class RandomHost {
public:
    // With `trace`, each action is written to the standard error before it is done.
    RandomHost(unsigned seed, bool trace);
    ~RandomHost();

    void Step();
    // The first invariant that a control breaks after the last step, and what was seen; nothing when all hold.
    std::optional<std::string> BrokenInvariant();

private:
    // An update that the control reported, with what it was to write.
    struct Update {
        WrittenRow row;
        int actsBefore = 0;   // the host's actions before it began
        bool adding = false;  // of a new row
        bool finished = false;
    };

    struct Seat {
        ControlType type;
        RECT place;
        HostedControl* control = nullptr;
        const DataTable* unbound = nullptr;  // that answers the control's Unbound events
        const DataTable* bound = nullptr;    // that the site offers
        // The bound table while an unbound control is served by it too, whose writes it announces to nobody: the
        // control then knows not what that one wrote, also once it is gone, until it reads all rows again.
        const DataTable* writtenUnannounced = nullptr;
        std::optional<Update> update;          // of this step
        std::optional<std::string> textPutAt;  // the current row when the host last put a cell's text
        bool rowsPut = false;                  // the host has put Rows, which an unbound control takes as its count
        CheckedBefore checked;
        int loading = 0;                       // RowLoaded events of the control that are running
        std::vector<std::string> loadingRows;  // the keys of the rows that those events hand out, the last innermost
        std::set<std::string> textPutWhileLoading;  // rows that show a text that the host put as they were loaded

        bool IsTaken() const { return control && control->Type() != VT_EMPTY; }
    };

    int Below(int limit) { return static_cast<int>(random_() % limit); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    template <class Range>
    auto AnyOf(const Range& range) {
        return *std::next(std::begin(range), Below(static_cast<int>(std::size(range))));
    }
    void Trace(const std::string& action) const;

    void Fill(Seat& seat);
    SavedControl DesignControl(ControlType type, DataMode mode);
    void HandleEvent(Seat& seat, const FiredEvent& event);
    void Witness(Seat& seat, const FiredEvent& event);
    std::optional<std::vector<Value>> KnownRows(const Seat& seat) const;
    std::set<std::string> RemovedRows(const Seat& seat) const;
    std::pair<std::string, std::map<std::string, std::string>> KnownContents(const Seat& seat) const;
    bool IsSelection(const AutomationObject& object) const;
    bool CanBeChecked(const Seat& seat) const;
    void TraceState(const Seat& seat) const;
    void NoteTextPut();
    void NoteComboTexts();
    void NoteRelinked(const Value& column);
    void NoteRenamed(const Value& column);
    void NoteLayoutLoaded(const Value& control);
    void NoteRowsPut(const IDispatch* control);

    void Act(Seat& seat);
    void CallMember(const Value& object);
    Value Argument(std::string_view name, const ValueType& type);
    int Number(std::string_view name);
    std::string Text(std::string_view name);
    void Remember(const Value& value);

    void PressKey(const Seat& seat);
    void UseMouse(const Seat& seat);
    void ActAsContainer(Seat& seat);
    void ChangeTable();

    std::mt19937 random_;
    const bool trace_;
    const int meddling_;  // a handler acts in one of this many events
    int depth_ = 0;
    int actionsLeft_ = 0;  // of this step, so that handlers cannot keep each other busy for ever
    int steps_ = 0;
    int acts_ = 0;  // what the host has done so far, its answers in events included
    bool checking_ = false;
    bool designing_ = false;        // a control is being designed, not yet run
    bool rowsPutInDesign_ = false;  // the host put Rows into the control being designed

    ExportFolder files_;
    MessageBoxes boxes_;
    std::list<DataTable> tables_;
    // Tables whose rows an unbound control can no longer know: changed by others, or read while its events were
    // frozen or meddled with.
    std::set<const DataTable*> changedBehind_;
    // Tables whose calls have failed since the controls bound to them last read all their rows.
    std::set<const DataTable*> failedSince_;
    std::set<std::string> selectedByHost_;  // the keys of what the host gave a SelBookmarks to add
    Form form_;
    std::array<Seat, 4> seats_;
    std::vector<Value> objects_;                  // they may outlive their controls
    std::map<const IDispatch*, Value> relinked_;  // the columns whose DropDownHwnd the host has put, kept alive
    std::map<const IDispatch*, Value> renamed_;   // and those whose DataField it or a layout file has put
    std::vector<Value> values_;
};

}  // namespace lattix::test
