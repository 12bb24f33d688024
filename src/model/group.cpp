/*
 * Manages one group of the layout: its heading and the columns below it, which can be spread over
 * several levels. Columns have an index for lookup and a position on screen, and IndexToPosition
 * leads from one to the other. Adding and removing work at the last position: a new column starts
 * there and is moved into place, and a leaving one is moved there first. Then the levels concerned
 * are laid out, the change is announced or the layout marked dirty, and the group is repainted.
 * Without groups mode a group stands for a single column and shares its width, visibility and
 * property prefix with it.
 */
#include "model/group.h"

#include "common/units.h"
#include "framework/property_exchange.h"
#include "platform/text.h"

namespace lattix {

// The group starts as wide as a new column: the default column width if one is set, otherwise 3200
// HIMETRIC.
CQVGroup::CQVGroup(LayoutLink link) : link_(std::move(link)), width_(Settings().GetDefaultColumnWidth()) {
    heading_.area.SetAlignment(CaptionAlignment::Center);
}

// Loading appends columns and then addresses them from position 0, so the group must be empty
// before a load.
void CQVGroup::DoPropExchange(const std::string& prefix, PropertyExchange& exchange) {
    const bool useGroups = Settings().GetUseGroups();
    // A hidden column keeps a new width to itself until it is shown.
    if (!useGroups && !visible_ && GetColumnCount() > 0) width_ = GetColumnAt(0)->GetWidthHimetric();
    exchange.Long(prefix + "Width", width_, 0);
    exchange.Bool(prefix + "Visible", visible_, true);
    // 0 is also the default of the property, so a file without a width ends up here too.
    if (exchange.IsLoading() && width_ == 0) width_ = Settings().GetDefaultColumnWidth();
    if (useGroups) ExchangeCaption(prefix, exchange);

    int count = GetColumnCount();
    exchange.Short(prefix + "Columns.Count", count, 1);
    if (exchange.IsLoading()) {
        // The count comes from the file: a negative one becomes 0, and RequireRoomFor sees it
        // before any column is made.
        count = std::max(count, 0);
        exchange.RequireRoomFor(count);
        // Without groups there is at least one column, which the calls on GetColumnAt(0) below
        // depend on.
        CreateColumns(useGroups ? count : std::max(count, 1));
        if (!useGroups) {
            GetColumnAt(0)->SetWidthHimetric(width_);
            GetColumnAt(0)->SetVisibleFlag(visible_);
        }
    }

    const auto columns = columns_.Shown();
    for (int position = 0; position < count; ++position) {
        // In groups mode the third column reads from the group's prefix plus "Columns(2).".
        // Otherwise the column's properties sit directly under the group's prefix.
        const std::string ownPrefix = useGroups ? "Columns(" + std::to_string(position) + ")." : "";
        columns[position]->DoPropExchange(prefix + ownPrefix, exchange);
    }
}

// Runs in groups mode only. Values held by the heading area or by style set references travel
// through locals and are applied after a load; the others are exchanged in place.
void CQVGroup::ExchangeCaption(const std::string& prefix, PropertyExchange& exchange) {
    std::string caption = GetCaption();
    CaptionAlignment alignment = heading_.area.GetAlignment();
    std::string headStyleSet = heading_.styleSet.Name();
    std::string styleSet = styleSet_.Name();
    exchange.Text(prefix + "Caption", caption);
    exchange.Short(prefix + "CaptionAlignment", alignment, CaptionAlignment::Center);
    exchange.Bool(prefix + "AllowSizing", allowSizing_, true);
    exchange.Bool(prefix + "HasHeadForeColor", heading_.foreColor.inUse, false);
    exchange.Bool(prefix + "HasHeadBackColor", heading_.backColor.inUse, false);
    exchange.Color(prefix + "HeadForeColor", heading_.foreColor.value, 0);
    exchange.Color(prefix + "HeadBackColor", heading_.backColor.value, 0);
    exchange.Text(prefix + "HeadStyleSet", headStyleSet);
    exchange.Text(prefix + "StyleSet", styleSet);
    if (exchange.IsSaving()) return;

    heading_.area.SetText(std::move(caption));
    heading_.area.SetAlignment(alignment);
    SetHeadStyleSet(headStyleSet);
    SetStyleSet(styleSet);
}

void CQVGroup::ReleaseAllColumns() {
    // The columns are taken out of the group first, so each one is told to leave when the group no
    // longer lists it.
    for (const auto& column : columns_.TakeAll()) column->LeaveLayout();
}

void CQVGroup::LeaveLayout() {
    removed_ = true;
    ReleaseAllColumns();
}

// Case does not matter, and of several columns with the same caption the last one is found.
std::optional<int> CQVGroup::FindColumnByCaption(std::string_view caption) const {
    return columns_.FindLast([&](const CQVColumn& column) { return EqualsIgnoringCase(column.GetCaption(), caption); });
}

std::optional<int> CQVGroup::FindColumnByName(std::string_view name) const {
    return columns_.FindLast([&](const CQVColumn& column) { return EqualsIgnoringCase(column.GetNameString(), name); });
}

// Passes the group's style set data on to a column. Each path that puts a column into the group
// has to call it, or the column would go without the group's styles.
void CQVGroup::Adopt(CQVColumn& column) const {
    column.SetGroupHeadStyleSetData(heading_.styleSet.Data());
    column.SetGroupStyleSetData(styleSet_.Data());
}

void CQVGroup::CreateColumns(int count) {
    for (int made = 0; made < count; ++made) {
        const auto column = MakeCom<CQVColumn>(link_);
        Adopt(*column);
        columns_.Insert(GetColumnCount(), column);
    }
}

// The new column gets a provisional place across the whole group on the last level. With two
// levels, a line height of 20 and a group heading that ends at 30, its heading runs from 30 + 20 =
// 50 to 70.
void CQVGroup::InsertColumn(int position) {
    const int level = Rows().GetLevels() - 1;
    const int lineHeight = Rows().GetHeadingLineHeight();
    const int top = GetRect().bottom + level * lineHeight;
    const auto column = MakeCom<CQVColumn>(link_);
    column->SetHeadingRect({GetRect().left, top, GetRect().right, top + lineHeight});
    column->SetLevelValue(level);
    column->CreateCellAreas();
    InsertColumnObject(position, column);
}

void CQVGroup::InsertColumnObject(int position, const ComPtr<CQVColumn>& column) {
    // Announcing the change can run host code that drops the group, so this reference keeps it
    // alive to the end.
    const ComPtr<CQVGroup> self = this;
    const int lastLevel = Rows().GetLevels() - 1;
    const int lastPosition = GetColumnCount();
    column->MoveToLevel(lastLevel);
    Adopt(*column);
    columns_.Insert(std::clamp(position, 0, lastPosition), column);

    if (position < lastPosition) {
        // The column is on screen at the end so far. For position 1 among three older columns it
        // moves from 3 to 1.
        MoveColumn(lastPosition, position);
    } else {
        // The column stays last. It has to be inserted before this, because MakeRoomOnLevel counts
        // it.
        MakeRoomOnLevel(lastLevel);
        LayoutLevel(lastLevel);
    }
    link_.AnnounceChange();
    Invalidate();
}

// The doubled width is read as a length in the container's units, which is how existing forms got their widths.
void CQVGroup::MakeRoomOnLevel(int level) {
    // The width of a hidden group is taken from width_ instead of its rectangle. Three columns on
    // the level need three times kMinColumnWidth.
    const int pixels = visible_ ? Width(GetRect()) : QVHimetricToPixelsX(width_);
    if (pixels < kMinColumnWidth * CountColumnsOnLevel(level)) SetContainerWidth(2 * static_cast<float>(width_));
}

void CQVGroup::RemoveColumn(int index) {
    const ComPtr<CQVGroup> self = this;
    const ComPtr<CQVColumn> column = columns_.AtIndex(index);
    if (!column) return;
    // The move to the end can change the column's level, so the old one is noted first and both
    // levels are laid out afterwards.
    const int formerLevel = column->GetLevel();
    MoveColumn(IndexToPosition(index), GetColumnCount() - 1);
    column->DestroyCellAreas();
    // If the column has already left the group during the calls above, there is nothing more to
    // remove, lay out or announce.
    if (columns_.PositionOf(column.Get()) < 0) return;

    columns_.Remove(column.Get());
    column->LeaveLayout();
    LayoutLevels(formerLevel, column->GetLevel());
    link_.AnnounceChange();
    Invalidate();
}

// Takes a column out but keeps it usable: unlike RemoveColumn it leaves the cell areas and does
// not call LeaveLayout. It announces nothing and only marks the layout dirty. The caller receives
// the column, or null if the index has none.
ComPtr<CQVColumn> CQVGroup::DetachColumn(int index) {
    ComPtr<CQVColumn> column = columns_.AtIndex(index);
    if (!column) return nullptr;
    const int formerLevel = column->GetLevel();
    MoveColumn(IndexToPosition(index), GetColumnCount() - 1);
    columns_.Remove(column.Get());
    LayoutLevels(formerLevel, column->GetLevel());
    Settings().SetLayoutDirty(true);
    Invalidate();
    return column;
}

void CQVGroup::RemoveAllColumns() {
    const ComPtr<CQVGroup> self = this;
    // This must come before the release, since it finds the cells through the group's columns.
    DestroyRowCells();
    ReleaseAllColumns();
    link_.AnnounceChange();
    Settings().GetGridWindow().Invalidate(Settings().GetGridRect());
}

// Only swaps the object at this position. The old column is not told to leave, and layout,
// announcement and repaint are left to the caller.
void CQVGroup::SetColumnAt(int position, const ComPtr<CQVColumn>& column) {
    Adopt(*column);
    columns_.Replace(position, column);
}

void CQVGroup::CreateRowCells() {
    for (const auto& column : columns_.Shown()) column->CreateCellAreas();
}

void CQVGroup::DestroyRowCells() {
    // The loop runs over a copy, so a change to the group's columns while cells are being
    // destroyed does not upset it.
    for (const auto& column : std::vector(columns_.Shown())) column->DestroyCellAreas();
}

// Style sets come first, the control's and the group's. Without a value there, a colour falls back
// to the group's own if in use, then to the header's text colour or the bevel face. The font goes
// straight to the control's heading font.
QV_CELL_STYLE CQVGroup::GetHeadStyle() const {
    const StyleSetChain styleSets{Settings().GetHeadStyleSetData(), heading_.styleSet.Data()};
    return {FirstFont(styleSets, Settings().GetHeadFontHolder()),
            FirstForeColor(styleSets).value_or(heading_.foreColor.Or(Rows().GetForeColor())),
            FirstBackColor(styleSets).value_or(heading_.backColor.Or(Settings().GetBevelColorFace())),
            FirstAlignment(styleSets).value_or(heading_.area.GetAlignment())};
}

// Marks the heading and all columns but repaints nothing, unlike SetCaptionSelected, which changes
// and repaints the heading alone.
void CQVGroup::SetSelected(bool selected) {
    heading_.area.SetInverted(selected);
    for (const auto& column : columns_.Shown()) column->SetSelectedDisplay(selected);
}

void CQVGroup::SetCaptionSelected(bool selected) {
    if (selected == IsSelected()) return;
    heading_.area.SetInverted(selected);
    InvalidateCaption();
}

// Repaints just the columns that were selected and returns their number. The heading keeps its
// state.
int CQVGroup::DeselectColumns() {
    int deselected = 0;
    for (const auto& column : columns_.Shown()) {
        if (!column->IsSelected()) continue;
        column->SetSelectedDisplay(false);
        column->InvalidateColumn();
        ++deselected;
    }
    return deselected;
}

// The first column answers for the row, as SetRowHighlight sets all columns alike. A group without
// columns is never highlighted.
bool CQVGroup::IsRowHighlighted(int slot) const {
    return GetColumnCount() > 0 && GetColumnAt(0)->GetSlotCell(slot).IsInverted();
}

void CQVGroup::SetRowHighlight(int slot, bool highlighted) {
    for (const auto& column : columns_.Shown()) column->GetSlotCell(slot).SetInverted(highlighted);
}

std::optional<int> CQVGroup::HitTestHeadingLevel(POINT point) const {
    const int lineHeight = Rows().GetHeadingLineHeight();
    // With the heading's bottom at 40, lines of 20 and two levels, y = 65 gives depth 25 and level
    // 1, while y = 80 gives 40 / 20 = 2, which is no level. The test for a zero line height guards
    // the division.
    const int depth = point.y - GetRect().bottom;
    if (point.x <= GetRect().left || point.x >= GetRect().right || lineHeight == 0 || depth < 1) return std::nullopt;
    return depth / lineHeight < Rows().GetLevels() ? std::optional(depth / lineHeight) : std::nullopt;
}

std::optional<int> CQVGroup::HitTestColumnSwapButton(POINT point) const {
    return columns_.FindLast([point](const CQVColumn& column) { return column.HitTestSwapButton(point); });
}

std::optional<int> CQVGroup::HitTestColumnHeading(POINT point) const {
    return columns_.FindLast([point](const CQVColumn& column) { return Contains(column.GetHeadingRect(), point); });
}

// The right edge of a level's last column is the group's own.
std::optional<int> CQVGroup::HitTestColumnSizer(POINT point) const {
    // Starts at the last column but one, so fewer than two columns give no hit. A column whose
    // successor is on another level ends its own level and is skipped: with levels 0, 0, 1 only
    // position 0 can match.
    for (int position = GetColumnCount() - 2; position >= 0; --position) {
        const CQVColumn& column = *GetColumnAt(position);
        if (column.GetAllowSizing() && GetColumnAt(position + 1)->GetLevel() == column.GetLevel() &&
            IsOnRightSizer(column.GetHeadingRect(), point)) {
            return position;
        }
    }
    return std::nullopt;
}

bool IsOnRightSizer(const RECT& heading, POINT point) {
    // The reach extends to both sides of the edge and excludes its limit. A heading without width
    // has no sizer.
    return Width(heading) != 0 && std::abs(point.x - heading.right) < kSizerReach && point.y > heading.top &&
           point.y < heading.bottom;
}

void CQVGroup::PaintHeader(Canvas& canvas, const RECT& clip) {
    if (!visible_ || !Intersects(StripBelow(Rows(), GetRect()), clip)) return;
    // The filler goes first, so that the columns are drawn over it.
    PaintFiller(canvas, clip);
    const RECT columnClip{clip.left, clip.top - 1, clip.right, clip.bottom};
    for (const auto& column : columns_.Shown()) column->DrawCells(canvas, columnClip);
    heading_.Paint(link_, canvas, clip, heading_.styleSet.Data());
}

// The background shows only where a level has no column that reaches the right edge.
void CQVGroup::PaintFiller(Canvas& canvas, const RECT& clip) const {
    int coveredLevels = 0;
    for (const auto& column : columns_.Shown()) {
        // Counts covered levels from the top and relies on the columns being in level order. If
        // level 1 of three has a gap, the count stops at 1 and the filler is drawn.
        if (column->GetVisible() && column->GetLevel() == coveredLevels &&
            column->GetHeadingRect().right == GetRect().right) {
            ++coveredLevels;
        }
    }
    if (coveredLevels >= Rows().GetLevels()) return;

    CQVArea filler;
    filler.SetRectCoords(GetRect().left + 1, GetRect().bottom, GetRect().right, Rows().GetRowsAreaHeight());
    filler.SetDividerPen(QVPenNull);
    filler.SetBackBrush(Rows().GetBackBrush());
    filler.Draw(canvas, clip);
}

void CQVGroup::InvalidateCaption() const {
    if (IsInLayout()) InvalidateInGrid(Settings(), GetRect());
}

void CQVGroup::Invalidate() const {
    if (IsInLayout()) InvalidateInGrid(Settings(), StripBelow(Rows(), GetRect()));
}

void CQVGroup::InvalidateRow(int slot) const {
    for (const auto& column : columns_.Shown()) column->InvalidateCell(slot);
}

}  // namespace lattix
