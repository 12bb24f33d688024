#include <filesystem>

#include "companions/win32/ole_db_table.h"
#include "framework/win32/registry.h"
#include "support/grid_fixture.h"
#include "support/win32/library_file.h"

namespace lattix::test {
namespace {

using enum OleDbTable::Field;

std::string ItemName(int row) {
    return "Item " + std::to_string(row);
}

class Converter : public GridTest {
protected:
    ~Converter() override { Close(); }

    void Open(int rows, const RowsetOptions& options = {}) {
        Close();
        table_ = MakeCom<OleDbTable>(rows, options);
        source_ = table_->MakeSource();
    }

    // Whatever a test has done, all that was borrowed from the provider comes back.
    void Close() {
        for (HostedControl* grid : std::exchange(grids_, {})) grid->Release();
        source_.Reset();
        if (!table_) return;
        EXPECT_EQ(table_->HeldRows(), 0);
        EXPECT_EQ(table_->Accessors(), 0);
        EXPECT_FALSE(table_->HasListeners());
    }

    HostedControl& Bind() {
        HostedControl& grid = form_.Add(ControlType::Grid, {{"AllowAddNew", true}, {"AllowDelete", true}});
        const int top = 200 * static_cast<int>(grids_.size());
        grids_.push_back(&grid);
        grid.Host().Place({0, top, 600, top + 200});
        grid.Set("DataSource", source_);
        user::Pump();
        grid.Events().Clear();
        return grid;
    }

    ComPtr<IRowPosition> Position() const {
        ComPtr<IUnknown> member;
        source_->getDataMember(nullptr, IID_IRowPosition, member.Put());
        return Query<IRowPosition>(member);
    }

    // Between two calls nobody else holds a row.
    bool PositionIsOn(int row) const { return table_->IsHeld(row) && table_->HeldRows() == 1; }

    // As another consumer does it. False when the move is refused.
    bool MovePosition(int row) const {
        if (Position()->ClearRowPosition() != S_OK) return false;
        HROW* handles = nullptr;
        DBCOUNTITEM count = 0;
        table_->RestartPosition(DB_NULL_HCHAPTER);
        table_->GetNextRows(DB_NULL_HCHAPTER, row, 1, &count, &handles);
        Position()->SetRowPosition(DB_NULL_HCHAPTER, *handles, DBPOSITION_OK);
        table_->ReleaseRows(count, handles, nullptr, nullptr, nullptr);
        CoTaskMemFree(handles);
        user::Pump();
        return true;
    }

    static Value ColumnOf(const HostedControl& grid, int field) { return grid.Get("Columns").Item(field); }
    static std::string Current(const HostedControl& grid, int field = kName) {
        return ColumnOf(grid, field).Get("Text").Text();
    }
    Value Stored(int row, OleDbTable::Field field) const { return table_->ValueAt(row, field); }

    void ExpectShowsTable(const HostedControl& grid, int firstRow, int currentRow) const {
        EXPECT_EQ(grid.Get("Rows"), table_->RowCount());
        for (int slot = 0; slot < std::min(table_->RowCount() - firstRow, 5); ++slot) {
            EXPECT_EQ(TextInSlot(grid, slot), Stored(firstRow + slot, kName).Text()) << "slot " << slot;
        }
        EXPECT_EQ(grid.Get("Row"), currentRow - firstRow);
        EXPECT_EQ(Current(grid), Stored(currentRow, kName).Text());
    }

