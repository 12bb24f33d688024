/*
 * Tests a cursor that has no rows of its own and asks a host for them through events. A fetch,
 * move, search or update makes the cursor call FireUnboundEvent on the host, whose event source
 * calls back into the same object's Invoke; from there a read, position or write is answered
 * through the row buffer or a bookmark argument. The host logs each request, so the tests check
 * how the rows were asked for as well as what arrived. Most tests fetch through a clone, which
 * leaves the main cursor where it is, and the last ones examine the row buffer itself during a
 * read.
 */
#include "data/unbound_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/thread_state.h"
#include "data/cursor_helpers.h"
#include "data/cursor_proxy.h"
#include "data/row_buffer.h"
#include "data/value_search.h"
#include "platform/scoped_value.h"

namespace lattix::test {
namespace {

// Invoke tells the events apart by these numbers, so the cursor must be given them before it fires
// its first event.
constexpr UnboundEventIds kEvents{23, 24, 25, 26, 27};

// Keeps Null apart from an empty text, which matters for written columns; "?" stands for a value
// that has no text.
std::string Show(const VARIANT& value) {
    return value.vt == VT_NULL ? "Null" : ToText(value).value_or("?");
}

// Starting from zero makes a call that fails without storing a count read as 0.
int RowsAsked(IQVRowBuffer& buffer) {
    LONG rows = 0;
    buffer.get_RowCount(&rows);
    return rows;
}

// Looks at row 0, where a write carries its only row.
std::string ValueOf(IQVRowBuffer& buffer, int16_t column) {
    Variant value;
    buffer.get_Value(0, column, value.Put());
    return Show(value);
}

// A control and its host in one. Row n has the bookmark n, and the texts "An" and "Bn".
class UnboundHost final : public ComObject<IDispatch>, public UnboundOwner {
public:
    // The host listens to its own event source. A connection normally holds a reference to its
    // listener, so without Disconnect the host would keep itself alive.
    UnboundHost() : events_(*this, kIidGridEvents) { events_.Advise(this, &cookie_); }
    void Disconnect() { events_.Unadvise(cookie_); }

    ComPtr<IUnknown> HoldOwner() override { return this; }
    void FireUnboundEvent(DISPID event, std::span<EventArgument> arguments) override {
        events_.FireWith(event, arguments);
    }
    std::optional<int> UnboundMoveTarget() override { return moveTarget; }
    void ReportBookmarkType(VARTYPE type) override { reportedTypes.push_back(type); }
    std::string AskColumnCaption(int column) override { return "Caption " + std::to_string(column); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* call, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        // IDispatch passes arguments last to first; this turns the index round so that 0 is the
        // first.
        const auto argument = [&](UINT index) -> VARIANT& { return call->rgvarg[call->cArgs - 1 - index]; };
        if (id == kEvents.positionData) {
            Position(*argument(0).pvarVal, argument(1).lVal, *argument(2).pvarVal);
        } else if (id == kEvents.deleteRow) {
            // Only logged: rowCount stays as it is, so a count that falls after a deletion is the
            // cursor's own.
            log.push_back("delete " + Show(*argument(0).pvarVal));
        } else {
            // Keeps the buffer beyond the event, so that tests can see how it answers afterwards.
            buffer = static_cast<IQVRowBuffer*>(argument(0).pdispVal);
            VARIANT& bookmark = *argument(1).pvarVal;
            id == kEvents.readData ? Read(bookmark, argument(2).boolVal) : Write(id == kEvents.addData, bookmark);
        }
        return S_OK;
    }

    Lines TakeLog() { return std::exchange(log, {}); }

    int rowCount = 25;
    int mostPerRead = 1000;  // rows supplied at most for each read, whatever was asked
    bool answersPosition = true;
    bool refusesWrites = false;
    // Empty means that the owner cannot tell the position of a bookmark, and the cursor has to
    // search for it.
    std::optional<int> moveTarget;
    // Replaces the normal answer to a read, though the request is still logged first.
    std::function<void(IQVRowBuffer&)> insteadOfReading;
    std::function<void(IQVRowBuffer&)> duringWrite;
    ComPtr<IQVRowBuffer> buffer;
    std::vector<VARTYPE> reportedTypes;
    Lines log;

private:
    IUnknown* FindInterface(REFIID iid) override {
        // The event interface has no methods beyond IDispatch, so the object itself serves for it;
        // a source asks its listener for this interface when connecting.
        return iid == kIidGridEvents ? this : ComObject::FindInterface(iid);
    }

