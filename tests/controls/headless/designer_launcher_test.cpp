// The Properties verb, with a second control of this process in the designer's place.
#include <gtest/gtest.h>

#include "controls/designer_messages.h"
#include "controls/dressed_grid.h"
#include "framework/control.h"
#include "platform/headless/program_table.h"
#include "platform/headless/settings_table.h"
#include "support/data_table.h"

namespace lattix::test {
namespace {

bool DoProperties(const HostedControl& control) {
    return static_cast<Control&>(*control.Object()).OnProperties(nullptr, nullptr);
}

class DesignerLauncher : public testing::Test {
protected:
    DesignerLauncher() { headless::Settings()["Quorvane.Lattix\\Version3\\InstallDir"] = "C:\\Program Files"; }
    ~DesignerLauncher() override {
        headless::Settings().clear();
        headless::Programs().clear();
    }

    // The designer loads the file, lets `edit` work on its control, saves and ends.
    void InstallDesigner(ControlType type, std::function<void(HostedControl&)> edit) {
        headless::Programs()["\"C:\\Program Files\\QVGRID32.EXE\""] = [=, this](const std::string& arguments) {
            letters_ += arguments[0];
            path_ = arguments.substr(2);
            Form window;
            HostedControl& copy = window.Add(type);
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
        InstallDesigner(type, [&](HostedControl& copy) {
            EXPECT_TRUE(DoProperties(control));
            copy.Get("StyleSets").Call("Remove", "Old");
            copy.Put("HeadLines", 2);
        });
        EXPECT_TRUE(DoProperties(control));
        EXPECT_EQ(control.Get("HeadLines"), 2);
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
    const auto secondRow = [](const Value& grid) {
        std::string texts;
        for (int column = 0; column < grid.Get("Cols").Int(); ++column) {
            texts += grid.Get("Columns", column).Call("CellText", grid.Call("AddItemBookmark", 1)).Text();
        }
        return texts;
    };
    ASSERT_EQ(secondRow(original), "2c");
    InstallDesigner(ControlType::Grid, [](HostedControl&) {});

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
    InstallDesigner(ControlType::Grid, [](HostedControl& copy) {
        EXPECT_EQ(copy.Call("MetaDataCount"), 2);
        EXPECT_EQ(copy.Call("MetaDataName", 1), "Column 1");
    });
    DoProperties(grid);
    EXPECT_EQ(letters_, "G");
    EXPECT_EQ(grid.Get("DataMode"), 0);
}

TEST_F(DesignerLauncher, ARunningDropDownStartsNothing) {
    Form running;
    EXPECT_TRUE(DoProperties(running.Add(ControlType::DropDown)));
    EXPECT_EQ(boxes_.Texts(), Texts{});
}

}  // namespace
}  // namespace lattix::test
