// How a group shares its width among the columns of each level.
#include <algorithm>

#include "common/units.h"
#include "model/group.h"

namespace lattix {

void CQVGroup::ResizeBy(int dx) {
    RECT rect = GetRect();
    rect.right += dx;
    SetRect(rect);
    width_ = QVPixelsToHimetricX(Width(rect));
    for (int level = 0; level < Rows().GetLevels(); ++level) LayoutLevel(level);
}

void CQVGroup::OffsetHorizontally(int dx) {
    SetRect(Offset(GetRect(), dx, 0));
    for (const auto& column : columns_.Shown()) column->OffsetHorizontally(dx);
}

void CQVGroup::LayoutLevel(int level) {
    Distribute(0, level, GetRect().left);
}

void CQVGroup::LayoutLevels(int a, int b) {
    LayoutLevel(a);
    if (b != a) LayoutLevel(b);
}

void CQVGroup::LayoutColumnsAfter(int position) {
    const CQVColumn& column = *GetColumnAt(position);
    Distribute(position + 1, column.GetLevel(), column.GetHeadingRect().right);
}

// Every visible column gets the least width and a share of the rest by its present width; the last takes what remains.
// A group without width, hidden or not yet laid out, has nothing to share and leaves its columns their proportions.
void CQVGroup::Distribute(int firstPosition, int level, int left) {
    if (Width(GetRect()) == 0) return;

    std::vector<CQVColumn*> onLevel;
    int visibleCount = 0;
    int visibleWidth = 0;
    for (int position = firstPosition; position < GetColumnCount(); ++position) {
        CQVColumn* column = GetColumnAt(position);
        if (column->GetLevel() != level) continue;
        onLevel.push_back(column);
        if (!column->GetVisible()) continue;
        ++visibleCount;
        visibleWidth += std::max(0, Width(column->GetHeadingRect()));
    }

    // A column narrower than nothing, or a group too narrow for its columns' least widths, has no share to give or
    // take; the shares would otherwise turn negative and grow without bound from one layout to the next.
    const int available = std::max<int>(0, GetRect().right - left - kMinColumnWidth * visibleCount);
    const double factor = static_cast<double>(available) / (visibleWidth != 0 ? visibleWidth : 1);
    for (CQVColumn* column : onLevel) {
        column->OffsetHorizontally(left - column->GetHeadingRect().left);
        if (!column->GetVisible()) continue;
        const int width = Width(column->GetHeadingRect());
        // Storing the product rounds it to a double on every processor.
        const volatile double share = std::max(0, width) * factor;
        const int newWidth = --visibleCount == 0 ? GetRect().right - left : static_cast<int>(share) + kMinColumnWidth;
        column->ResizeBy(newWidth - width);
        left += newWidth;
    }
}

void CQVGroup::ResizeColumnTo(int position, int right) {
    CQVColumn* column = GetColumnAt(position);
    if (!column) return;
    column->ResizeBy(right - column->GetHeadingRect().right);
    LayoutColumnsAfter(position);
}

int CQVGroup::SetColumnLevel(int position, int level) {
    CQVColumn* column = GetColumnAt(position);
    if (!column) return -1;
    const int oldLevel = column->GetLevel();
    const int above = CountColumnsAboveLevel(level);
    const int newPosition = std::clamp(position, above - 1, above);
    column->MoveToLevel(level);
    columns_.Move(position, newPosition);
    LayoutLevel(oldLevel);
    LayoutLevel(level);
    return newPosition;
}

void CQVGroup::MoveColumn(int from, int to) {
    if (!columns_.Has(from) || !columns_.Has(to)) return;
    const int oldLevel = GetColumnAt(from)->GetLevel();
    const int newLevel = GetColumnAt(to)->GetLevel();
    GetColumnAt(from)->MoveToLevel(newLevel);
    columns_.Move(from, to);
    LayoutLevels(oldLevel, newLevel);
}

void CQVGroup::SwapColumns(int a, int b) {
    if (!columns_.Has(a) || !columns_.Has(b)) return;
    const int levelA = GetColumnAt(a)->GetLevel();
    const int levelB = GetColumnAt(b)->GetLevel();
    GetColumnAt(a)->MoveToLevel(levelB);
    GetColumnAt(b)->MoveToLevel(levelA);
    columns_.Swap(a, b);
    LayoutLevels(levelA, levelB);
}

int CQVGroup::GetMinimumRight() const {
    int mostColumns = 1;
    for (int level = 0; level < Rows().GetLevels(); ++level) {
        mostColumns = std::max(mostColumns, CountColumnsOnLevel(level));
    }
    return GetRect().left + kMinColumnWidth * mostColumns;
}

int CQVGroup::GetColumnMaximumRight(int position) const {
    int right = GetRect().right;
    const CQVColumn* column = GetColumnAt(position);
    while (column && columns_.Has(++position) && GetColumnAt(position)->GetLevel() == column->GetLevel()) {
        right -= kMinColumnWidth;
    }
    return right;
}

int CQVGroup::CountColumnsOnLevel(int level) const {
    return columns_.CountIf([level](const CQVColumn& column) { return column.GetLevel() == level; });
}

int CQVGroup::CountColumnsAboveLevel(int level) const {
    return columns_.CountIf([level](const CQVColumn& column) { return column.GetLevel() < level; });
}

int CQVGroup::CountColumnsInGrid() const {
    return columns_.CountIf([this](const CQVColumn& column) {
        return column.GetVisible() && StartsInGrid(Settings(), column.GetHeadingRect());
    });
}

bool StartsInGrid(const CQVGridSettings& settings, const RECT& heading) {
    const RECT grid = settings.GetGridRect();
    return heading.left >= grid.left - 1 && heading.left < grid.right;
}

}  // namespace lattix
