/*
 * Binds grids to a fake data source and checks which table they show, when they bind again and
 * what they let go of. The fake plays several parts: the grid asks it for a data member, hands the
 * answer to a converter that is the same object, and gets a cursor on one of two tables. It logs
 * each conversion and keeps the listener, so the tests can see the path taken and report changes
 * themselves. Other tests take the description of the columns to a second control through a
 * stream, or make parts of it fail.
 */
#include "data/data_source.h"

#include "controls/base.h"
#include "platform/headless/class_table.h"
#include "platform/stream.h"
#include "platform/task_memory.h"
#include "support/grid_fixture.h"
#include "support/row_sources.h"

namespace lattix::test {
namespace {

// A data source, its members' objects and the converter in one. The member "Other" is the second table.
class Source final : public ComObject<IDispatch, IDataSource, IOleDbRowset, IOleDbRowPosition, IOleDbColumnsInfo,
                                      IRowsetConverter, IRowPositionConverter> {
public:
    // IDispatch is here so that the source can be put as an object value; its own members all
    // answer E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE getDataMember(BSTR member, REFIID iid, IUnknown** object) override {
        // Withholding the row position makes the grid fall back on the rowset.
        if (iid == IOleDbRowPosition::kIid && !hasRowPosition) return E_NOINTERFACE;
        // Remembered for the conversion, which is given an object that does not tell the tables
        // apart. Any name but "Other", the empty one included, means the first table.
        asked_ = ToNarrow(member) == "Other" ? &other : &table;
        // The source answers for its members itself. QueryInterface adds the reference that the
        // caller will release, and fails for an interface that is not implemented here.
        return QueryInterface(iid, reinterpret_cast<void**>(object));
    }
    HRESULT STDMETHODCALLTYPE getDataMemberName(LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE getDataMemberCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE addDataSourceListener(IDataSourceListener* added) override {
        // Holds one listener at a time, with a reference to it, so a control that did not take its
        // listener back would be seen by the tests.
        listener = added;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE removeDataSourceListener(IDataSourceListener*) override {
        listener = nullptr;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetColumnInfo(uintptr_t* count, OleDbColumnInfo** columns, OLECHAR** names) override {
        // Both blocks are task memory that passes to the caller. The names need one character more
        // than the text: copy returns 4 for "Name", and the closing zero goes to that index.
        const WideString name = ToWide("Name");
        *names = static_cast<OLECHAR*>(AllocateTaskMemory((name.size() + 1) * sizeof(OLECHAR)).release());
        (*names)[name.copy(*names, name.size())] = 0;
        // The first column has no name and the third no type, so only the second and fourth count
        // as described. The three named columns point into the one block of names.
        const OleDbColumnInfo described[] = {{.type = 128, .id = {}},
                                             {.name = *names, .size = 9, .type = 129, .id = {}},
                                             {.name = *names, .id = {}},
                                             {.name = *names, .type = 130, .id = {}}};
        *count = std::size(described);
        *columns = static_cast<OleDbColumnInfo*>(AllocateTaskMemory(sizeof described).release());
        std::ranges::copy(described, *columns);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CursorFromRowset(IUnknown*, ICursor** cursor, DWORD) override {
        // The argument is ignored; the log and the table asked for last are what matter.
        return Convert("rowset", cursor);
    }
    HRESULT STDMETHODCALLTYPE CursorFromRowPosition(IUnknown*, ICursor** cursor, DWORD) override {
        return Convert("row position", cursor);
    }

    // The tables differ in size, 30 rows against 1, so the row count alone tells which one is
    // bound.
    DataTable table{NumberedRows(30, 2), 2};
    DataTable other{{{"x", "y"}}, 2};
    // Cleared by a test to force the way through the rowset.
    bool hasRowPosition = true;
    ComPtr<IDataSourceListener> listener;
    // The ways taken, oldest first, one entry for each cursor that was made.
    Texts conversions;

private:
    HRESULT Convert(const std::string& from, ICursor** cursor) {
        // getDataMember has to come first, since `asked_` is null until then. Detach on the line
        // after next but one hands the cursor's reference to the caller.
        conversions.push_back(from);
        *cursor = asked_->Cursor().Detach();
        return S_OK;
    }

    const DataTable* asked_ = nullptr;
};

// Makes the source known as the converter for as long as `converter_` is set; a test resets it to
// see how a control fares without one.
class DataSourceBinding : public GridTest {
protected:
    Value Object() const { return ComPtr<IDispatch>(source_); }
    // Reaches the control's C++ object for what the host interface does not offer. The cast to a
    // reference throws if the object is of another class.
    static CQVDBBase& Inside(const HostedControl& control) { return dynamic_cast<CQVDBBase&>(*control.Object()); }

    // Declared before the registration, whose function uses it, so that it is destroyed after it.
    ComPtr<Source> source_ = MakeCom<Source>();
    std::optional<headless::ClassRegistration> converter_{std::in_place, kClsidCursorConverter,
                                                          [this] { return ComPtr<IDispatch>(source_); }};
};

TEST_F(DataSourceBinding, FollowsTheSourceItsMemberAndItsListener) {
    HostedControl& grid = form_.Add(ControlType::Grid);
    // Has to be set before binding, because the column takes its width from the field's type: the
    // number column comes out half as wide as the text column, give or take 1.
    source_->table.Data().fields[1].dataType = VT_I4;
    grid.Set("DataSource", Object());
    const Value columns = grid.Get("Columns");
    EXPECT_EQ(grid.Get("DataSource"), Object());
    EXPECT_EQ(grid.Get("Rows"), 30);
    EXPECT_EQ(columns.Item(1).Get("Text"), "r0c1");
    EXPECT_NEAR(columns.Item(1).Get("Width").Number(), columns.Item(0).Get("Width").Number() / 2, 1);

    source_->hasRowPosition = false;
    // A new member binds again at once, this time through the rowset. `columns` was fetched before
    // and still has to show the new table.
    grid.Put("DataMember", "Other");
    EXPECT_EQ(grid.Get("Rows"), 1);
    EXPECT_EQ(columns.Item(1).Get("Text"), "y");
    // Once for the source and once for the member.
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 2);

    // The table grows without a word to the grid; the call to the listener is what makes it bind
    // again and see two rows.
    source_->other.Data().Append({"z", "z"});
    source_->listener->dataMemberChanged(nullptr);
    EXPECT_EQ(grid.Get("Rows"), 2);
    EXPECT_EQ(source_->conversions, (Texts{"row position", "rowset", "rowset"}));

    // Putting nothing has to take the listener back and close the connection, besides emptying the
    // grid.
    grid.Set("DataSource", Value::Nothing());
    EXPECT_EQ(grid.Get("Rows"), 0);
    EXPECT_FALSE(source_->listener);
    EXPECT_EQ(source_->other.Data().connections, 0);
}

TEST_F(DataSourceBinding, ADesignedColumnKeepsItsLookAndTakesItsFieldByName) {
    HostedControl& grid = form_.Load(ControlType::Grid, Design(ControlType::Grid, [](HostedControl& designed) {
                                         designed.Get("Columns").Call("RemoveAll");
                                         // "Gone" matches no field of the table, while "COLUMN 1"
                                         // has to find "Column 1" in spite of its case.
                                         for (const char* field : {"Gone", "COLUMN 1"}) {
                                             const Value columns = designed.Get("Columns");
                                             // Adding at the present count puts each column behind
                                             // the last.
                                             const int index = columns.Get("Count").Int();
                                             columns.Call("Add", index);
                                             columns.Item(index).Put("DataField", field);
                                             columns.Item(index).Put("Caption", "Mine");
                                         }
                                     }));
    grid.Set("DataSource", Object());
    EXPECT_EQ(grid.Get("Columns").Item(0).Get("Text"), "");
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Text"), "r0c1");
    // The caption set in design mode is not replaced by the field's name.
    EXPECT_EQ(grid.Get("Columns").Item(1).Get("Caption"), "Mine");
}

TEST_F(DataSourceBinding, ASourceThatIsPutBeforeTheWindowExistsIsBoundWithIt) {
    // Puts the source on a control that is neither initialised nor connected, so binding has to
    // wait until the window exists.
    const auto add = [&]() -> HostedControl& {
        HostedControl& grid = form_.Create(ControlType::Grid);
        grid.Set("DataSource", Object());
        EXPECT_FALSE(Inside(grid).Exists());
        grid.Host().InitNew();
        grid.Connect();
        grid.Show();
        return grid;
    };
    HostedControl& grid = add();
    EXPECT_EQ(TextInSlot(grid, 2, 1), "r2c1");
    // Counted to show that the put before the window and the later binding do not both set up the
    // columns.
    EXPECT_EQ(grid.Events().Count("InitColumnProps"), 1);

    // The second grid cannot convert, but at this late point that leads to an empty grid and not
    // to an error out of Show.
    converter_.reset();
    EXPECT_EQ(add().Get("Rows"), 0);
}

TEST_F(DataSourceBinding, FailsWithoutAConverterAndWhileTheContainerBinds) {
    converter_.reset();
    HostedControl& grid = form_.Add(ControlType::Grid);
    EXPECT_EQ(ErrorOf([&] { grid.Set("DataSource", Object()); }), 30468);
    // The listener is there even though the put failed, and a change reported to it must not hand
    // the failure back to the source.
    EXPECT_EQ(source_->listener->dataMemberChanged(nullptr), S_OK);
    grid.Set("DataSource", Value::Nothing());

    // Here the container binds the grid itself, so a source of its own is refused with another
    // number, and the container's 30 rows stay.
    source_->table.Bind(grid);
    EXPECT_EQ(ErrorOf([&] { grid.Set("DataSource", Object()); }), 30467);
    EXPECT_EQ(grid.Get("Rows"), 30);
}

TEST_F(DataSourceBinding, LeavesAnOwnCursorInPlace) {
    HostedControl& grid = MakeGrid(3, 1);
    // The rows that the grid made itself count as a binding too, and neither the refused source
    // nor a new member name disturbs them.
    EXPECT_EQ(ErrorOf([&] { grid.Set("DataSource", Object()); }), 30467);
    grid.Put("DataMember", "Other");
    EXPECT_EQ(TextInSlot(grid, 2), "r2c0");
}

TEST_F(DataSourceBinding, MetadataTravelsToAnotherControlInAStream) {
    HostedControl& grid = form_.Add(ControlType::Grid);
    // The length is chosen not to fit into 16 bits, which shows below.
    source_->table.Data().fields[1] = TableField(1, "Wide", kTypeWideText, 70000);
    grid.Set("DataSource", Object());
    const ComPtr<IStream> stream = CreateMemoryStream();
    ASSERT_EQ(Inside(grid).WriteMetadataStream(*stream), S_OK);
    std::vector<uint8_t> bytes = StreamBytes(*stream);
    // Two bytes in front, 264 for each of the two columns and two at the end.
    ASSERT_EQ(bytes.size(), 2U + 2 * 264 + 2);
    // The second column's record starts at 266 with its name, closed by a zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[2 + 264]), "Wide");

    HostedControl& copy = form_.Add(ControlType::Grid);
    // The last two bytes hold the mode, low byte first; writing 1 shows that the reader takes it
    // from there.
    bytes[bytes.size() - 2] = 1;
    Inside(copy).ReadMetadataStream(*CreateMemoryStream(bytes));
    EXPECT_EQ(copy.Call("MetaDataCount"), 2);
    EXPECT_EQ(copy.Call("MetaDataMode"), 1);
    EXPECT_EQ(copy.Call("MetaDataName", 1), "Wide");
    EXPECT_EQ(copy.Call("MetaDataType", 1), 8);
    // Only the low 16 bits of the length travel, so 70000 arrives as 4464.
    EXPECT_EQ(copy.Call("MetaDataLength", 1), 70000 - 65536);
    // An index behind the last column gives an empty text and no error.
    EXPECT_EQ(copy.Call("MetaDataName", 2), "");

    // 300 bytes hold the first record, which ends at 266, and only 34 bytes of the second, which
    // therefore does not count.
    bytes.resize(300);
    Inside(copy).ReadMetadataStream(*CreateMemoryStream(bytes));
    EXPECT_EQ(copy.Call("MetaDataCount"), 1);
}

TEST_F(DataSourceBinding, OnlyColumnsThatWereReallyDescribedCount) {
    const ColumnMetadata metadata = DescribeDataMember(*source_, "");
    ASSERT_EQ(metadata.Columns().size(), 2U);
    // The search ignores case and gives the first of the two columns called "Name", the one with a
    // length.
    EXPECT_EQ(metadata.Find("NAME")->maxLength, 9);
    EXPECT_EQ(metadata.At(0).dataType, VT_BSTR);
    EXPECT_EQ(metadata.At(1).dataType, 130);

    // An entry under a call's name makes that call fail. With no column readable, the metadata has
    // to come out empty.
    source_->table.Data().failures["Columns.GetNextRows"] = E_FAIL;
    EXPECT_TRUE(ColumnMetadata::Of(DescribeFields(*source_->table.Cursor())).Columns().empty());
}

// The columns cursor lists the bookmark first; here the second field is the one that cannot be described, each time
// the control reads them. The grid's columns come from the same reading as the metadata.
TEST_F(DataSourceBinding, AFieldThatCannotBeDescribedIsLeftOutAndTheOthersFollow) {
    TableData& data = source_->table.Data();
    data.fields.push_back(TableField(2, "Third", kTypeText, 10));
    // Each row needs a text for the added field, and one that names the row's first cell tells it
    // from the neighbouring columns.
    for (TableData::Row& row : data.rows) row.texts.push_back("third of " + row.texts[0]);
    // An error and an end without a row are both treated as a field that cannot be described.
    for (const HRESULT answer : {E_FAIL, S_FALSE}) {
        int fetches = 0;
        data.onCall = [&](const std::string& call) {
            // Counting starts afresh with each columns cursor, so the same field fails however
            // often the control reads them.
            if (call == "GetColumnsCursor") fetches = 0;
            if (call != "Columns.GetNextRows") return;
            // Fetch 1 is the bookmark, 2 the first field and 3 the second. The failure is lifted
            // for any other fetch, so the third field can be read.
            if (++fetches == 3) {
                data.failures[call] = answer;
            } else {
                data.failures.erase(call);
            }
        };
        HostedControl& grid = form_.Add(ControlType::Grid);
        grid.Set("DataSource", Object());
        const Value columns = grid.Get("Columns");
        EXPECT_EQ((Texts{columns.Item(0).Get("Caption").Text(), columns.Item(1).Get("Caption").Text()}),
                  (Texts{"Column 0", "Third"}));
        EXPECT_EQ(columns.Get("Count"), 2);
        // Checks the data as well as the caption: the column after the gap has to show its own
        // field and not the one left out.
        EXPECT_EQ(TextInSlot(grid, 2, 1), "third of r2c0");

        const ComPtr<IStream> stream = CreateMemoryStream();
        ASSERT_EQ(Inside(grid).WriteMetadataStream(*stream), S_OK);
        // The function refers to `fetches`, which ends with this round, so it is taken away before
        // then. Clearing the failures lets the next round start clean.
        data.onCall = nullptr;
        data.failures.clear();

        HostedControl& copy = form_.Add(ControlType::Grid);
        Inside(copy).ReadMetadataStream(*CreateMemoryStream(StreamBytes(*stream)));
        EXPECT_EQ((Texts{copy.Call("MetaDataName", 0).Text(), copy.Call("MetaDataName", 1).Text()}),
                  (Texts{"Column 0", "Third"}));
        EXPECT_EQ(copy.Call("MetaDataCount"), 2);
    }
}

TEST_F(DataSourceBinding, GoesWithTheControl) {
    HostedControl& grid = form_.Add(ControlType::Grid);
    grid.Set("DataSource", Object());
    grid.Release();
    // The source outlives the control, so it can still be asked whether the listener was taken
    // back and the connection closed.
    EXPECT_FALSE(source_->listener);
    EXPECT_EQ(source_->table.Data().connections, 0);
}

}  // namespace
}  // namespace lattix::test
