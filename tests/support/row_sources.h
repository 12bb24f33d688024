// The same rows from each kind of source:
//
//     class Paging : public RowSourceTest {};
//     FROM_EACH_ROW_SOURCE(Paging);
//
//     TEST_P(Paging, ShowsTheRows) {
//         HostedControl& grid = Add(ControlType::Grid, NumberedRows(50, 3));
//         EXPECT_EQ(SourceRows()[7][2], "r7c2");
//     }
#pragma once

#include <gtest/gtest.h>

#include <iosfwd>
#include <optional>

#include "support/data_table.h"
#include "support/form.h"

namespace lattix::test {

enum class RowSource { AddItem, Unbound, CursorInOrder, CursorByBookmark };

void PrintTo(RowSource source, std::ostream* stream);

// The text of row 7 and column 2 is "r7c2".
TextRows NumberedRows(int rows, int columns);

// Answers an UnboundReadData event from the table, as `ServeUnbound` does. A test that handles that event itself
// calls it to go on supplying the rows.
void SupplyUnboundRows(const TableData& table, const FiredEvent& event);

// Answers the control's Unbound events from the table, with the ids of its rows as bookmarks. Nothing is announced.
void ServeUnbound(HostedControl& control, TableData& table);

class RowSourceTest : public testing::TestWithParam<RowSource> {
protected:
    RowSourceTest() { user::Reset(); }

    // A shown control with these rows in columns named "Column 0" and so on, given these properties at design time,
    // and with an empty event log. One for each test. `columns` is needed only without rows.
    HostedControl& Add(ControlType type, const TextRows& rows, const Properties& properties = {}, int columns = 0);

    // The rows as the source holds them now.
    TextRows SourceRows() const;
    bool IsOutsideCursor() const { return GetParam() >= RowSource::CursorInOrder; }
    // Behind the Unbound events or the container's cursor. It plays no part in AddItem mode.
    DataTable& Table() { return *table_; }

    // Changes that do not come from the control's user, each made as a host with that source would make it.
    void AppendRow(const Texts& texts);
    void DeleteRow(int row);

private:
    std::optional<DataTable> table_;  // outlives the controls
    HostedControl* control_ = nullptr;

protected:
    MessageBoxes boxes;
    Form form;
};

#define FROM_EACH_ROW_SOURCE(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                                          \
                             testing::Values(RowSource::AddItem, RowSource::Unbound, RowSource::CursorInOrder, \
                                             RowSource::CursorByBookmark),                                     \
                             testing::PrintToStringParamName())

}  // namespace lattix::test