    ComPtr<OleDbTable> table_;
    ComPtr<IDataSource> source_;

private:
    std::vector<HostedControl*> grids_;
};

class AnyRowset : public Converter, public testing::WithParamInterface<RowsetOptions> {};

INSTANTIATE_TEST_SUITE_P(Converter, AnyRowset,
                         testing::Values(RowsetOptions{},
                                         RowsetOptions{.deferred = true, .position = PositionKind::Strict},
                                         RowsetOptions{.kind = RowsetKind::Locate, .position = PositionKind::None},
                                         RowsetOptions{.kind = RowsetKind::Sequential}));

class AnyPosition : public Converter, public testing::WithParamInterface<PositionKind> {};

INSTANTIATE_TEST_SUITE_P(Converter, AnyPosition, testing::Values(PositionKind::System, PositionKind::Strict));

TEST_F(Converter, BuildsTheColumnsAndShowsEachKindOfValue) {
    Open(30);
    const std::string note(2000, 'n');
    table_->Change(1, kNote, note);
    HostedControl& grid = Bind();
    const auto row = [&](const char* property) {
        Texts values;
        for (int field = 0; field < kFieldCount; ++field) values.push_back(ColumnOf(grid, field).Get(property).Text());
        return values;
    };
    EXPECT_EQ(grid.Get("Cols"), 6);
    EXPECT_EQ(row("Caption"), (Texts{"Name", "Count", "Shipped", "Paid", "Price", "Note"}));
    EXPECT_EQ(row("DataType"), (Texts{"8", "3", "7", "11", "6", "8"}));
    EXPECT_EQ(ColumnOf(grid, kName).Get("FieldLen"), 20);
    EXPECT_EQ(ColumnOf(grid, kPrice).Get("NumberFormat"), "CURRENCY");
    EXPECT_EQ(row("Text"), (Texts{"Item 0", "0", Stored(0, kShipped).Text(), "-1", Value(0.5).Text(), ""}));
    grid.Call("MoveNext");
    EXPECT_EQ(row("Text"), (Texts{"Item 1", "1", Stored(1, kShipped).Text(), "0", Value(1.5).Text(), note}));
}

TEST_P(AnyRowset, MovesAndScrolls) {
    Open(300, GetParam());
    HostedControl& grid = Bind();
    ExpectShowsTable(grid, 0, 0);
    grid.Call("MoveRecords", 170);
    const Value bookmark = grid.Get("Bookmark");
    EXPECT_EQ(Current(grid), ItemName(170));
    grid.Call("MoveLast");
    EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), ItemName(299));
    grid.Call("MoveFirst");
    grid.Call("Scroll", 0, 100);
    user::Scroll(VerticalBarOf(grid), SB_LINEUP);
    EXPECT_EQ(TextInSlot(grid, 0), ItemName(99));
    grid.Put("Bookmark", bookmark);
    EXPECT_EQ(TextInSlot(grid, grid.Get("Row").Int()), ItemName(170));
    EXPECT_TRUE(GetParam().position == PositionKind::None ? table_->HeldRows() == 0 : PositionIsOn(170));
}

TEST_P(AnyRowset, EditsAddsAndDeletes) {
    Open(4, GetParam());
    HostedControl& grid = Bind();
    ColumnOf(grid, kCount).Put("Text", "42");
    ColumnOf(grid, kShipped).Put("Text", Stored(3, kShipped).Text());
    ColumnOf(grid, kPaid).Put("Text", "0");
    ColumnOf(grid, kPrice).Put("Text", "");
    grid.Call("MoveNext");
    EXPECT_EQ(Stored(0, kCount), 42);
    EXPECT_EQ(Stored(0, kShipped).Text(), Stored(3, kShipped).Text());
    EXPECT_EQ(Stored(0, kPaid), false);
    EXPECT_EQ(Stored(0, kPrice).Type(), VT_NULL);

    user::Click(CellSpot(grid, 4, kName));
    user::Type("New");
    user::Press(VK_UP);
    ASSERT_EQ(table_->RowCount(), 5);
    EXPECT_EQ(Stored(4, kName), "New");
    ExpectShowsTable(grid, 0, 3);

    for (const int slot : {1, 2}) grid.Get("SelBookmarks").Call("Add", grid.Call("RowBookmark", slot));
    grid.Call("DeleteSelected");
    ASSERT_EQ(table_->RowCount(), 3);
    EXPECT_EQ(Stored(1, kName), ItemName(3));
    user::Click(CellSpot(grid, 2, kName));
    ExpectShowsTable(grid, 0, 2);
    EXPECT_EQ(boxes_.Shown().size(), 1U);
}

// Its slot, its bookmark and an edit all stay with the row, whose cells are empty.
TEST_P(AnyRowset, ARowThatCannotBeReadKeepsItsPlace) {
    Open(30, GetParam());
    table_->unreadable = {table_->HandleAt(3)};
    HostedControl& grid = Bind();
    const Value name = ColumnOf(grid, kName);
    for (const int slot : {2, 3, 4}) EXPECT_EQ(TextInSlot(grid, slot), slot == 3 ? "" : ItemName(slot)) << slot;
    const int id = static_cast<int>(table_->HandleAt(3));
    const Value ownBookmark = Variant::Bytes({reinterpret_cast<const uint8_t*>(&id), sizeof id});
    if (GetParam().kind != RowsetKind::Sequential) {
        EXPECT_EQ(name.Call("CellText", ownBookmark), "");
    }
    EXPECT_EQ(name.Call("CellText", grid.Call("RowBookmark", 3)), "");
    EXPECT_EQ(name.Call("CellText", grid.Call("RowBookmark", 4)), ItemName(4));

    grid.Put("Row", 3);
    name.Put("Text", "Mended");
    grid.Call("Update");
    EXPECT_EQ(Stored(3, kName), "Mended");
    EXPECT_EQ(Stored(4, kName), ItemName(4));
}

