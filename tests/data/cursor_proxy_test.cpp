#include "data/cursor_proxy.h"

#include <gtest/gtest.h>

#include "data/cursor_helpers.h"
#include "data/row_store_cursor.h"

namespace lattix::test {
namespace {

struct CallLog {
    Lines calls;
    HRESULT bindingResult = S_OK;
};

// An outside cursor without `ICursorFind`, which notes the calls that cost something.
class SpyCursor final : public ComObject<ICursorScroll> {
public:
    SpyCursor(ComPtr<ICursorScroll> rows, CallLog& log) : rows_(std::move(rows)), log_(log) {}

    HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG length, DWORD) override {
        log_.calls.push_back("bind " + std::to_string(count));
        return FAILED(log_.bindingResult) ? log_.bindingResult : rows_->SetBindings(count, bindings, length, 0);
    }
    HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS*) override {
        log_.calls.push_back("move");
        return rows_->Move(length, bookmark, offset, nullptr);
    }
    HRESULT STDMETHODCALLTYPE Clone(DWORD, REFIID, void** clone) override {
        log_.calls.push_back("clone");
        *clone = MakeCom<SpyCursor>(CloneCursor(*rows_, CloneSource::KeepsAnnouncing), log_).Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNextRows(int64_t, DBFETCHROWS* fetch) override { return rows_->GetNextRows(0, fetch); }
    HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID* type, ULONG size, ULONG* length, void* bytes) override {
        return rows_->GetBookmark(type, size, length, bytes);
    }

    HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID, void**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBindings(ULONG*, DBCOLUMNBINDING**, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Requery() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Scroll(ULONG, ULONG, DBFETCHROWS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG, const void*, ULONG*, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t*, DWORD*) override { return E_NOTIMPL; }

private:
    ComPtr<ICursorScroll> rows_;
    CallLog& log_;
};

class CursorProxy : public testing::Test {
protected:
    CursorProxy() {
        for (const char* item : {"a,A", "b,B", "c,C", "d,D"}) store_->AddItem(item, -1, {.separator = ','});
    }

    Lines TakeCalls() { return std::exchange(log_.calls, {}); }

    CallLog log_;
    ComPtr<CQVRowStoreCursor> store_ = CQVRowStoreCursor::Create(nullptr, 2);
    ComPtr<SpyCursor> source_ = MakeCom<SpyCursor>(store_, log_);
    ComPtr<ICursorScroll> first_ = QVCreateCursorProxy(*source_);
    ComPtr<ICursorScroll> second_ = QVCreateCursorProxy(*source_);
};

TEST_F(CursorProxy, EachKeepsItsOwnRowAndBindingsOnOneClone) {
    const RowReader narrow = BindColumns(*first_, 1);
    const RowReader wide = BindColumns(*second_, 2);
    EXPECT_EQ(Describe(narrow.Next(*first_, 2), 1), (Lines{"1:b", "2:c"}));
    EXPECT_EQ(Describe(wide.Next(*second_, 1), 2), Lines{"1:b|B"});
    EXPECT_EQ(Describe(narrow.Next(*first_, 2), 1), Lines{"3:d"});
    EXPECT_EQ(TakeCalls(), (Lines{"clone", "bind 2", "bind 3", "move", "bind 2", "move"}));

    BindColumns(*second_, 1);
    MoveCursor(*first_, StandardBookmark::Current);
    narrow.Next(*second_, 1);
    EXPECT_EQ(TakeCalls(), Lines{"move"});
}

TEST_F(CursorProxy, OneWithoutBindingsNeverInheritsAnothers) {
    BindColumns(*first_, 2).Next(*first_, 1);
    first_.Reset();
    TakeCalls();
    EXPECT_EQ(RowReader().Next(*second_, 1).Count(), 1);
    EXPECT_EQ(TakeCalls(), (Lines{"bind 0", "move"}));
}

TEST_F(CursorProxy, RefusedBindingsFailTheFetchAndAreSentAgain) {
    const RowReader reader = BindColumns(*first_, 1);
    log_.bindingResult = E_INVALIDARG;
    const FetchedRows rows = reader.Next(*first_, 1);
    EXPECT_EQ(rows.Result(), E_INVALIDARG);
    EXPECT_EQ(rows.Count(), 0);

    log_.bindingResult = S_OK;
    EXPECT_EQ(Describe(reader.Next(*first_, 1), 1), Lines{"1:b"});
}

TEST_F(CursorProxy, TheCloneIsRenewedOnRequestAndGoesWithTheLastProxy) {
    const RowReader reader = BindColumns(*first_, 1);
    reader.Next(*first_, 1);
    TakeCalls();
    second_ = QVCreateCursorProxy(*source_, Reclone::Yes);
    EXPECT_EQ(Describe(reader.Next(*first_, 1), 1), Lines{"2:c"});
    EXPECT_EQ(TakeCalls(), (Lines{"clone", "bind 2", "move"}));

    first_ = second_ = nullptr;
    QVCreateCursorProxy(*source_);
    EXPECT_EQ(TakeCalls(), Lines{"clone"});
}

TEST_F(CursorProxy, FindsOnlyWhenTheCloneCan) {
    EXPECT_FALSE(Query<ICursorFind>(first_));
    const ComPtr<ICursorScroll> proxy = QVCreateCursorProxy(*store_);
    EXPECT_EQ(FindText(*proxy, StandardBookmark::Beginning, 1, "c", SeekFlag::Equal), S_OK);
    EXPECT_EQ(CurrentRow(*proxy), "2");
    EXPECT_EQ(CurrentRow(*store_), "0");
}

}  // namespace
}  // namespace lattix::test