    void Read(const VARIANT& start, bool prior) {
        // A handler may start another fetch, which replaces the member; this reference keeps the
        // buffer of the present read.
        const ComPtr<IQVRowBuffer> rows = buffer;
        const int asked = std::min(RowsAsked(*rows), mostPerRead);
        log.push_back((prior ? "prior " : "read ") + std::to_string(asked) + " from " + Show(start));
        if (insteadOfReading) return insteadOfReading(*rows);

        const int step = prior ? -1 : 1;
        // A Null start means the edge: forward reading begins at row 0, backward reading at the
        // last row. Otherwise the start row itself is left out, so a prior read from 24 begins
        // with row 23 and goes down.
        int row = ToInt(start).value_or(prior ? rowCount : -1) + step;
        int supplied = 0;
        for (; supplied < asked && row >= 0 && row < rowCount; ++supplied, row += step) {
            EXPECT_EQ(rows->put_Value(supplied, 1, Variant("B" + std::to_string(row))), S_OK);
            EXPECT_EQ(rows->put_Value(supplied, 0, Variant("A" + std::to_string(row))), S_OK);
            rows->put_Bookmark(supplied, Variant(row));
        }
        // Tells the cursor how many of the requested rows were filled; 0 means that there are no
        // more in this direction.
        rows->put_RowCount(supplied);
    }

    void Position(const VARIANT& start, int rows, VARIANT& target) {
        log.push_back("position " + std::to_string(rows) + " from " + Show(start));
        // The sum is not limited to existing rows. Without an answer the target stays untouched,
        // and the cursor has to read its way to the row.
        if (answersPosition) target = Variant(ToInt(start).value_or(0) + rows).Detach();
    }

    void Write(bool adding, VARIANT& bookmark) {
        log.push_back((adding ? "add" : "write " + Show(bookmark)) + " " + ValueOf(*buffer, 0) + "|" +
                      ValueOf(*buffer, 1));
        if (duringWrite) duringWrite(*buffer);
        if (refusesWrites) {
            // A row count of zero is how a host refuses a write.
            buffer->put_RowCount(0);
        } else if (adding) {
            // The new row's bookmark is the old count: 25 for the first row added to the usual 25.
            bookmark = Variant(rowCount++).Detach();
        }
    }

    EventSource events_;
    DWORD cookie_ = 0;
};

class UnboundCursor : public testing::Test {
protected:
    // The clone is taken after the event ids are set, and only the clone gets the column bindings.
    UnboundCursor() {
        cursor_->SetEventIds(kEvents);
        fetcher_ = CloneCursor(*cursor_, CloneSource::KeepsAnnouncing);
        reader_ = BindColumns(*fetcher_, 2);
    }
    ~UnboundCursor() override { host_->Disconnect(); }

    Lines Fetch(int rows) { return Describe(reader_.Next(*fetcher_, rows), 2); }
    // Looking ahead past the first row makes the count of all 25 rows known. The log is emptied so
    // that a test sees only the requests that follow.
    void DiscoverRows() {
        reader_.Next(*fetcher_, 1, LookAhead::Yes);
        CurrentRow(*cursor_);
        host_->log.clear();
    }
    // Runs the handler inside a real read event, because the buffer stops answering once its event
    // is over.
    void DuringARead(std::function<void(IQVRowBuffer&)> handler) {
        host_->insteadOfReading = std::move(handler);
        Fetch(10);
    }