TEST_P(AnyRowset, TheFirstRowOfAnEmptyTableCanBeAddedAndEdited) {
    Open(0, GetParam());
    HostedControl& grid = Bind();
    grid.Call("AddNew");
    for (const char* name : {"First", "Changed"}) {
        ColumnOf(grid, kName).Put("Text", name);
        grid.Call("Update");
        ASSERT_EQ(table_->RowCount(), 1);
        EXPECT_EQ(Stored(0, kName), name);
        ExpectShowsTable(grid, 0, 0);
    }
}

// After a new row is written the grid stands where the source stands, which past the last row has no row to go back
// to, wherever the source puts the new row.
TEST_P(AnyRowset, ANewRowWrittenLeavesTheGridWhereTheSourceStands) {
    enum class Way { Update, AddNew };
    for (const Way way : {Way::Update, Way::AddNew}) {
        for (const std::optional<int> place : {std::optional<int>(), std::optional<int>(10)}) {
            if (place && GetParam().kind == RowsetKind::Sequential) continue;
            const std::string trace = std::to_string(static_cast<int>(way)) + " " + std::to_string(place.value_or(30));
            Open(30, GetParam());
            table_->insertAt = place;
            HostedControl& grid = Bind();
            grid.Call("MoveLast");
            grid.Call("MoveNext");
            user::Click(CellSpot(grid, grid.Get("Row").Int(), kName));
            user::Type("New");
            if (way == Way::Update) grid.Call("Update");
            if (way == Way::AddNew) grid.Call("AddNew");
            user::Pump();
            ASSERT_EQ(Stored(place.value_or(30), kName), "New") << trace;
            const int slot = grid.Get("Row").Int();
            ASSERT_GE(slot, 0) << trace;
            if (way == Way::AddNew) {
                EXPECT_TRUE(grid.Call("IsAddRow").Bool()) << trace;
                continue;
            }
            const Value bookmark = grid.Get("Bookmark");
            EXPECT_EQ(grid.Call("RowBookmark", slot), bookmark) << trace;
            EXPECT_EQ(TextInSlot(grid, slot), place ? ItemName(29) : "New") << trace;
            EXPECT_EQ(ColumnOf(grid, kName).Call("CellText", bookmark), TextInSlot(grid, slot)) << trace;
        }
    }
}

TEST_P(AnyRowset, FollowsTheChangesOfOthers) {
    Open(100, GetParam());
    HostedControl& grid = Bind();
    grid.Call("Scroll", 0, 20);
    user::Click(CellSpot(grid, 3, kName));
    table_->Change(21, kName, "Other");
    table_->Change(23, kName, "Current");
    table_->Insert(100, "Last");
    ExpectShowsTable(grid, 20, 23);

    table_->Delete(19);
    ExpectShowsTable(grid, 19, 22);
    table_->Delete(20);
    ExpectShowsTable(grid, 19, 21);
    if (GetParam().kind != RowsetKind::Sequential) {
        table_->Insert(2, "Early");
        ExpectShowsTable(grid, 20, 22);
        table_->Delete(2);
    }
    table_->Delete(21);
    user::Press(VK_UP);
    ExpectShowsTable(grid, 19, 20);

    table_->Requery(3);
    ExpectShowsTable(grid, 0, 0);
}

TEST_F(Converter, AnEditOutlastsTheChangesOfOthers) {
    Open(10);
    HostedControl& grid = Bind();
    user::Click(CellSpot(grid, 3, kName));
    user::Type("Mine");
    const std::string typed = Current(grid);
    const int top = EditorOf(grid).ScreenRect().top;
    table_->Change(3, kCount, 77);
    table_->Delete(0);
    EXPECT_EQ(Current(grid), typed);
    EXPECT_LT(EditorOf(grid).ScreenRect().top, top);
    user::Press(VK_DOWN);
    EXPECT_EQ(Stored(2, kName), typed);
    EXPECT_EQ(Stored(2, kCount), 77);
    ExpectShowsTable(grid, 0, 3);
}

TEST_P(AnyPosition, TwoGridsMoveTogether) {
    Open(100, {.position = GetParam()});
    MovePosition(2);
    HostedControl& first = Bind();
    HostedControl& second = Bind();
    const auto expectBothOn = [&](int row) {
        user::Pump();
        EXPECT_TRUE(PositionIsOn(row));
        for (const HostedControl* grid : {&first, &second}) {
            EXPECT_EQ(TextInSlot(*grid, grid->Get("Row").Int()), Stored(row, kName).Text());
        }
    };
    expectBothOn(2);
    first.Call("MoveRecords", 50);
    expectBothOn(52);
    ColumnOf(second, kName).Put("Text", "Edited");
    first.Call("MovePrevious");
    expectBothOn(51);
    EXPECT_TRUE(MovePosition(52));
    expectBothOn(52);
    EXPECT_EQ(Current(first), "Edited");

    second.On("BeforeRowColChange", [](const FiredEvent& event) { event.Cancel(); });
    first.Call("MoveFirst");
    EXPECT_FALSE(MovePosition(7));
    expectBothOn(52);
}

