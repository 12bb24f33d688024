/*
 * Drives a cursor that holds its own rows through fetching, moving, editing, inserting, removing,
 * searching and saving. The fixture gives a test the rows Ant/1, Abc/2 and Cat under the ids 0, 1
 * and 2, with the cursor on row 0 and an emptied sink. Rows are compared as text, such as
 * "1:Abc|2" for the row with id 1, and announcements as the lines and phase names that the sink
 * records. An id stays with its row while its index shifts, so the expected texts show both which
 * rows exist and in what order.
 */
#include "data/row_store_cursor.h"

#include <gtest/gtest.h>

#include "data/cursor_helpers.h"
#include "framework/property_exchange.h"
#include "support/property_bag.h"

namespace lattix::test {
namespace {

class RowStoreCursor : public testing::Test {
protected:
    // Cat has no separator, so its second column stays empty. Filling the cursor is announced too,
    // so both records are emptied for a test to see only what it causes itself.
    RowStoreCursor() {
        for (const char* item : {"Ant,1", "Abc,2", "Cat"}) Add(item);
        sink_->changes.clear();
        sink_->phases.clear();
    }

    bool Add(std::string_view item, int index = CQVRowStoreCursor::kAppend) {
        return cursor_->AddItem(item, index, {.separator = ','});
    }
    // Fills a column of the edit begun with BeginUpdate; the row itself changes only with Update.
    void Set(int column, const Variant& value) { SetCursorColumn(*cursor_, OwnColumnId(column), value); }
    HRESULT Update() { return cursor_->Update(nullptr, nullptr, nullptr); }

    // Reads through a clone so that the cursor under test keeps its position. Beginning lies
    // before the first row and a fetch starts after the position, so the first row is included; at
    // most ten rows come back.
    Lines AllRows() {
        const ComPtr<ICursorScroll> clone = CloneCursor(*cursor_, CloneSource::KeepsAnnouncing);
        MoveCursor(*clone, StandardBookmark::Beginning);
        return Describe(BindColumns(*clone, 2).Next(*clone, 10), 2);
    }

