// The Properties verb, with a second control of this process in the designer's place.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "controls/designer_messages.h"
#include "controls/dressed_grid.h"
#include "framework/control.h"
#include "platform/headless/program_table.h"
#include "platform/headless/settings_table.h"
#include "resources/enumerations.h"
#include "support/data_table.h"

namespace lattix::test {
namespace {

// Calls the handler directly and returns its answer; the hosted object is cast to Control
// unchecked, so it must be one.
bool DoProperties(const HostedControl& control) {
    return static_cast<Control&>(*control.Object()).OnProperties(nullptr, nullptr);
}

void AddPriceColumn(const HostedControl& control) {
    control.Get("Columns").Call("Add", 0);
    control.Get("Columns", 0).Put("Caption", "Price");
    control.Get("Columns", 0).Put("DataField", "UnitPrice");
}

// Each test has a form in design mode and may install a function that runs in the designer's
// place, inside the call to DoProperties. That is why a test can act on its control while the
// designer is open.
class DesignerLauncher : public testing::Test {
protected:
    // InstallDesigner registers its program under this same directory, so the two paths must
    // change together.
    DesignerLauncher() { headless::Settings()["Quorvane.Lattix\\Version3\\InstallDir"] = "C:\\Program Files"; }
    // Both tables outlive a test. The installed function holds this fixture and often a test's
    // locals by reference, so it must not stay behind for the next test.
    ~DesignerLauncher() override {
        headless::Settings().clear();
        headless::Programs().clear();
    }

    // The designer loads the file, lets `edit` work on its control, saves and ends.
    void InstallDesigner(ControlType type, std::function<void(HostedControl&)> edit, DataMode mode = DataMode::Bound) {
        // The key is the same for each call, so installing again replaces the designer before it.
        headless::Programs()["\"C:\\Program Files\\QVGRID32.EXE\""] = [=, this](const std::string& arguments) {
            // The first character names the kind of control, the second is skipped and the rest is
            // the path: "G x" adds G to letters_ and sets path_ to "x". One letter is added for
            // each start, so letters_ also counts them.
            letters_ += arguments[0];
            path_ = arguments.substr(2);
            Form window;
            HostedControl& copy = window.Add(type, {{"DataMode", mode}});
            // Loading answers 0 on success, saving anything but 0. A failed ASSERT leaves only
            // this function, so the edit and the save are skipped but the test goes on.
            ASSERT_EQ(SendFile(copy, QVM_LoadFromGlobal, path_), 0);
            edit(copy);
            ASSERT_NE(SendFile(copy, QVM_SaveToGlobal, path_), 0);
        };
    }

