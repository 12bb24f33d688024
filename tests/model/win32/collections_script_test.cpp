// The layout's collections as a script uses them.
#include "controls/dressed_grid.h"
#include "support/grid_fixture.h"
#include "support/win32/script.h"

namespace lattix::test {
namespace {

class CollectionsScriptTest : public GridTest {
protected:
    // Every call runs in a new script, so Result starts empty and nothing carries over from an
    // earlier call. The statements leave their answer in Result, which is read after they have
    // run.
    Value ResultOf(const std::string& statements) {
        Script script({{"Grid", grid_}});
        script.Run("Dim Result\n" + statements);
        return script.Evaluate("Result");
    }

    HostedControl& grid_ = AddDressedGrid(form_);
};

TEST_F(CollectionsScriptTest, ForEachWalksInStorageOrder) {
    // Joins one property of all items in the order of the enumeration, so a skipped, repeated or
    // misplaced item changes the text.
    const auto walk = [this](const std::string& collection, const std::string& property) {
        return ResultOf("For Each item In " + collection + "\n Result = Result & item." + property + "\n Next");
    };
    EXPECT_EQ(walk("Grid.Groups", "Caption"), "ABC");
    EXPECT_EQ(walk("Grid.Groups(2).Columns", "Caption"), "C0C1C2C3");
    EXPECT_EQ(walk("Grid.Columns", "Caption"), "A0A1A2A3B0B1B2B3C0C1C2C3");
    EXPECT_EQ(walk("Grid.StyleSets", "Name"), "LoudPlain");
}

TEST_F(CollectionsScriptTest, ItemIsTheDefaultMemberAndTakesVariables) {
    // The script never writes Item, and it passes variables instead of literals, in another case
    // than the real names. The answer is "Key" from the second column of group B, "A1" from the
    // second column of the grid, 255 from style set 1, which is Plain, and -1, which is CInt(True)
    // for the bold font.
    EXPECT_EQ(ResultOf(R"(Set groups = Grid.Groups : Set columns = Grid.Columns : Set styles = Grid.StyleSets
                          caption = "b" : number = 1 : name = "plain" : color = 255
                          Set members = groups(caption).Columns
                          styles(name).ForeColor = color
                          Set styles(name).Font = Grid.HeadFont
                          Result = members(number).Name & columns(number).Caption & styles(number).ForeColor & _
                                   CInt(styles(name).Font.Bold))"),
              "KeyA1255-1");
}

}  // namespace
}  // namespace lattix::test