    // Comes before the cursor, whose initializer needs the host.
    ComPtr<UnboundHost> host_ = MakeCom<UnboundHost>();
    ComPtr<RecordingSink> sink_ = MakeCom<RecordingSink>();
    ComPtr<CQVUnboundCursor> cursor_ = CQVUnboundCursor::Create(sink_.Get(), 2, 0, *host_);
    ComPtr<ICursorScroll> fetcher_;
    RowReader reader_;
};

TEST_F(UnboundCursor, FetchesWhatTheHostSupplies) {
    host_->rowCount = 3;
    EXPECT_EQ(Fetch(2), (Lines{"0:A0|B0", "1:A1|B1"}));
    EXPECT_EQ(Fetch(10), Lines{"2:A2|B2"});
    // The second read continues from the bookmark of the last row fetched. It asks for ten rows,
    // gets one, and the count is then known to be 3.
    EXPECT_EQ(host_->log, (Lines{"read 2 from Null", "read 10 from 1"}));
    EXPECT_EQ(ApproximateCount(*cursor_), 3);
    // Two reads took place, but the type is reported once.
    EXPECT_EQ(host_->reportedTypes, std::vector<VARTYPE>{VT_I4});
}

TEST_F(UnboundCursor, CountsAheadToTheNextHundred) {
    host_->rowCount = 1000;
    reader_.Next(*fetcher_, 15, LookAhead::Yes);
    EXPECT_EQ(ApproximateCount(*cursor_), 100);
    // Rows 0 to 94 are known by then, so only the five up to 99 are asked for. Looking ahead does
    // not move the cursor, which stays on the last of its 15 rows.
    EXPECT_EQ(host_->log.back(), "read 5 from 94");
    EXPECT_EQ(CurrentRow(*fetcher_), "14");
}

TEST_F(UnboundCursor, ABulkReadStartsAtTheTopAndCountsNothing) {
    DiscoverRows();
    // Row 25 is past the end, so a fetch from here would return nothing; the bulk read has to
    // begin at row 0 all the same.
    MoveCursor(*cursor_, StandardBookmark::Current, 25);
    cursor_->SetRowCount(0);
    const ComPtr<ICursorScroll> proxy = QVCreateCursorProxy(*cursor_);
    reader_.ApplyTo(*proxy);
    QVGetThreadState().bulkReadActive = QVGetThreadState().bulkFirstFetch = true;
    EXPECT_EQ(Describe(reader_.Next(*proxy, 1, LookAhead::Yes), 1), Lines{"0:A0"});
    EXPECT_EQ(Describe(reader_.Next(*proxy, 1, LookAhead::Yes), 1), Lines{"1:A1"});
    // The flag belongs to the thread and would otherwise carry over into later tests.
    QVGetThreadState().bulkReadActive = false;
    EXPECT_EQ(ApproximateCount(*cursor_), 0);
}

TEST_F(UnboundCursor, MovesByAskingTheHostOrElseByReading) {
    DiscoverRows();
    // End with -7 is expected on the last row, 24, and not on row 18.
    MoveCursor(*cursor_, StandardBookmark::End, -7);
    host_->answersPosition = false;
    // The unanswered request is replaced by prior reads of at most ten rows: 23 to 14, then 13 and
    // 12. The move by 0 that follows asks the host for nothing but is still announced.
    MoveCursor(*cursor_, StandardBookmark::Current, -12);
    MoveCursor(*cursor_, StandardBookmark::Current, 0);
    EXPECT_EQ(host_->log, (Lines{"position 24 from 0", "position -12 from 24", "prior 10 from 24", "prior 2 from 14"}));
    EXPECT_EQ(sink_->changes, (Lines{"1/6 24", "1/6 12", "1/6 12"}));

    sink_->answer = S_FALSE;
    EXPECT_EQ(MoveCursor(*cursor_, Bookmark::FromText("3")), S_FALSE);
    EXPECT_EQ(CurrentRow(*cursor_), "12");
}

TEST_F(UnboundCursor, LearnsThePositionOfABookmarkFromTheEngineOrBySearching) {
    DiscoverRows();
    // The position comes from the owner, so moving one row further is known to be past the end
    // without a single event.
    host_->moveTarget = 24;
    MoveCursor(*fetcher_, Bookmark::FromText("24"));
    MoveCursor(*fetcher_, StandardBookmark::Current, 1);
    EXPECT_EQ(CurrentRow(*fetcher_), "");
    EXPECT_EQ(Fetch(1), Lines{});
    EXPECT_EQ(host_->log, Lines{});

    host_->moveTarget.reset();
    for (const std::string row : {"0", "17"}) {
        // One row before the bookmark, so that the fetch returns the bookmarked row itself; for
        // row 0 that is the place before the first row.
        MoveCursor(*fetcher_, Bookmark::FromText(row), -1);
        EXPECT_EQ(Fetch(1), Lines{row + ":A" + row + "|B" + row});
    }
    // An unknown bookmark yields 0, and the search for it leaves the count at 25.
    EXPECT_EQ(cursor_->FindRowNumber(Bookmark::FromText("99")), 0);
    EXPECT_EQ(ApproximateCount(*cursor_), 25);
}

TEST_F(UnboundCursor, FallsSilentOnceACloneSupersedesIt) {
    DiscoverRows();
    // The clone is let go at once, but the source stays silent although it still moves.
    CloneCursor(*cursor_, CloneSource::IsSuperseded);
    MoveCursor(*cursor_, StandardBookmark::Current, 2);
    EXPECT_EQ(CurrentRow(*cursor_), "2");
    EXPECT_EQ(sink_->phases, Lines{});
}

TEST_F(UnboundCursor, WritesAddsAndDeletesThroughEvents) {
    DiscoverRows();
    cursor_->BeginUpdate(RowAction::Edit);
    SetCursorColumn(*cursor_, OwnColumnId(1), "new");
    host_->refusesWrites = true;
    EXPECT_EQ(cursor_->Update(nullptr, nullptr, nullptr), E_FAIL);
    host_->refusesWrites = false;
    // The refused edit is still pending, so it is sent again without a new BeginUpdate. Column 0
    // was never set and reaches the host as Null.
    EXPECT_EQ(cursor_->Update(nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(host_->TakeLog(), (Lines{"write 0 Null|new", "write 0 Null|new"}));
    EXPECT_EQ(sink_->TakeChanges(), (Lines{"34/31", "2/30", "38/3"}));

    cursor_->BeginUpdate(RowAction::Add);
    // A column set to Null reaches the host as an empty text, unlike column 1, which is not set
    // and arrives as Null.
    SetCursorColumn(*cursor_, OwnColumnId(0), Variant::Null());
    cursor_->Update(nullptr, nullptr, nullptr);
    EXPECT_EQ(ApproximateCount(*cursor_), 26);
    // The cursor first moves from the new row 25 to row 24, and only then is row 25 deleted and
    // the count reduced.
    cursor_->Delete();
    EXPECT_EQ(ApproximateCount(*cursor_), 25);
    EXPECT_EQ(host_->log, (Lines{"add |Null", "position -1 from 25", "delete 25"}));
    EXPECT_EQ(sink_->changes, (Lines{"34/20", "2/30", "38/2 25", "1/6 24", "34/1"}));
}

// Its own reads and the host's answers to a move leave their first bookmark where a write shows it.
TEST_F(UnboundCursor, AWriteShowsTheFirstBookmarkThatTheCursorWasLeft) {
    Lines shown;
    host_->duringWrite = [&](IQVRowBuffer& rows) {
        Variant bookmark;
        rows.get_Bookmark(0, bookmark.Put());
        shown.push_back(Show(bookmark));
        // What the host stores during the second write is what the third one shows, although that
        // writes row 25.
        if (shown.size() == 2) rows.put_Bookmark(0, Variant(99));
    };
    const auto write = [&](RowAction action) {
        cursor_->BeginUpdate(action);
        return cursor_->Update(nullptr, nullptr, nullptr);
    };

    DiscoverRows();
    host_->answersPosition = false;
    // Reads rows 1 to 10, then 11 and 12. The last read begins with 11, so the write of row 12
    // shows "11"; the answered move to 10 then makes it "10".
    MoveCursor(*cursor_, StandardBookmark::Current, 12);
    write(RowAction::Edit);
    host_->answersPosition = true;
    MoveCursor(*cursor_, StandardBookmark::Current, -2);
    write(RowAction::Add);
    write(RowAction::Edit);
    EXPECT_EQ(shown, (Lines{"11", "10", "99"}));
    EXPECT_EQ(host_->log, (Lines{"position 12 from 0", "read 10 from 0", "read 2 from 10", "write 12 Null|Null",
                                 "position -2 from 12", "add Null|Null", "write 25 Null|Null"}));
}

TEST_F(UnboundCursor, AMatchHasItsTruePosition) {
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Beginning, 1, "b1", SeekFlag::Equal), S_OK);
    // The search starts after row 1, so the next text beginning with "b1" is the one in row 10.
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Current, 1, "b1", SeekFlag::PartialEqual), S_OK);
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Current, 1, "a", SeekFlag::PartialEqual), E_FAIL);
    EXPECT_EQ(CurrentRow(*fetcher_), "10");
    host_->log.clear();
    MoveCursor(*fetcher_, StandardBookmark::Beginning);
    // The request counts back exactly ten rows, which shows that the cursor knew the number of the
    // row it had found.
    EXPECT_EQ(host_->log, Lines{"position -10 from 10"});
}