    // Declared before the cursor, whose initializer takes the sink's pointer.
    ComPtr<RecordingSink> sink_ = MakeCom<RecordingSink>();
    ComPtr<CQVRowStoreCursor> cursor_ = CQVRowStoreCursor::Create(sink_.Get(), 2);
};

// From row 0 the fetch returns rows 1 and 2 and leaves the cursor on the last of them. The third
// bound column is not in the cursor and reads as empty, as does a text of a row beyond the two
// fetched.
TEST_F(RowStoreCursor, FetchesTheRowsAfterItsPosition) {
    const RowReader reader = BindColumns(*cursor_, 3, kLongTextBindLength);
    const FetchedRows rows = reader.Next(*cursor_, 10);
    EXPECT_EQ(Describe(rows, 3), (Lines{"1:Abc|2|", "2:Cat||"}));
    EXPECT_FALSE(rows.IsCut(0, 1));
    EXPECT_EQ(rows.Text(2, 1), "");
    EXPECT_EQ(CurrentRow(*cursor_), "2");
    EXPECT_EQ(reader.Next(*cursor_, 10).Count(), 0);
}

// cbMaxLen counts the terminator, so three bytes hold "Ab" and a zero. The second text starts
// three bytes after the first, which makes six bytes enough for both.
TEST_F(RowStoreCursor, CutsTextsWhereTheBufferCannotGrow) {
    const DBCOLUMNBINDING bindings[] = {{.columnId = OwnColumnId(0), .cbMaxLen = 3},
                                        {.columnId = OwnColumnId(1), .obData = sizeof(char*), .cbMaxLen = 3}};
    const char* texts[2] = {};
    char variableData[6];
    cursor_->SetBindings(2, bindings, sizeof texts, 0);
    QV_FETCH_ROWS fetch{{.cRowsRequested = 1, .pData = texts, .pVarData = variableData}};
    cursor_->GetNextRows(0, &fetch);
    EXPECT_STREQ(texts[0], "Ab");
    EXPECT_STREQ(texts[1], "2");
    EXPECT_EQ(texts[1], texts[0] + 3);
}

TEST_F(RowStoreCursor, DescribesItsColumns) {
    cursor_->AddColumn();
    const std::vector<CursorField> fields = DescribeFields(*cursor_);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_TRUE(fields[2].id == OwnColumnId(2));
    // Default names count from zero, so the third column is "Column 2".
    EXPECT_EQ(fields[2].name, "Column 2");
    EXPECT_EQ(fields[2].dataType, DWORD{VT_BSTR});
    EXPECT_EQ(fields[2].maxLength, 256);
    EXPECT_FALSE(WritesNamesToVariableData(*cursor_));

    // The engine takes an own cursor's fields without fetching them; they must be the very same.
    const std::vector<CursorField> known = cursor_->Fields();
    ASSERT_EQ(known.size(), fields.size());
    for (size_t index = 0; index < fields.size(); ++index) {
        EXPECT_TRUE(known[index].id == fields[index].id) << index;
        EXPECT_EQ(known[index].name, fields[index].name);
        EXPECT_EQ(known[index].dataType, fields[index].dataType);
        EXPECT_EQ(known[index].maxLength, fields[index].maxLength);
        EXPECT_EQ(known[index].nullable, fields[index].nullable);
    }
}

TEST_F(RowStoreCursor, OnlyAMoveCanBeRefused) {
    // End lies after the last row, so with three rows End - 1 is row 2.
    EXPECT_EQ(MoveCursor(*cursor_, StandardBookmark::End, -1), S_OK);
    EXPECT_EQ(sink_->phases, (Lines{"OKToDo", "SyncBefore", "AboutToDo", "SyncAfter", "DidEvent"}));
    EXPECT_EQ(sink_->TakeChanges(), Lines{"1/6 2"});

    // A refusal cuts the sequence short: Cancelled follows OKToDo at once, and the cursor stays on
    // row 2. An empty bookmark is still an invalid argument, not a refused move.
    sink_->answer = S_FALSE;
    sink_->phases.clear();
    EXPECT_EQ(MoveCursor(*cursor_, StandardBookmark::Current, -1), S_FALSE);
    EXPECT_EQ(sink_->phases, (Lines{"OKToDo", "Cancelled"}));
    EXPECT_EQ(MoveCursor(*cursor_, Bookmark()), E_INVALIDARG);
    EXPECT_EQ(CurrentRow(*cursor_), "2");

    // The sink still answers S_FALSE here, yet the deletion succeeds and is announced.
    EXPECT_EQ(cursor_->Delete(), S_OK);
    EXPECT_EQ(sink_->TakeChanges(), Lines{"34/1"});
}

TEST_F(RowStoreCursor, StopsAtTheFirstRowOnlyWithASink) {
    const ComPtr<ICursorScroll> clone = CloneCursor(*cursor_, CloneSource::IsSuperseded);
    // 2 - 5 is -3: the cursor with the sink is held at row 0, while the clone really stands at -3.
    MoveCursor(*cursor_, Bookmark::FromText("2"), -5);
    MoveCursor(*clone, Bookmark::FromText("2"), -5);
    EXPECT_EQ(CurrentRow(*cursor_), "0");
    EXPECT_EQ(CurrentRow(*clone), "-3");
    EXPECT_EQ(ApproximatePosition(*cursor_, Bookmark::FromText("0")).numerator, -1);
}

TEST_F(RowStoreCursor, AddsAndRemovesItems) {
    EXPECT_FALSE(Add("far", 4));
    EXPECT_FALSE(Add("far", -2));
    EXPECT_FALSE(cursor_->RemoveItem(3));
    // Bee gets the next id, 3, at index 1, which pushes Abc to index 2, where it is removed. Dog
    // is then put at the end, index 3, with id 4; the removed id 1 is not given out again.
    EXPECT_TRUE(Add("Bee", 1));
    EXPECT_TRUE(cursor_->RemoveItem(2));
    cursor_->SetNotifyDeferred(true);
    EXPECT_TRUE(Add("Dog", 3));
    EXPECT_EQ(AllRows(), (Lines{"0:Ant|1", "3:Bee|", "2:Cat|", "4:Dog|"}));
    EXPECT_EQ(cursor_->GetRowIndex(cursor_->GetRowBookmark(1)), 1);
    // Bee has the id 3, but a plain text "3" is not taken for its bookmark.
    EXPECT_EQ(cursor_->GetRowIndex(Variant("3")), -1);

    cursor_->RemoveAll();
    cursor_->RemoveAll();
    EXPECT_EQ(sink_->TakeChanges(), (Lines{"34/20", "34/1", "34/1001"}));
}

// Removing a row is no move: nobody is asked, and the cursor keeps its row unless that is the one removed.
TEST_F(RowStoreCursor, RemovesAnItemWithoutMovingFromItsRow) {
    // The tuples hold the id of the current row, the index removed and the id left current.
    // Removing the current row passes on to its successor (1 to 2), or to the row before if it was
    // the last (2 to 1).
    for (const auto& [standing, removed, left] :
         {std::tuple{"2", 0, "2"}, {"0", 2, "0"}, {"1", 1, "2"}, {"2", 2, "1"}}) {
        ComPtr<CQVRowStoreCursor> cursor = CQVRowStoreCursor::Create(sink_.Get(), 2);
        for (const char* item : {"Ant", "Abc", "Cat"}) cursor->AddItem(item);
        MoveCursor(*cursor, Bookmark::FromText(standing));
        cursor->BeginUpdate(RowAction::Edit);
        sink_->changes.clear();
        // With a sink that refuses, removal can only succeed if it does not ask.
        sink_->answer = S_FALSE;

        EXPECT_TRUE(cursor->RemoveItem(removed));
        EXPECT_EQ(CurrentRow(*cursor), left) << standing << removed;
        EXPECT_EQ(sink_->TakeChanges(), Lines{"34/1"});
        EditMode mode{};
        cursor->GetEditMode(&mode);
        EXPECT_EQ(mode == EditMode::Editing, standing != std::to_string(removed));
        // The next round's cursor shares this sink, and its MoveCursor must be allowed.
        sink_->answer = S_OK;
    }
}

TEST_F(RowStoreCursor, EditsAddsAndCancels) {
    cursor_->BeginUpdate(RowAction::Edit);
    Set(0, "Ape");
    Update();
    cursor_->BeginUpdate(RowAction::Add);
    Set(1, "4");
    Update();
    cursor_->BeginUpdate(RowAction::Edit);
    Set(1, "lost");
    cursor_->Cancel();
    // Nothing is pending any more, so this call adds no second "2/29" to the changes.
    cursor_->Cancel();

    EXPECT_EQ(AllRows(), (Lines{"0:Ape|1", "1:Abc|2", "2:Cat|", "3:|4"}));
    EXPECT_EQ(sink_->changes, (Lines{"34/31", "2/30", "38/3", "34/20", "2/30", "38/2 3", "34/31", "2/30", "2/29"}));
}

TEST_F(RowStoreCursor, AClonesUpdatesActOnItsSource) {
    const ComPtr<ICursorScroll> clone = CloneCursor(*cursor_, CloneSource::KeepsAnnouncing);
    MoveCursor(*clone, StandardBookmark::End, -1);
    // The clone stands on row 2, but the row that goes is row 0, the current row of the source.
    Query<ICursorUpdateARow>(clone)->Delete();
    EXPECT_EQ(AllRows(), (Lines{"1:Abc|2", "2:Cat|"}));
}

TEST_F(RowStoreCursor, AnAbandonedEditDoesNotLeakIntoAnotherRow) {
    cursor_->BeginUpdate(RowAction::Edit);
    Set(0, "stale");
    Add("Dog");
    // Leaves row 0 with its edit unfinished; the next edit must start from the texts of row 1, so
    // Abc stays and "stale" is gone.
    MoveCursor(*cursor_, StandardBookmark::Current, 1);
    cursor_->BeginUpdate(RowAction::Edit);
    Set(1, "9");
    Update();
    EXPECT_EQ(AllRows()[1], "1:Abc|9");
}

// Announced or not, an insertion leaves the cursor on its row and a pending edit of it pending.
TEST_F(RowStoreCursor, AnEditFollowsItsRowPastAnInsertion) {
    for (const bool deferred : {true, false}) {
        cursor_ = CQVRowStoreCursor::Create(sink_.Get(), 2);
        for (const char* item : {"Ant,1", "Abc,2", "Cat"}) Add(item);
        cursor_->BeginUpdate(RowAction::Edit);
        cursor_->SetNotifyDeferred(deferred);
        // Ant moves from index 0 to index 1 while its edit is pending, and the "9" set afterwards
        // must still reach it and not Dog.
        Add("Dog,4", 0);
        Set(1, "9");
        Update();
        EXPECT_EQ(AllRows(), (Lines{"3:Dog|4", "0:Ant|9", "1:Abc|2", "2:Cat|"})) << deferred;
    }
}

TEST_F(RowStoreCursor, ChangesNothingWithoutACurrentRow) {
    cursor_->RemoveItem(0);
    MoveCursor(*cursor_, StandardBookmark::End);  // position 2, which is also the id of a row
    cursor_->BeginUpdate(RowAction::Edit);
    Set(0, "wrong");
    sink_->changes.clear();
    // Mistaking position 2 for the id 2 would overwrite or delete Cat.
    EXPECT_EQ(Update(), E_FAIL);
    EXPECT_EQ(cursor_->Delete(), E_FAIL);
    EXPECT_EQ(sink_->changes, Lines{});
    EXPECT_EQ(AllRows(), (Lines{"1:Abc|2", "2:Cat|"}));
}

TEST_F(RowStoreCursor, FindsAfterTheStartRowWithoutRegardToCase) {
    const ComPtr<ICursorScroll> clone = CloneCursor(*cursor_, CloneSource::KeepsAnnouncing);
    // Ant is the start row itself, so it is not found. "ab" is not the whole of "Abc" either, and
    // a failed search leaves the clone where it stood, before the first row.
    EXPECT_EQ(FindText(*clone, StandardBookmark::Current, 0, "ant", SeekFlag::Equal), E_FAIL);
    EXPECT_EQ(FindText(*clone, StandardBookmark::Beginning, 0, "ab", SeekFlag::Equal), E_FAIL);
    EXPECT_EQ(CurrentRow(*clone), "-1");
    EXPECT_EQ(FindText(*clone, StandardBookmark::Beginning, 0, "ab", SeekFlag::PartialEqual), S_OK);
    EXPECT_EQ(CurrentRow(*clone), "1");
}

TEST_F(RowStoreCursor, KeepsAVeryLongRowWhole) {
    const std::string longText(100'000, 'x');
    Add(longText + ",tail", 0);
    MoveCursor(*cursor_, StandardBookmark::Current, -1);  // the cursor stayed on its row, which is the second now
    cursor_->BeginUpdate(RowAction::Edit);
    Set(1, "edited");
    Update();

    const auto bag = MakeCom<PropertyBag>();
    SaveToBag(*bag, false, [&](PropertyExchange& exchange) { cursor_->SaveRows("P.", exchange); });
    EXPECT_EQ(bag->Text("P.Row.Count"), "4");
    // The order is now the long row, Ant, Abc, Cat, so row 2 is Abc.
    EXPECT_EQ(bag->Text("P.Row(2).Col(1)"), "2");
    LoadFromBag(*bag, nullptr, [&](PropertyExchange& exchange) {
        cursor_ = CQVRowStoreCursor::Create(nullptr, 7, CQVRowStoreCursor::LoadRows("P.", exchange));
    });
    // The loaded rows decide the number of columns, not the 7 passed to Create. Their ids start
    // anew, too: the long row had the id 3 and now has 0.
    EXPECT_EQ(cursor_->GetColumnCount(), 2);
    EXPECT_TRUE(AllRows() == (Lines{"0:" + longText + "|edited", "1:Ant|1", "2:Abc|2", "3:Cat|"}));
}

TEST_F(RowStoreCursor, SavesASingleColumnUnderTheRowsName) {
    cursor_ = CQVRowStoreCursor::Create(nullptr, 1);
    Add("only");
    const auto bag = MakeCom<PropertyBag>();
    SaveToBag(*bag, true, [&](PropertyExchange& exchange) { cursor_->SaveRows("", exchange); });
    // With one column the text is written as "Row(0)", without a "Col" part.
    EXPECT_EQ(bag->written, (Lines{"Row.Count", "Col.Count", "Row(0)"}));
}

TEST_F(RowStoreCursor, SurvivesBeingReleasedByANotification) {
    // Drops the fixture's reference in the middle of RemoveItem, which must still finish its work
    // and report success.
    sink_->inEveryPhase = [&] { cursor_.Reset(); };
    EXPECT_TRUE(cursor_->RemoveItem(1));
    EXPECT_EQ(sink_->changes, Lines{"34/1"});
}

}  // namespace
}  // namespace lattix::test
