/*
 * Checks how a row store splits delimited items into columns, how it turns bookmarks into
 * positions, and whether it stays equal to a plain vector through thousands of random changes.
 */
#include "data/row_store.h"

#include <random>

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

TEST(RowStore, SplitsItemsIntoFields) {
    // The marks are the quote and the separator, where 0 means no quote. Entry i of the map is the
    // column that takes field i: with {2, 0}, "a" goes to column 2, "b" to column 0, and "c" is
    // dropped. Fields sent to the same column are joined, as in "ab".
    struct Case {
        const char* item;
        FieldMarks marks;
        std::vector<int> map;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a\tb\tc", {0, '\t'}, {}, {"a", "b", ""}},
        {"a", {0, '\t'}, {}, {"a", "", ""}},
        {"a,b", {}, {}, {"a,b", "", ""}},
        {"'x,y',z", {'\'', ','}, {}, {"x,y", "z", ""}},
        {"x''y,'open,end", {'\'', ','}, {}, {"xy", "open,end", ""}},
        {"a\tb\tc", {0, '\t'}, {2, 0}, {"b", "", "a"}},
        {"a\tb", {0, '\t'}, {1, 1, 0}, {"", "ab", ""}},
    };
    for (const Case& c : cases) {
        const std::string row =
            c.map.empty() ? SplitFields(c.item, c.marks, 2) : SplitFieldsMapped(c.item, c.marks, c.map);
        EXPECT_EQ(UnpackRow(row, 3), c.texts) << c.item;
    }
}

TEST(RowStore, ABookmarkWithoutARowIsItsOwnNumber) {
    RowStore store(1);
    for (int row = 0; row < 10; ++row) store.Insert(row, "");
    store.Remove(0);

    EXPECT_EQ(store.PositionOf(Bookmark::FromText("9")), 8);
    EXPECT_EQ(store.PositionOf(Bookmark::FromText("0")), 0);
    EXPECT_EQ(store.PositionOf(Bookmark::FromText(" +77x")), 77);
    EXPECT_EQ(store.PositionOf(store.BookmarkAt(-1)), -1);
    // Only the first character is copied, so the bookmark is "3", which stands at position 2 since
    // row 0 is gone.
    EXPECT_EQ(store.PositionOf(QVCopyBookmark(1, "39")), 2);
}

TEST(RowStore, AgreesWithAPlainListThroughRandomChanges) {
    struct Row {
        int id;
        std::string text;
    };
    // The generator has its default seed, so each run repeats the same changes.
    RowStore store(1);
    std::vector<Row> expected;
    std::minstd_rand random;
    int nextId = 0;

    // The count must not be zero, as it is the divisor.
    const auto pick = [&](size_t count) { return static_cast<int>(random() % count); };
    const auto check = [&] {
        ASSERT_EQ(store.RowCount(), std::ssize(expected));
        for (int position = 0; position < store.RowCount(); ++position) {
            const Bookmark bookmark = Bookmark::FromText(std::to_string(expected[position].id));
            ASSERT_TRUE(store.BookmarkAt(position) == bookmark) << position;
            ASSERT_EQ(store.PositionOf(bookmark), position);
            ASSERT_EQ(store.Text(position, 0), expected[position].text);
        }
    };

    for (int step = 0; step < 4000; ++step) {
        // Every third step appends; the others insert anywhere, the end included.
        const int position = step % 3 ? pick(expected.size() + 1) : store.RowCount();
        const Row row{nextId++, std::string(pick(9), static_cast<char>('a' + step % 26))};
        expected.insert(expected.begin() + position, row);
        store.Insert(position, row.text);
        if (step % 1000 == 999) check();
    }
    while (!expected.empty()) {
        const int changed = pick(expected.size());
        store.Replace(changed, expected[changed].text = std::string(pick(9), '#'));
        // Even sizes lose their first row and odd sizes a random one, so both kinds of removal
        // alternate.
        const int removed = expected.size() % 2 ? pick(expected.size()) : 0;
        expected.erase(expected.begin() + removed);
        store.Remove(removed);
        if (expected.size() % 500 == 1) check();
    }

    // Once the store has been emptied, its ids start again at 0.
    store.Insert(0, "again");
    expected = {{0, "again"}};
    check();
}

}  // namespace
}  // namespace lattix::test