TEST_F(Converter, AComboSearchesTheRowsWithoutMovingThePosition) {
    Open(50);
    HostedControl& combo = form_.Add(ControlType::Combo, {{"DataFieldList", "Name"}});
    combo.Set("DataSourceList", source_);
    const auto isListed = [&](const std::string& text) {
        combo.Put("Text", text);
        return combo.Call("IsItemInList").Bool();
    };
    EXPECT_EQ(combo.Call("MetaDataName", kPrice), "Price");
    EXPECT_TRUE(isListed(ItemName(40)));
    table_->Delete(40);
    table_->Insert(7, "New");
    EXPECT_FALSE(isListed(ItemName(40)));
    EXPECT_TRUE(isListed("New"));
    EXPECT_TRUE(PositionIsOn(0));
    combo.Release();
}

TEST_F(Converter, TheFirstPageOfAMillionRowsCostsNoMoreThanThatOfAThousand) {
    const auto rowsRead = [&](int rows) {
        Open(rows);
        ExpectShowsTable(Bind(), 0, 0);
        return table_->rowsRead;
    };
    const int ofThousand = rowsRead(1'000);
    const int ofMillion = rowsRead(1'000'000);
    RecordProperty("RowsRead", ofMillion);
    EXPECT_EQ(ofMillion, ofThousand);
    EXPECT_LT(ofMillion, 200);
}

TEST_F(Converter, AReadOnlyRowsetGivesAReadOnlyGrid) {
    Open(5, {.updatable = false});
    HostedControl& grid = Bind();
    user::Click(CellSpot(grid, 1, kName));
    user::Type("x");
    EXPECT_EQ(grid.Get("AllowUpdate"), false);
    ExpectShowsTable(grid, 0, 1);
}

TEST_P(AnyRowset, ARefusedUpdateReachesTheHostAndKeepsTheEdit) {
    Open(5, GetParam());
    HostedControl& grid = Bind();
    user::Click(CellSpot(grid, 1, kName));
    user::Type("x");
    const std::string typed = Current(grid);
    table_->refusal = "The name is taken.";
    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Events().Count("Error"), 1);
    EXPECT_EQ(boxes_.Texts(), Texts{"The name is taken."});
    EXPECT_EQ(Stored(1, kName), ItemName(1));
    EXPECT_EQ(grid.Get("Row"), 1);
    EXPECT_EQ(Current(grid), typed);

    table_->refusal.clear();
    user::Press(VK_DOWN);
    EXPECT_EQ(Stored(1, kName), typed);
    ExpectShowsTable(grid, 0, 2);

    ColumnOf(grid, kCount).Put("Text", "many");
    user::Press(VK_DOWN);
    EXPECT_EQ(grid.Events().Count("UpdateError"), 1);
    EXPECT_EQ(grid.Get("Row"), 2);
}

TEST_P(AnyPosition, AHandlerMayReleaseOrUnbindTheGridDuringANotification) {
    for (const char* event : {"BeforeRowColChange", "RowLoaded", "BeforeUpdate", "AfterUpdate"}) {
        for (const bool release : {false, true}) {
            Open(80, {.position = GetParam()});
            HostedControl& grid = Bind();
            grid.On(event,
                    [&](const FiredEvent&) { release ? grid.Release() : grid.Set("DataSource", Value::Nothing()); });
            MovePosition(60);
            table_->Change(60, kName, "Changed");
            EXPECT_FALSE(table_->HasListeners()) << event;
        }
    }
}

TEST_F(Converter, RegistersOnlyWhereThereIsNoOtherAndIsMissedWhenGone) {
    const std::string path = std::filesystem::path(LibraryPath()).replace_filename("qvcurs32.dll").string();
    const std::string key = "CLSID\\" + GuidText(kClsidCursorConverter);
    const auto regsvr32 = [&](const std::string& options) {
        EXPECT_EQ(RunProgram("regsvr32 /s " + options + " \"" + path + "\""), 0);
        return RegistryKey(HKEY_CLASSES_ROOT, key + "\\InprocServer32").Text().value_or("absent");
    };
    EXPECT_EQ(regsvr32("/u"), "absent");
    Open(3);
    EXPECT_EQ(ErrorOf([&] { Bind(); }), 30468);

    WriteRegistryText(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "other.dll");
    EXPECT_EQ(regsvr32(""), "other.dll");
    EXPECT_EQ(regsvr32("/u"), "other.dll");
    QVRegDeleteKeyTree(HKEY_CLASSES_ROOT, key);
    EXPECT_EQ(regsvr32(""), path);
}

}  // namespace
}  // namespace lattix::test