// A host may supply fewer rows than it is asked for long before its rows end; only an answer without rows ends them.
TEST_F(UnboundCursor, ASearchReadsOnWhileTheHostSuppliesRows) {
    host_->mostPerRead = 3;
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Beginning, 1, "b20", SeekFlag::Equal), S_OK);
    EXPECT_EQ(CurrentRow(*fetcher_), "20");
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Current, 1, "b2", SeekFlag::PartialEqual), S_OK);
    EXPECT_EQ(CurrentRow(*fetcher_), "21");
    // Only rows 22 to 24 are left, and the search does not start over from the top.
    EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Current, 1, "b1", SeekFlag::PartialEqual), E_FAIL);
    EXPECT_EQ(CurrentRow(*fetcher_), "21");
}

TEST_F(UnboundCursor, TheRowBeforeAMatchCanBeReachedEvenDuringABulkRead) {
    // Restores the thread's flag when the test ends, even if an assertion returns early.
    const ScopedValue bulk(QVGetThreadState().bulkReadActive, true);
    ASSERT_EQ(FindText(*fetcher_, StandardBookmark::Beginning, 1, "b1", SeekFlag::Equal), S_OK);
    MoveCursor(*fetcher_, StandardBookmark::Current, -1);
    EXPECT_EQ(Fetch(1), Lines{"1:A1|B1"});
}

