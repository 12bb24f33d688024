// What the controls' methods ask of the engine: finding things under a point, bookmarks, scrolling and moving.
#include <algorithm>

#include "common/messages.h"
#include "common/units.h"
#include "engine/edit_window.h"
#include "engine/grid_engine.h"
#include "engine/grid_scroll_bar.h"
#include "model/groups.h"

namespace lattix {
namespace {

POINT ToPixels(const CQVGridSettings& settings, float x, float y) {
    return QVContainerToPixelPoint(settings.GetControl(), {x, y}, settings.GetVBFormat() != nullptr);
}

int ScrolledBy(int position, int distance, int largest) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{position} + distance, 0, std::max(largest, 0)));
}

}  // namespace

// Groups that are scrolled out lie under the selectors and beyond the control, so they are asked last.
WhereIs CQVGridEngine::WhereIs(float x, float y) {
    using enum lattix::WhereIs;
    const POINT point = ToPixels(settings_, x, y);
    if (!Contains(settings_.GetControlRect(), point)) return Nothing;
    if (Contains(groups_->CaptionBar().GetRect(), point)) return GridHeading;
    if (Contains(layout_.headingCorner.GetRect(), point)) return GridSelector;
    if (rows_.HitTestRecordSelector(point)) return RecordSelectors;
    if (groups_->HitTestGroup(point)) return settings_.GetUseGroups() ? GroupHeading : ColumnHeading;
    if (groups_->HitTestColumnHeading(point)) return ColumnHeading;
    return groups_->HitTestCell(point) ? Data : Background;
}

int CQVGridEngine::ColContaining(float x, const VARIANT& y) {
    if (y.vt == VT_R4 || y.vt == VT_R8) {
        const POINT point = ToPixels(settings_, x, y.vt == VT_R4 ? y.fltVal : static_cast<float>(y.dblVal));
        if (const auto heading = groups_->HitTestColumnHeading(point)) return groups_->GetColumnNumber(*heading);
        const auto cell = groups_->HitTestCell(point);
        return cell ? groups_->GetColumnNumber(cell->position) : -1;
    }
    const LONG pixelX = ToPixels(settings_, x, 0).x;
    if (const auto group = groups_->HitTestGroup({pixelX, layout_.headingBand.top})) {
        return groups_->PositionToIndex(*group);
    }
    const auto cell = groups_->HitTestCell({pixelX, layout_.dataBand.top});
    return cell ? groups_->PositionToIndex(cell->position.group) : -1;
}

int CQVGridEngine::GrpContaining(float x) {
    return settings_.GetUseGroups() ? ColContaining(x, Variant::Missing()) : -1;
}

int CQVGridEngine::RowContaining(float y) {
    const auto cell = groups_->HitTestCell({layout_.dataBand.left, ToPixels(settings_, 0, y).y});
    return cell ? cell->slot : -1;
}

float CQVGridEngine::RowTop(int slot) {
    return rows_.HasSlot(slot) ? QVPixelToContainerPoint(&control_, {0, rows_.GetSlotRect(slot).top}).y : 0;
}

Variant CQVGridEngine::GetRowBookmark(int slot) const {
    const Bookmark bookmark = rows_.GetSlotBookmark(slot);
    if (bookmark.IsEmpty() || rows_.IsPastLastRow(slot)) return {};
    return HostBookmark(bookmark);
}

Variant CQVGridEngine::HostBookmark(const Bookmark& bookmark) const {
    return bookmark.Length() > Bookmark::kMaxBytes ? Variant()
                                                   : QVBookmarkToVariant(bookmark, settings_.GetBookmarkType());
}

Variant CQVGridEngine::GetRelativeBookmark(int rows) {
    const int64_t target = int64_t{rows_.GetCurrentRow()} + rows;
    if (!source_.fetch || target < 0 || target >= rows_.GetRowCount()) return {};

    // During RowLoaded some slots still hold the bookmarks of other rows.
    const bool loading = settings_.GetLoadingRowSlot() >= 0;
    SaveFetchPosition(0);
    MoveWorkingCursor(static_cast<int>(target) - rows_.GetFirstRow() + 1,
                      loading ? SlotBookmarks::Ignore : SlotBookmarks::Use);
    Variant bookmark = GetWorkingBookmarkVariant();
    RestoreFetchPosition();
    return bookmark;
}

void CQVGridEngine::Scroll(int columns, int rows, bool redraw) {
    const int left = groups_->GetHorzScrollPos();
    const int newLeft = ScrolledBy(left, columns, groups_->GetHorzScrollMax() - horizontalBar_->GetPageSize());
    if (columns != 0 && newLeft != left) HScroll(SB_THUMBPOSITION, 0, newLeft);

    const int top = rows_.GetFirstRow();
    const int newTop = ScrolledBy(top, rows, rows_.GetRowCount() - verticalBar_->GetPageSize());
    if (rows != 0 && newTop != top) VScroll(SB_THUMBPOSITION, 0, newTop, redraw);
}

void CQVGridEngine::MoveFirst() {
    MoveCursorFirst();
    if (source_.original) FollowCursorInList(BookmarkOf(source_.attached));
}

void CQVGridEngine::MovePrevious() {
    MoveRecords(-1);
}

void CQVGridEngine::MoveNext() {
    MoveRecords(1);
}

void CQVGridEngine::MoveLast() {
    MoveCursorLast();
    if (source_.original) FollowCursorInList(BookmarkOf(source_.attached));
}

void CQVGridEngine::MoveRecords(int rows) {
    MoveCurrentRowBy(rows);
    if (source_.original) FollowCursorInList(BookmarkOf(source_.attached));
}

int CQVGridEngine::ColPosition(int position) const {
    return groups_->GetColumnNumber(groups_->FlatPositionToColumn(position));
}

int CQVGridEngine::GrpPosition(int position) const {
    return settings_.GetUseGroups() ? groups_->PositionToIndex(position) : -1;
}

void CQVGridEngine::Reset() {
    groups_->RemoveAllGroups(true);
}

bool CQVGridEngine::IsAddRow() const {
    return rowEdit_.adding || rows_.GetCurrentRow() == rows_.GetRowCount();
}

bool CQVGridEngine::IsItemInList() {
    const CQVColumn* column = CurrentColumn();
    if (!column || !column->GetDropDownHwnd()) return false;
    const WindowRef dropDown = column->GetDropDownHwnd();
    const std::string text = editor_->GetValueText();
    return dropDown.Send(QVM_IsTextInList, 0, ToLParam(text.c_str())) != 0;
}

std::string CQVGridEngine::GetColumnCaptionText(int number) const {
    const CQVColumn* column = groups_->GetStoredColumn(groups_->FlatIndexToColumn(number));
    return column ? column->GetCaption().substr(0, kColumnCaptionSize - 1) : std::string();
}

}  // namespace lattix
