// A host that does anything at all to two grids, a combo and a drop-down, also from inside their events. It checks no
// result: the sanitizers are the judge. The same seed always does the same.
#pragma once

#include <array>
#include <list>
#include <random>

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

private:
    struct Seat {
        ControlType type;
        RECT place;
        HostedControl* control = nullptr;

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
    void HandleEvent(const FiredEvent& event);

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

    ExportFolder files_;
    MessageBoxes boxes_;
    std::list<DataTable> tables_;
    Form form_;
    std::array<Seat, 4> seats_;
    std::vector<Value> objects_;  // they may outlive their controls
    std::vector<Value> values_;
};

}  // namespace lattix::test
