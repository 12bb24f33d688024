// The layout's objects in the hands of a host that keeps them too long, or pulls the layout away from under a call.
#include <functional>

#include "controls/dressed_grid.h"
#include "framework/automation.h"
#include "model/columns.h"
#include "model/group_columns.h"
#include "model/style_sets.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using LayoutLifetimeTest = GridTest;

// Errors are as good as answers here: the sanitizers judge.
void UseEveryMember(const Value& object, const DispatchTable& table) {
    // Each member is tried as a method with and without an argument, as a property and as an
    // indexed property, whatever kind it really is. The wrong ways just give errors, which ErrorOf
    // swallows. "Loud" is there because it names a style set of the dressed grid.
    for (const Member& member : table.Members()) {
        ErrorOf([&] { object.Call(member.name); });
        for (const Value& argument : {Value(0), Value(1), Value(3), Value("Loud")}) {
            ErrorOf([&] { object.Call(member.name, argument); });
            ErrorOf([&] { object.Put(member.name, argument); });
            ErrorOf([&] { object.Put(member.name, 0, argument); });
        }
    }
}

TEST_F(LayoutLifetimeTest, EveryMemberIsHarmlessAfterTheGroupOrTheControlHasGone) {
    for (const bool controlGone : {false, true}) {
        HostedControl& grid = AddDressedGrid(form_);
        // The objects are fetched while the layout is whole, so each Value holds its object across
        // the removal. Clones are included because they belong to no collection.
        const std::pair<Value, const DispatchTable&> kept[] = {
            {grid.Get("Columns", "B1"), CQVColumn::Members()},
            {grid.Get("Groups", "B"), CQVGroup::Members()},
            {grid.Get("Groups", "B").Get("Columns"), CQVGroupColumns::Members()},
            {grid.Get("StyleSets", "Loud"), CQVStyleSet::Members()},
            {grid.Get("StyleSets", "Loud").Call("Clone"), CQVStyleSet::Members()},
            {grid.Get("StyleSets").Call("Clone"), CQVStyleSets::Members()},
            {grid.Get("StyleSets"), CQVStyleSets::Members()},
            {grid.Get("Columns"), CQVColumns::Members()},
            {grid.Get("Groups"), CQVGroups::Members()},
        };
        // The cast gives both arms of the conditional the type void. Removing group B also takes
        // away its column B1, which is the first object kept.
        controlGone ? grid.Release() : void(grid.Get("Groups").Call("Remove", "B"));
        // When only the group has gone, the grid still lives and these calls really change it,
        // Remove and RemoveAll included. Later objects in the list therefore meet whatever the
        // earlier ones left behind.
        for (const auto& [object, table] : kept) UseEveryMember(object, table);
        // A column outside a layout answers an empty text, and a group outside one answers
        // position -1, rather than an old value.
        EXPECT_EQ(kept[0].first.Get("Text"), "");
        EXPECT_EQ(kept[1].first.Get("Position"), -1);
    }
}

TEST_F(LayoutLifetimeTest, AHandlerMayPullTheLayoutAwayWhileItChanges) {
    using Change = std::function<void(const Value& columns, const Value& groups)>;
    // The list serves twice: as the change under test, and as what a handler does in the middle of
    // that change.
    const Change changes[] = {
        [](const Value& columns, const Value&) { columns.Call("Add", 1); },
        [](const Value& columns, const Value&) { columns.Call("Remove", 0); },
        [](const Value& columns, const Value&) { columns.Call("RemoveAll"); },
        [](const Value&, const Value& groups) { groups.Call("Add", 0); },
        [](const Value&, const Value& groups) { groups.Call("Remove", 0); },
        [](const Value&, const Value& groups) { groups.Call("RemoveAll"); },
    };
    // One past the last index stands for releasing the control, hence the <= in the loop below.
    // With six changes, answers 0 to 5 pick a change and 6 releases, which makes 2 * 6 * 7 = 84
    // runs.
    const size_t releaseControl = std::size(changes);
    for (const bool grouped : {false, true}) {
        for (const Change& change : changes) {
            for (size_t answer = 0; answer <= releaseControl; ++answer) {
                // A new form for each run, since the handler may have released the control or
                // emptied its layout.
                Form form;
                HostedControl& grid = AddFilledGrid(form, 2, 7);
                const Value columns = grid.Get("Columns");
                const Value groups = grid.Get("Groups");
                columns.Item(0).Put("Visible", false);
                grid.Put("LeftCol", 2);
                if (grouped) groups.Call("Add", 0);

                bool answered = false;
                for (const char* event : {"RowLoaded", "Scroll", "ScrollAfter", "RowColChange"}) {
                    grid.On(event, [&](auto&) {
                        // Only the first event is answered. The flag is set before the answer
                        // runs, so events that the answer itself fires return at once instead of
                        // nesting further.
                        if (std::exchange(answered, true)) return;
                        ErrorOf([&] { answer == releaseControl ? grid.Release() : changes[answer](columns, groups); });
                    });
                }
                // The outer change must report success even if the handler has removed what it was
                // working on. An error of the handler's own change is swallowed and does not count
                // here.
                EXPECT_EQ(ErrorOf([&] { change(columns, groups); }), 0);
                // If the change fired no event, the handler is still armed; this keeps it from
                // altering the layout during the check below.
                answered = true;
                for (int index = 0; index < columns.Get("Count").Int(); ++index) {
                    EXPECT_GE(columns.Item(index).Get("Position").Int(), 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace lattix::test
