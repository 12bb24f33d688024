/*
 * Measures the row store by itself, with no grid around it: appending, memory for each row, and
 * fetching pages from bookmarks. FilledStore makes the stores, MicrosecondsPerPage reads from
 * them, and Churn replaces rows at random places to show whether fetching slows down afterwards.
 * Most limits are on ratios between a large store and a small one.
 */
#include <algorithm>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/cursor_calls.h"
#include "data/row_reader.h"
#include "data/row_store_cursor.h"
#include "figures.h"

namespace lattix::test {
namespace {

constexpr int kColumns = 8;
constexpr std::string_view kItem = "10248\tMorgan\tLisbon\tPortugal\t1996-07-04\t32.38\tOpen\tAir";
constexpr FieldMarks kTabs{.separator = '\t'};
constexpr int kMillion = 1'000'000;
constexpr int kRuns = 7;

ComPtr<CQVRowStoreCursor> FilledStore(int rows) {
    ComPtr<CQVRowStoreCursor> store = CQVRowStoreCursor::Create(nullptr, kColumns);
    for (int row = 0; row < rows; ++row) store->AddItem(kItem, CQVRowStoreCursor::kAppend, kTabs);
    return store;
}

// Finds the rows of bookmarks all over the store and fetches a screenful from each.
double MicrosecondsPerPage(CQVRowStoreCursor& store) {
    constexpr int kPageRows = 40;
    constexpr int kPages = 2000;

    // The columns are bound and applied to the store once, outside the timed work.
    RowReader reader;
    reader.BindBookmark();
    for (int column = 0; column < kColumns; ++column) reader.BindText(OwnColumnId(column), 257);
    reader.ApplyTo(store);

    // The generator has its default seed, so every call takes the same sequence and the results
    // can be compared.
    std::minstd_rand random;
    // There is a bookmark for each page of each run, 2,000 * 7 = 14,000, so no run goes through
    // the list of an earlier one again.
    std::vector<Bookmark> bookmarks(kPages * kRuns);
    for (Bookmark& bookmark : bookmarks) {
        // Keeps a full page clear of the end: among 10,000 rows the index is at most 9,959. The
        // store must have more than 40 rows, or the remainder has no valid divisor.
        bookmark = store.GetRowBookmarkBytes(static_cast<int>(random() % (store.Rows().RowCount() - kPageRows)));
    }

    auto next = bookmarks.begin();
    int fetched = 0;
    const double milliseconds = BestMilliseconds(kRuns, [&] {
        for (int page = 0; page < kPages; ++page) {
            MoveCursor(store, *next++);
            fetched += reader.Next(store, kPageRows).Count();
        }
    });
    // Every page must have come back full, 7 * 2,000 * 40 = 560,000 rows, or the time would be for
    // less work.
    EXPECT_EQ(fetched, kRuns * kPages * kPageRows);
    return milliseconds * 1000 / kPages;
}

// Replaces a tenth of the rows, at random places.
void Churn(CQVRowStoreCursor& store) {
    std::minstd_rand random;
    const int rows = store.Rows().RowCount();
    for (int change = 0; change < rows / 10; ++change) {
        // An insertion and a removal in turn keep the row count as it was, so `rows` remains a
        // valid bound for both indexes.
        store.AddItem(kItem, static_cast<int>(random() % rows), kTabs);
        store.RemoveItem(static_cast<int>(random() % rows));
    }
}

TEST(RowStoreBench, Appending) {
    // Both sizes fill a million rows in all, so that a busy machine disturbs them alike. The stores are kept, so that
    // each run gets fresh memory and freeing it is not timed.
    std::vector<ComPtr<CQVRowStoreCursor>> stores;
    const auto millisecondsPerStore = [&](int rows) {
        const int count = kMillion / rows;
        const auto fill = [&] {
            std::generate_n(std::back_inserter(stores), count, [&] { return FilledStore(rows); });
        };
        // A run fills ten stores of 100,000 rows or one of a million, so the time is divided by
        // the number of stores.
        return BestMilliseconds(3, fill) / count;
    };
    const double tenth = millisecondsPerStore(kMillion / 10);
    const double whole = millisecondsPerStore(kMillion);
    ReportFigure("Row store: append 100,000 rows", tenth, "ms");
    ReportFigure("Row store: append 1,000,000 rows, against 100,000", whole / tenth, "times", 15);
}

TEST(RowStoreBench, Memory) {
    const size_t before = HeapBytesInUse();
    const ComPtr<CQVRowStoreCursor> store = FilledStore(kMillion);
    const double bytesPerRow = static_cast<double>(HeapBytesInUse() - before) / kMillion;
    // The 54 characters of the item include 7 tabs, which only part the columns, so the text
    // itself is 47 bytes.
    const double textBytes = kItem.size() - (kColumns - 1);
    // A lower figure would mean that the heap count had missed the rows, and the negative result
    // would pass the limit below.
    ASSERT_GT(bytesPerRow, textBytes);
    ReportFigure("Row store: memory for a row beyond its text", bytesPerRow - textBytes, "bytes", 96);
}

TEST(RowStoreBench, FetchingFromABookmark) {
    const ComPtr<CQVRowStoreCursor> few = FilledStore(10'000);
    const ComPtr<CQVRowStoreCursor> many = FilledStore(kMillion);
    const double amongFew = MicrosecondsPerPage(*few);
    ReportFigure("Row store: find a bookmark and fetch 40 rows, among 10,000", amongFew, "us");
    ReportFigure("Row store: the same among 1,000,000", MicrosecondsPerPage(*many) / amongFew, "times", 3);

    Churn(*few);
    // One run, since each call changes the store again.
    const double churn = BestMilliseconds(1, [&] { Churn(*many); });
    ReportFigure("Row store: insert and remove 100,000 rows among 1,000,000", churn, "ms");
    // Both stores have been churned by now, so the small one is measured again instead of using
    // `amongFew`.
    ReportFigure("Row store: find and fetch after that, against 10,000 rows",
                 MicrosecondsPerPage(*many) / MicrosecondsPerPage(*few), "times", 3);
}

}  // namespace
}  // namespace lattix::test