TEST_F(UnboundCursor, OutlastsACarelessHost) {
    const std::string longText(5000, 'x');
    // The first host fills in nothing and yields no rows. The second gives one bookmark but leaves
    // the count at ten, so ten rows arrive. The third writes long values three times over, last
    // row first.
    const std::function<void(IQVRowBuffer&)> hosts[] = {
        [](IQVRowBuffer&) {},
        [](IQVRowBuffer& rows) { rows.put_Bookmark(0, Variant(7)); },
        [&](IQVRowBuffer& rows) {
            for (int pass = 0; pass < 3; ++pass) {
                for (int row = RowsAsked(rows) - 1; row >= 0; --row) {
                    rows.put_Bookmark(row, Variant(std::to_string(row) + longText));
                    rows.put_Value(row, 1, Variant(longText));
                }
            }
        },
    };
    const int expectedRows[] = {0, 10, 10};
    for (size_t index = 0; index < std::size(hosts); ++index) {
        host_->insteadOfReading = hosts[index];
        // Makes the cursor forget what it learned from the previous host.
        static_cast<CQVUnboundCursor&>(*fetcher_).Reset();
        const FetchedRows rows = reader_.Next(*fetcher_, 10, LookAhead::Yes);
        EXPECT_EQ(rows.Count(), expectedRows[index]);
        EXPECT_FALSE(rows.HasText(9, 1));
        EXPECT_EQ(rows.Text(9, 2).size(), index == 2 ? longText.size() : 0);
        // The second and third hosts give the same bookmarks at every read, so neither search may
        // wait for an answer without rows.
        EXPECT_EQ(cursor_->FindRowNumber(Bookmark::FromText("none")), 0);
        EXPECT_EQ(FindText(*fetcher_, StandardBookmark::Beginning, 1, "none", SeekFlag::Equal), E_FAIL);
    }
}

TEST_F(UnboundCursor, ASearchAmongPrefixesEndsWhenTheHostRepeatsItsRow) {
    host_->insteadOfReading = [&](IQVRowBuffer& rows) {
        // Stops supplying rows at the tenth read, so that an endless search fails the test instead
        // of hanging it.
        ASSERT_LT(host_->log.size(), 10u);
        rows.put_Bookmark(0, Variant(0));
        rows.put_Value(0, 0, Variant("and/or"));
        rows.put_RowCount(1);
    };
    EXPECT_FALSE(ValueSearch(fetcher_, {.column = OwnColumnId(0), .text = "and/"}).FindWholeAmongPrefixes());
}

