// The grid's columns as they go onto paper. All sizes are HIMETRIC, and heights are positive.
#pragma once

#include <vector>

#include "model/groups.h"
#include "output/print_settings.h"

namespace lattix {

struct PrintedGroup {
    ComPtr<CQVGroup> group;
    int left = 0;
    int right = 0;
};

struct PrintedColumn {
    int index = 0;  // among `PrintLayout::columns`
    int level = 0;
    int left = 0;
    int right = 0;
};

// As much of the grid's width as one sheet holds. A group may lie on several.
struct PageAcross {
    std::vector<PrintedGroup> groups;
    std::vector<PrintedColumn> columns;
    CellPosition first{0, 0};  // in printing order, hidden ones counted
    CellPosition last{0, 0};
};

// How far below the top of a row each level begins, and then where the last one ends.
using LevelEdges = std::vector<int>;

// Taken once for a job, so that all its pages agree whatever the host does meanwhile.
struct PrintLayout {
    PrintLayout(const CQVGroups& groups, const CQVRowList& rows, bool groupsMode, int headLines,
                const QV_PRINT_SETTINGS& settings);

    int Levels() const { return static_cast<int>(row.size()) - 1; }

    bool usesGroups;
    CQVGroups::ColumnList columns;   // all of them, in the order in which they are read
    std::vector<PageAcross> across;  // at least one; every visible column is on exactly one
    LevelEdges row;
    LevelEdges columnHeadings;
    int groupHeadingHeight = 0;
};

}  // namespace lattix
