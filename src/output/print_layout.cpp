/*
 * Divides the grid's columns among sheets that lie side by side, and works out the heights of rows
 * and headings. The PrintLayout constructor sets the row edges first, because the number of levels
 * is read from them. LayoutPageColumns then lists the columns and hands each visible group to a
 * PageBreaker, which fills one sheet after another and gives up its pages at the end.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <deque>

#include "common/units.h"
#include "platform/desktop.h"
#include "platform/printer_canvas.h"

namespace lattix {
namespace {

struct WaitingColumn {
    int index;
    int position;  // in its group
    int width;
};

using WaitingLevel = std::deque<WaitingColumn>;

// What is still to be placed of a visible group.
struct WaitingGroup {
    bool HasColumns() const { return !std::ranges::all_of(levels, &WaitingLevel::empty); }
    // The levels lie one above the other, so the widest one counts and not their sum.
    int ColumnsWidth() const {
        int widest = 0;
        for (const WaitingLevel& level : levels) {
            int width = 0;
            for (const WaitingColumn& column : level) width += column.width;
            widest = std::max(widest, width);
        }
        return widest;
    }

    ComPtr<CQVGroup> group;
    int position;
    int width;
    std::vector<WaitingLevel> levels;
};

// Fills sheets from left to right.
class PageBreaker {
public:
    PageBreaker(int pageWidth, PrintPageBreakGroups rule) : pageWidth_(pageWidth), rule_(rule) {}

    // On a page 1000 wide with 600 used, take a group with columns of 300 and 200 on one level.
    // With PageBreakOnColumns the first column ends at 900 and the second opens a new sheet. The
    // other rules move the whole group to a new sheet, where it fits.
    void Add(WaitingGroup group) {
        const int width = std::max(group.width, group.ColumnsWidth());
        const bool keepsGroupsApart = rule_ != PrintPageBreakGroups::PageBreakOnColumns;
        if (width > Room() && (keepsGroupsApart || !BeginsInRoom(group))) BreakPage();
        if (width <= Room()) return Place(group, width);

        // A group that has no columns but is too wide gets the rest of the sheet. Otherwise the
        // loop below ends, since each new sheet takes at least one waiting column.
        Place(group, group.HasColumns() ? 0 : Room());
        while (group.HasColumns()) {
            BreakPage();
            Place(group, 0);
        }
        // Marks the sheet as full, so that a following group with a width does not share the last
        // sheet of a divided one.
        if (keepsGroupsApart) used_ = pageWidth_;
    }

    std::vector<PageAcross> Finish() && {
        if (rule_ == PrintPageBreakGroups::CenterGroups) {
            for (PageAcross& page : pages_) Centre(page);
        }
        return std::move(pages_);
    }

private:
    int Room() const { return pageWidth_ - used_; }

    bool BeginsInRoom(const WaitingGroup& group) const {
        const auto first = std::ranges::find_if_not(group.levels, &WaitingLevel::empty);
        return first != group.levels.end() && first->front().width <= Room();
    }

    void BreakPage() {
        // A sheet with nothing on it is used as it is, which avoids blank pages.
        if (used_ == 0) return;
        pages_.emplace_back();
        used_ = 0;
    }

    // Takes from each level the columns that fit. No column is wider than a page, so an empty one takes some.
    void Place(WaitingGroup& group, int leastWidth) {
        PageAcross& page = pages_.back();
        int right = used_ + leastWidth;
        for (int level = 0; level < std::ssize(group.levels); ++level) {
            WaitingLevel& waiting = group.levels[level];
            // Stops at the first column that does not fit, even if a later one would, to keep the
            // order. The column is popped after the loop body, so the reference to it stays valid
            // there.
            for (int x = used_; !waiting.empty() && x + waiting.front().width <= pageWidth_; waiting.pop_front()) {
                const WaitingColumn& column = waiting.front();
                page.last = {group.position, column.position};
                if (page.columns.empty()) page.first = page.last;
                page.columns.push_back({column.index, level, x, x + column.width});
                x += column.width;
                right = std::max(right, x);
            }
        }
        // Recorded on each sheet that the group reaches, so its heading is repeated there.
        page.groups.push_back({group.group, used_, right});
        used_ = right;
    }

    void Centre(PageAcross& page) const {
        if (page.groups.empty()) return;
        // On a page 1000 wide, content that ends at 600 moves right by 500 - 300 = 200.
        const auto shift = [dx = pageWidth_ / 2 - page.groups.back().right / 2](auto& placed) {
            placed.left += dx;
            placed.right += dx;
        };
        std::ranges::for_each(page.groups, shift);
        std::ranges::for_each(page.columns, shift);
    }

    const int pageWidth_;
    const PrintPageBreakGroups rule_;
    // One sheet exists from the start, so `pages_.back()` is valid and the result is never empty.
    std::vector<PageAcross> pages_{1};
    int used_ = 0;
};

void LayoutPageColumns(PrintLayout& layout, const CQVGroups& groups, const QV_PRINT_SETTINGS& settings) {
    const auto inOrder = [&](const auto& arrangement) -> const auto& {
        return HasFlag(settings.printFlags, PrintFlags::FieldOrder) ? arrangement.Stored() : arrangement.Shown();
    };
    // The rectangle's right edge serves as the page width, since columns are placed from 0. The
    // minimum of 1 keeps the limits for column widths in order.
    const int pageWidth = std::max<int>(settings.printRect.right, 1);

    PageBreaker breaker(pageWidth, settings.pageBreakOnGroups);
    // Hidden groups and columns are counted and listed too, but not placed. If a hidden group with
    // two columns comes first, the next group has position 1 and its first column has index 2.
    for (int position = 0; const auto& group : inOrder(groups.Entries())) {
        WaitingGroup waiting{group, position++, layout.usesGroups ? std::max(group->GetWidth(), 0) : 0,
                             std::vector<WaitingLevel>(layout.Levels())};
        for (int inGroup = 0; const auto& column : inOrder(group->Columns())) {
            const WaitingColumn entry{static_cast<int>(layout.columns.size()), inGroup++,
                                      Limit(column->GetWidthHimetric(), 0, pageWidth)};
            if (column->GetVisible())
                waiting.levels[Limit(column->GetLevel(), 0, layout.Levels() - 1)].push_back(entry);
            layout.columns.push_back(column);
        }
        if (group->GetVisible()) breaker.Add(std::move(waiting));
    }
    layout.across = std::move(breaker).Finish();
}

// The last level takes what the division leaves.
LevelEdges EvenLevels(int height, int levels) {
    LevelEdges edges;
    for (int level = 0; level < levels; ++level) edges.push_back(level * (height / levels));
    edges.push_back(height);
    return edges;
}

}  // namespace

PrintLayout::PrintLayout(const CQVGroups& groups, const CQVRowList& rows, bool groupsMode, int headLines,
                         const QV_PRINT_SETTINGS& settings)
    : usesGroups(groupsMode) {
    const int levels = rows.GetLevels();
    // At least one pixel, because the renderer divides by the row height.
    const int rowHeight = std::max(rows.GetTotalRowHeight(), 1) * kPrinterUnitsPerInch / desktop::PixelsPerInch().cy;
    row = EvenLevels(rowHeight, levels);
    LayoutPageColumns(*this, groups, settings);

    // Headings of one line on several levels take the shape of a row.
    const int line = columns.empty() ? 0 : QVPixelsToHimetricY(rows.GetHeadingLineHeight());
    // With two levels, a row of 1000 and a line of 400, one heading line gives a height of 1000,
    // and several give 800.
    columnHeadings = EvenLevels(levels > 1 && headLines == 1 ? std::max(rowHeight, line) : levels * line, levels);
    if (usesGroups && groups.GetGroupCount() > 0) groupHeadingHeight = QVPixelsToHimetricY(rows.GetGroupHeaderHeight());
}

}  // namespace lattix
