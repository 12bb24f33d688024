/*
 * Plays the layout designer's part by sending its registered messages to controls. A save puts the
 * layout into global memory or a file, and a load in another control takes it from there, given
 * the memory, a file number or a header with the path. The two answer differently: a save returns
 * something other than 0 when it works, while a load returns 0 for success and otherwise a code
 * for what went wrong.
 */
#include "controls/designer_messages.h"

#include <gtest/gtest.h>

#include "controls/dressed_grid.h"
#include "platform/compound_file.h"
#include "platform/global_memory.h"
#include "platform/programs.h"
#include "resources/enumerations.h"

namespace lattix::test {
namespace {

// A test has its own temporary file, made before its body runs. The destructor removes it even
// when a failed ASSERT leaves the body early.
class DesignerMessages : public testing::Test {
protected:
    ~DesignerMessages() override { RemoveFile(file_.path); }

    Form form_;
    TemporaryFile file_ = QVMakeTempFileName().value();
};

TEST_F(DesignerMessages, MemoryCarriesEveryProperty) {
    const HostedControl& original = AddDressedGrid(form_);
    const HostedControl& copy = form_.Add(ControlType::Grid);
    // With 0 as its word parameter the save returns the memory itself, which is handed on as the
    // record of the load.
    const auto* memory = FromLParam<void>(SendLink(original, QVM_SaveToGlobal, 0, nullptr));
    ASSERT_EQ(SendLink(copy, QVM_LoadFromGlobal, 0, memory), 0);
    EXPECT_EQ(DescribeLayout(copy), DescribeLayout(original));
    // The description says nothing of rows, so their number is checked apart.
    EXPECT_EQ(copy.Get("Rows"), 3);
}

TEST_F(DesignerMessages, AFileIsEmptiedByItsLoadAndBothMarkTheWindow) {
    for (const ControlType type : kAllControlTypes) {
        const HostedControl& original = form_.Add(type, {{"HeadLines", 3}});
        original.Get("HeadFont").Put("Italic", true);
        // Asked for a file and given no header, the save returns the number of a temporary file.
        // The same number yields its path below and tells the load what to read.
        const auto number = static_cast<UINT>(SendLink(original, QVM_SaveToGlobal, 1, nullptr));
        const std::string path = QVMakeTempFileName(number)->path;
        EXPECT_TRUE(desktop::TakeWindowMark(form_.Window(), "QVUpdated"));

        const HostedControl& copy = form_.Add(type);
        EXPECT_EQ(SendLink(copy, QVM_LoadFromGlobal, number, nullptr), 0);
        EXPECT_EQ(copy.Get("HeadLines"), 3);
        EXPECT_EQ(copy.Get("HeadFont").Get("Italic"), true);
        EXPECT_EQ(desktop::FindMarkedWindow("QVFileSuffix", number), form_.Window());
        // The load empties the file but leaves it in place, as the successful removal on the next
        // line shows.
        EXPECT_TRUE(ReadWholeFile(path).bytes.empty());
        EXPECT_TRUE(RemoveFile(path));
    }
}

TEST_F(DesignerMessages, ABoundCopyShowsNewColumnsAlthoughItHasNoSource) {
    const HostedControl& copy = form_.Add(ControlType::Grid);
    for (const int index : {0, 1}) copy.Get("Columns").Call("Add", index);
    // The new columns are given the chance to be laid out before a point in their heading is
    // tested.
    user::Pump();
    EXPECT_EQ(copy.Call("WhereIs", 40, 8), WhereIs::ColumnHeading);
}

TEST_F(DesignerMessages, WhatCannotBeLoadedAnswersItsCodeAndChangesNothing) {
    const HostedControl& grid = form_.Add(ControlType::Grid, {{"Caption", "Saved"}});
    ASSERT_NE(SendFile(grid, QVM_SaveToGlobal, file_.path), 0);
    const std::vector<uint8_t> whole = ReadWholeFile(file_.path).bytes;
    // The caption is changed after the save, so a load that failed halfway and had already applied
    // something would show "Saved" again.
    grid.Put("Caption", "Kept");

    // This wraps the data in a well-formed transfer file, so that the cases using it get past the
    // checks of the file and fail on what it holds.
    const auto holding = [](std::vector<uint8_t> data) { return TransferFile{.data = std::move(data)}.Bytes(); };
    // An empty file, one cut after 100 bytes and one short of a single byte are all answered with
    // 2. A complete file without data gives 4, three bytes that form no compound file give 6, and
    // a compound file whose contents are no layout gives 7.
    const std::pair<std::vector<uint8_t>, int> cases[] = {{{}, 2},
                                                          {{whole.begin(), whole.begin() + 100}, 2},
                                                          {{whole.begin(), whole.end() - 1}, 2},
                                                          {holding({}), 4},
                                                          {holding({1, 2, 3}), 6},
                                                          {holding(PackCompoundFile({{"Contents", {9, 'c'}}})), 7}};
    for (const auto& [bytes, code] : cases) {
        ASSERT_EQ(WriteWholeFile(file_.path, bytes), 0u);
        EXPECT_EQ(SendFile(grid, QVM_LoadFromGlobal, file_.path), code);
    }
    EXPECT_EQ(SendFile(grid, QVM_LoadFromGlobal, file_.path + "x"), 1);
    EXPECT_EQ(SendLink(grid, QVM_LoadFromGlobal, 0, nullptr), 3);
    // A save that cannot write its file reports this with 0.
    EXPECT_EQ(SendFile(grid, QVM_SaveToGlobal, file_.path + "/no folder"), 0);
    EXPECT_EQ(grid.Get("Caption"), "Kept");
}

TEST_F(DesignerMessages, TheContainersOwnPropertiesTravelInTheHeader) {
    Form designer({.designMode = true});
    const HostedControl& designed = designer.Add(ControlType::Grid);
    const Value extended(ComPtr<IDispatch>(designed.Host().Extended()));
    extended.Put("Align", int16_t{3});
    ASSERT_NE(SendFile(designed, QVM_SaveToGlobal, file_.path), 0);

    const HostedControl& copy = form_.Add(ControlType::Grid);
    // The header is kept in a variable here because the load writes into it: the control's name
    // and the packed properties are read from it afterwards.
    auto header = QV_DESIGNER_HEADER::For(file_.path);
    ASSERT_EQ(SendLink(copy, QVM_LoadFromGlobal, 1, &header), 0);
    EXPECT_STREQ(header.controlName, "Grid1");
    EXPECT_EQ(header.specialProps, 0b001'011'11'1111);

    QV_SPECIAL_PROPS special{.visible = 2, .enabled = 1, .borderStyle = 8, .align = 9};
    EXPECT_EQ(SendLink(copy, QVM_SetSpecialProps, 0, &special), 1);
    EXPECT_EQ(SendLink(copy, QVM_GetSpecialProps, 0, &special), 1);
    // The values do not come back as they were sent: 8 becomes 0 and 9 becomes 1, which fits
    // keeping the three lowest bits. An enabled of 1 is read as -1, the VARIANT_TRUE of
    // automation, and a visible of 2 as 0.
    EXPECT_EQ((std::vector{special.visible, special.enabled, special.borderStyle, special.align}),
              (std::vector<int16_t>{0, -1, 0, 1}));
    EXPECT_EQ(SendLink(copy, QVM_GetSpecialProps, 0, nullptr), 0);

    // Now the way is reversed: the properties set by message go through the file into the
    // container of the designed grid.
    ASSERT_NE(SendFile(copy, QVM_SaveToGlobal, file_.path), 0);
    ASSERT_EQ(SendFile(designed, QVM_LoadFromGlobal, file_.path), 0);
    EXPECT_EQ(extended.Get("Align"), 1);
    EXPECT_FALSE(extended.Get("Visible").Bool());
    EXPECT_EQ(extended.Get("BorderStyle"), 0);
}

}  // namespace
}  // namespace lattix::test