    MessageBoxes boxes_;
    Form form_{{.designMode = true}};
    std::string letters_;
    std::string path_;
};

TEST_F(DesignerLauncher, TheLastSaveComesBackAndASecondVerbStartsNothing) {
    for (const ControlType type : kAllControlTypes) {
        const HostedControl& control = form_.Add(type);
        const char* member = type == ControlType::Combo ? "DataMemberList" : "DataMember";
        control.Put(member, "Orders");
        control.Get("StyleSets").Call("Add", "Old");
        // The verb is called again while the designer is open. A second start would run this
        // function anew and add a letter, and letters_ would no longer be one letter for each
        // type.
        InstallDesigner(type, [&](HostedControl& copy) {
            EXPECT_TRUE(DoProperties(control));
            copy.Get("StyleSets").Call("Remove", "Old");
            copy.Put("HeadLines", 2);
        });
        EXPECT_TRUE(DoProperties(control));
        EXPECT_EQ(control.Get("HeadLines"), 2);
        // The control held "Old" all along, so a count of 0 shows that loading replaces the
        // collection and does not merge into it.
        EXPECT_EQ(control.Get("StyleSets").Get("Count"), 0);
        EXPECT_EQ(control.Get("Columns").Get("Count"), 1);
        EXPECT_EQ(control.Get(member), "Orders");
        EXPECT_TRUE(control.Host().IsDirty());
        EXPECT_FALSE(FileExists(path_));
    }
    EXPECT_EQ(letters_, "GCD");
}

TEST_F(DesignerLauncher, ARoundTripKeepsTheLayoutAndTheRows) {
    Form running;
    const SavedControl saved = AddDressedGrid(running).Host().Save(Medium::Stream);
    const HostedControl& original = running.Load(ControlType::Grid, saved);
    const Texts layout = DescribeLayout(original);
    // Joins the cells of the row with index 1, the second one, without a separator.
    const auto secondRow = [](const Value& grid) {
        std::string texts;
        for (int column = 0; column < grid.Get("Cols").Int(); ++column) {
            texts += grid.Get("Columns", column).Call("CellText", grid.Call("AddItemBookmark", 1)).Text();
        }
        return texts;
    };
    ASSERT_EQ(secondRow(original), "2c");
    InstallDesigner(ControlType::Grid, [](HostedControl&) {});

    // The layout makes two trips: through a control in design mode whose result is then loaded
    // into a running form, and through the running grid itself. Hence the two letters below.
    const HostedControl& designed = form_.Load(ControlType::Grid, saved);
    DoProperties(designed);
    const HostedControl& reloaded = running.Load(ControlType::Grid, designed.Host().Save(Medium::Stream));
    DoProperties(original);
    user::Pump();
    EXPECT_EQ(letters_, "GG");
    for (const HostedControl* grid : {&reloaded, &original}) {
        EXPECT_EQ(DescribeLayout(*grid), layout);
        EXPECT_EQ(secondRow(*grid), "2c");
    }
}

TEST_F(DesignerLauncher, TheDesignerLearnsTheFieldsOfTheDataSource) {
    const DataTable table({{"a", "b"}}, 2);
    HostedControl& grid = form_.Add(ControlType::Grid);
    table.Bind(grid);
    // The copy is never bound to the table, so the field names it reports can only have come
    // through the file. Names count from 0, so index 1 is the second field.
    InstallDesigner(ControlType::Grid, [](HostedControl& copy) {
        EXPECT_EQ(copy.Call("MetaDataCount"), 2);
        EXPECT_EQ(copy.Call("MetaDataName", 1), "Column 1");
    });
    DoProperties(grid);
    EXPECT_EQ(letters_, "G");
    EXPECT_EQ(grid.Get("DataMode"), 0);
}

TEST_F(DesignerLauncher, ACopyThatHasACursorTurnsToAddItemAndKeepsTheFieldNames) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    AddPriceColumn(grid);
    const auto check = [](HostedControl& copy) {
        user::Pump();
        EXPECT_EQ(copy.Get("DataMode"), DataMode::AddItem);
        EXPECT_EQ(copy.Call("MetaDataMode"), DataMode::Bound);
        EXPECT_EQ(copy.Get("Columns", "Price").Get("DataField"), "UnitPrice");
    };
    // The copy starts in AddItem mode while the grid keeps its default. After loading, DataMode
    // stays AddItem and MetaDataMode tells the mode of the grid being designed.
    InstallDesigner(ControlType::Grid, check, DataMode::AddItem);
    DoProperties(grid);
    EXPECT_EQ(letters_, "G");
}

TEST_F(DesignerLauncher, EveryControlKeepsItsModeSizeAndColumns) {
    for (const ControlType type : kAllControlTypes) {
        InstallDesigner(type, [](HostedControl&) { user::Pump(); });
        for (const DataMode mode : {DataMode::Bound, DataMode::Unbound, DataMode::AddItem}) {
            const HostedControl& control = form_.Add(type, {{"DataMode", mode}});
            AddPriceColumn(control);
            const SIZE extent = control.Host().Extent();
            DoProperties(control);
            // The letters pile up over both loops and so tell which run failed: with three modes
            // to a type, five letters mean the second type in its second mode, Unbound.
            SCOPED_TRACE(letters_);
            EXPECT_EQ(control.Get("DataMode"), mode);
            // A new control has one column, as the first test shows, and AddPriceColumn adds
            // another.
            EXPECT_EQ(control.Get("Cols"), 2);
            EXPECT_EQ(control.Host().Extent(), extent);
            // An unbound column answers with a name made from its position, here 0, instead of the
            // field put into it.
            EXPECT_EQ(control.Get("Columns", "Price").Get("DataField"),
                      mode == DataMode::Unbound ? "Column 0" : "UnitPrice");
        }
    }
}

// The host goes on running while the designer is open.
TEST_F(DesignerLauncher, AFormThatIsSavedMeanwhileIsWhole) {
    const HostedControl& grid = form_.Add(ControlType::Grid, {{"DataMember", "Orders"}});
    const SavedControl before = grid.Host().Save(Medium::Stream);
    SavedControl meanwhile;
    // This save happens after the copy has loaded the file and before it writes it back.
    InstallDesigner(ControlType::Grid, [&](HostedControl&) { meanwhile = grid.Host().Save(Medium::Stream); });
    DoProperties(grid);
    EXPECT_TRUE(meanwhile.bytes == before.bytes);
    EXPECT_EQ(form_.Load(ControlType::Grid, meanwhile).Get("DataMember"), "Orders");
}

TEST_F(DesignerLauncher, TheControlMayBeRemovedMeanwhile) {
    for (const ControlType type : kAllControlTypes) {
        HostedControl& control = form_.Add(type);
        // The control is released while its own OnProperties is still running; the copy then saves
        // a file that has no control to return to, and it must be deleted all the same.
        InstallDesigner(type, [&](HostedControl&) { control.Release(); });
        EXPECT_TRUE(DoProperties(control));
        EXPECT_FALSE(FileExists(path_));
    }
}

TEST_F(DesignerLauncher, AFullDiskIsReportedAndLeavesNothingBehind) {
    const HostedControl& grid = form_.Add(ControlType::Grid);
    InstallDesigner(ControlType::Grid, [](HostedControl&) {});
    // Takes a temporary name and frees it again, relying on the verb being given the same name
    // next.
    const std::string nextFile = QVMakeTempFileName()->path;
    RemoveFile(nextFile);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The header still fits, but the first byte after it does not. The hard limit stays as it was,
    // so that the soft one can be raised again.
    const rlimit headerOnly{sizeof(QV_DESIGNER_HEADER), usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &headerOnly);
    DoProperties(grid);
    // The limit holds for the whole process, so it is lifted before the checks and the second
    // attempt.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(boxes_.Texts(), Texts{"Error saving control's properties."});
    EXPECT_FALSE(FileExists(nextFile));
    DoProperties(grid);
    // One letter for two calls: the failed save never started the designer, and it did not keep
    // the next call from doing so.
    EXPECT_EQ(letters_, "G");
}

// Unlike the running grid of the round trip, a running drop-down has nothing to design: the verb
// counts as handled and shows no message.
TEST_F(DesignerLauncher, ARunningDropDownStartsNothing) {
    Form running;
    EXPECT_TRUE(DoProperties(running.Add(ControlType::DropDown)));
    EXPECT_EQ(boxes_.Texts(), Texts{});
}

}  // namespace
}  // namespace lattix::test
