/*
 * Picks the groups and columns that an export covers, and works out how columns on several levels
 * share the cells of one HTML table. SpanLayout takes the groups in order. In each it lays the
 * columns of a level side by side as boxes, cuts the group where a box ends, and counts the
 * segments that each box covers. The segments of all groups stand in one list, whose length is the
 * span of the whole grid.
 */
#include "output/exported_layout.h"

#include <algorithm>
#include <set>

#include "common/units.h"

namespace lattix {
namespace {

// A column, or the filler of a level that has none, by its edges in pixels from the group's left.
struct Box {
    const CQVColumn* column;
    int64_t left;
    int64_t right;
};

using Level = std::vector<Box>;

std::vector<Level> BoxesOf(const ExportedGroup& exported, int levelCount) {
    std::vector<Level> levels(levelCount);
    for (const auto& column : exported.columns) {
        // A level outside the range goes to the nearest one, so with one level all columns land in
        // the same row.
        Level& level = levels[std::clamp(column->GetLevel(), 0, levelCount - 1)];
        const int64_t left = level.empty() ? 0 : level.back().right;
        // A negative width counts as 0, so the right edges never decrease, which the binary
        // searches below rely on.
        level.push_back({column.Get(), left, left + std::max(QVHimetricToPixelsX(column->GetWidthHimetric()), 0)});
    }
    for (Level& level : levels) {
        if (level.empty()) level.push_back({nullptr, 0, QVHimetricToPixelsX(exported.group->GetWidth())});
    }
    return levels;
}

// The box that ends first beyond the position; of two that end together, one that starts there.
const Box* NextToEnd(const std::vector<Level>& levels, int64_t position) {
    const Box* next = nullptr;
    for (const Level& level : levels) {
        const auto box = std::ranges::upper_bound(level, position, {}, &Box::right);
        if (box == level.end()) continue;
        if (!next || box->right < next->right || (box->right == next->right && box->left == position)) next = &*box;
    }
    return next;
}

// Where levels are cut differently, a column that would be one segment becomes two, which gives browsers something to
// line the others up with.
std::vector<int64_t> SegmentEdges(const std::vector<Level>& levels) {
    std::set<size_t> columnCounts;
    for (const Level& level : levels) {
        if (level.size() > 1) columnCounts.insert(level.size());
    }
    std::vector<int64_t> edges;
    // The box found ends beyond the position, and halving rounds up, so the position advances even
    // over a box one pixel wide. Columns of 60 and 60 above 40, 40 and 40 give the edges 20, 40,
    // 60, 80, 100 and 120: only the boxes 0 to 40 and 80 to 120 are chosen right where they start,
    // and are halved.
    for (int64_t position = 0; const Box* box = NextToEnd(levels, position);) {
        const bool halve = columnCounts.size() > 1 && box->left == position;
        position = halve ? position + (box->right - position + 1) / 2 : box->right;
        edges.push_back(position);
    }
    return edges;
}

}  // namespace

std::vector<ExportedGroup> ExportedGroups(const CQVGroups& groups, ExportFlags flags) {
    const bool asShown = HasFlag(flags, ExportFlags::InLayoutOrder);
    std::vector<ExportedGroup> exported;
    for (const auto& group : asShown ? groups.Entries().Shown() : groups.Entries().Stored()) {
        CQVGroups::ColumnList columns = asShown ? group->Columns().Shown() : group->Columns().Stored();
        if (!HasFlag(flags, ExportFlags::HiddenColumns)) {
            std::erase_if(columns, [](const auto& column) { return !column->GetVisible(); });
        }
        if (!columns.empty()) exported.push_back({group, std::move(columns)});
    }
    return exported;
}

SpanLayout::SpanLayout(const std::vector<ExportedGroup>& groups, int levels) {
    for (const ExportedGroup& exported : groups) AddGroup(exported, levels);
}

void SpanLayout::AddGroup(const ExportedGroup& exported, int levels) {
    const std::vector<Level> boxes = BoxesOf(exported, levels);
    const std::vector<int64_t> edges = SegmentEdges(boxes);
    int64_t left = 0;
    for (const int64_t edge : edges) segments_.push_back(static_cast<int>(edge - std::exchange(left, edge)));

    spans_[exported.group.Get()] = static_cast<int>(edges.size());
    for (const Level& level : boxes) {
        for (const Box& box : level) {
            // Counts the edges beyond the box's left, up to and including its right. With edges at
            // every 20 pixels, a box from 40 to 80 covers 60 and 80 and spans 2.
            const auto covered = std::ranges::upper_bound(edges, box.right) - std::ranges::upper_bound(edges, box.left);
            if (box.column) spans_[box.column] = static_cast<int>(covered);
        }
    }
}

int SpanLayout::SpanOf(const AutomationObject* object) const {
    const auto found = spans_.find(object);
    return found == spans_.end() ? 0 : found->second;
}

}  // namespace lattix