TEST_F(UnboundCursor, AHandlerMayFetchRebindAndLetGoOfTheCursor) {
    host_->insteadOfReading = [&](IQVRowBuffer& rows) {
        // The nested fetch comes back here and gets nothing; only the outer read goes on.
        if (host_->log.size() > 1) return;
        reader_ = BindColumns(*fetcher_, 9);
        Fetch(3);
        // Lets go of both cursors while the outer fetch is running, yet the buffer must still
        // accept the row that follows.
        fetcher_ = cursor_ = nullptr;
        rows.put_Bookmark(4, Variant(4));
        rows.put_Value(4, 1, Variant("kept"));
    };
    EXPECT_EQ(Fetch(5).at(4), "4:|kept");

    LONG count = 0;
    // The host still holds the buffer, which now fails its calls because the read is over.
    EXPECT_TRUE(FAILED(host_->buffer->get_RowCount(&count)));
}

using RowBuffer = UnboundCursor;

TEST_F(RowBuffer, TheDualInterfaceAnswersErrorsWithInformation) {
    const auto describe = [](HRESULT result) {
        ComPtr<IErrorInfo> info;
        Bstr text;
        // GetErrorInfo hands the information over and clears it, so the text belongs to the call
        // just made.
        if (GetErrorInfo(0, info.Put()) == S_OK) info->GetDescription(text.Put());
        return std::to_string(static_cast<uint32_t>(result) - 0x800A0000) + " " + text.Text();
    };
    DuringARead([&](IQVRowBuffer& rows) {
        // Ten rows were asked for. The count can be lowered to 4 but not raised again to 5, and
        // row 4 is out of range from then on.
        EXPECT_EQ(rows.put_RowCount(4), S_OK);
        EXPECT_EQ(describe(rows.put_RowCount(5)), "380 Invalid property value");
        EXPECT_EQ(describe(rows.put_Bookmark(4, Variant(1))), "30403 Parameter Row is invalid");
        EXPECT_EQ(describe(rows.put_Value(0, 2, Variant(1))), "30403 Parameter Col is invalid");
        EXPECT_EQ(describe(rows.put_ReadType(0)), "383 'ReadType' property is read-only");
        EXPECT_EQ(Query<ISupportErrorInfo>(&rows)->InterfaceSupportsErrorInfo(IQVRowBuffer::kIid), S_OK);

        Bstr caption;
        rows.get_ColumnName(1, caption.Put());
        EXPECT_EQ(caption.Text(), "Caption 1");
        rows.put_Value(0, 0, Variant(12));
        EXPECT_EQ(ValueOf(rows, 0), "12");
    });
    EXPECT_EQ(RowsAsked(*host_->buffer), 0);
}

TEST_F(RowBuffer, LateBoundClientsGetExceptions) {
    DuringARead([](IQVRowBuffer& rows) {
        // Ten rows were asked for, so 10 is the first invalid row.
        Variant row(10);
        DISPPARAMS call{&row, nullptr, 1, 0};
        // Both ids lead to the same property.
        for (const DISPID bookmark : {3, 0x60020004}) {
            EXCEPINFO exception{};
            EXPECT_EQ(rows.Invoke(bookmark, IID_NULL, 0, DISPATCH_PROPERTYGET, &call, nullptr, &exception, nullptr),
                      DISP_E_EXCEPTION);
            // The low half, 0x76C3, is 30403, the number that is also the help context.
            EXPECT_EQ(static_cast<uint32_t>(exception.scode), 0x800A76C3);
            EXPECT_EQ(exception.dwHelpContext, 30403u);
            // The caller of Invoke owns the strings of the exception, and Adopt sees to their
            // release.
            EXPECT_EQ(Bstr::Adopt(exception.bstrSource).Text(), "Lattix");
            EXPECT_EQ(Bstr::Adopt(exception.bstrDescription).Text(), "Parameter Row is invalid");
        }
    });
}

TEST_F(RowBuffer, TellsWhatHasToBeRead) {
    std::vector<int16_t> types;
    // Adds one entry for each read and supplies no rows, so each of the four operations is seen
    // with a single read.
    DuringARead([&](IQVRowBuffer& rows) { rows.get_ReadType(&types.emplace_back()); });
    cursor_->FindRowNumber(Bookmark::FromText("1"));
    static_cast<CQVUnboundCursor&>(*fetcher_).SetBufferReadType(ReadType::BookmarkAndDisplayColumn);
    FindText(*fetcher_, StandardBookmark::Beginning, 0, "x", SeekFlag::Equal);
    Fetch(1);
    EXPECT_EQ(types, (std::vector<int16_t>{0, 1, 3, 0}));
}

}  // namespace
}  // namespace lattix::test
