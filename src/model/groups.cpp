// Building, removing, persisting and painting the groups.
#include "model/groups.h"

#include "common/units.h"
#include "framework/control.h"
#include "framework/font_holder.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kSplitterWidth = 3;

}  // namespace

CQVGroups::CQVGroups(LayoutLink link) : link_(std::move(link)) {
    captionBar_.SetNoPrefix(false);
}

// Alignment and count pass through local copies, which are written back only when loading. In
// groups mode the entries are kept as "Groups(0).", "Groups(1)." and so on, in display order.
void CQVGroups::DoPropExchange(PropertyExchange& exchange) {
    const std::string entries = UsesGroups() ? "Groups" : "Columns";
    CaptionAlignment alignment = captionBar_.GetAlignment();
    int count = GetGroupCount();
    exchange.Short("CaptionAlignment", alignment, CaptionAlignment::Center);
    exchange.Short("SplitterPos", splitterPosition_, 0);
    exchange.Bool("SplitterVisible", splitterVisible_, false);
    exchange.Short(entries + ".Count", count, 1);
    if (exchange.IsLoading()) {
        captionBar_.SetAlignment(alignment);
        // Room is required before the old groups are destroyed. A negative count asks for none and
        // then creates no groups.
        exchange.RequireRoomFor(std::max(count, 0));
        DestroyGroups();
        CreateGroups(count);
    }

    int position = 0;
    // Goes through a copy of the list, so that a change to the layout during the exchange cannot
    // upset the loop.
    for (const auto& group : std::vector(groups_.Shown())) {
        group->DoPropExchange(entries + "(" + std::to_string(position++) + ").", exchange);
    }
}

void CQVGroups::CreateGroups(int count) {
    for (int made = 0; made < count; ++made) groups_.Insert(GetGroupCount(), MakeCom<CQVGroup>(link_));
}

void CQVGroups::CreateGroupColumns(int position, int count) {
    if (CQVGroup* group = GetGroupAt(position)) group->CreateColumns(count);
}

void CQVGroups::DestroyGroups() {
    // The list is emptied first, so no group is still listed while it leaves the layout. One that
    // a host holds lives on without columns.
    for (const auto& group : groups_.TakeAll()) group->LeaveLayout();
}

void CQVGroups::CreateRowCells() {
    for (const auto& group : groups_.Shown()) group->CreateRowCells();
}

void CQVGroups::DestroyRowCells() {
    // The copy keeps the loop and its groups valid when host code changes the layout.
    for (const auto& group : std::vector(groups_.Shown())) group->DestroyRowCells();
}

// The group is laid out at the right end and then moved to its place, so the move does the
// shifting of the neighbors. With three groups and position 1, it gets storage index 1, stands at
// display position 3 and moves to 1.
void CQVGroups::AddGroup(int position, std::optional<int> pixelWidth) {
    const auto group = MakeCom<CQVGroup>(link_);
    if (pixelWidth) group->SetWidth(QVPixelsToHimetricX(*pixelWidth));
    const RECT rect = PlaceForNewGroup(pixelWidth.value_or(QVHimetricToPixelsX(group->GetWidth())));
    group->SetRect(rect);
    if (!UsesGroups()) {
        group->CreateColumns(1);
        group->GetColumnAt(0)->SetHeadingRect(
            {rect.left, rect.bottom, rect.right, rect.bottom + Rows().GetHeadingLineHeight()});
        group->CreateRowCells();
    }

    const int last = GetGroupCount();
    groups_.Insert(std::clamp(position, 0, last), group);
    UpdateScrollMaximum();
    if (position < last) MoveGroup(last, position);
    AnnounceAtRunTime(last == 0);
}

// A new group starts at the right edge of the last one: if that is 300 and the width 100, it
// reaches from 300 to 400. The first group starts beside the record selectors, under the caption
// bar.
RECT CQVGroups::PlaceForNewGroup(int pixelWidth) const {
    if (const CQVGroup* last = GetGroupAt(GetGroupCount() - 1)) {
        const RECT& rect = last->GetRect();
        return {rect.right, rect.top, rect.right + pixelWidth, rect.bottom};
    }
    const int left = captionBar_.GetRect().left + Rows().GetRecordSelectorWidth();
    const int top = captionBar_.GetRect().bottom;
    return {left, top, left + pixelWidth, top + (UsesGroups() ? Rows().GetGroupHeaderHeight() : 0)};
}

// Destroying the cells shows a hidden column, which at the far right disturbs neither the view nor the frozen groups.
// It can also run host code, which may have moved or removed the group by then.
void CQVGroups::RemoveGroup(int index) {
    // The counted reference keeps the group alive even if host code removes it in the meantime.
    const ComPtr<CQVGroup> group = groups_.AtIndex(index);
    if (!group) return;
    MoveAndKeepView(FindObjectPosition(*group), GetGroupCount() - 1);
    group->DestroyRowCells();
    const int position = FindObjectPosition(*group);
    // Already removed by host code, which leaves nothing more to take out or announce.
    if (position < 0) return;

    MoveAndKeepView(position, GetGroupCount() - 1);
    groups_.Remove(group.Get());
    group->LeaveLayout();
    UpdateScrollMaximum();
    AnnounceRemoval();
}

// The cells go first, while the groups are still in the layout, since host code can run then.
void CQVGroups::RemoveAllGroups(bool notify) {
    DestroyRowCells();
    DestroyGroups();
    scrollPosition_ = scrollMaximum_ = 0;
    if (notify) AnnounceRemoval();
}

void CQVGroups::RemoveAllColumns() {
    DestroyRowCells();
    // Releasing is silent, so the host hears of one change for all groups together.
    for (const auto& group : std::vector(groups_.Shown())) group->ReleaseAllColumns();
    AnnounceRemoval();
}

void CQVGroups::UpdateScrollMaximum() {
    // The last visible group can still be scrolled to: five visible groups give 4, one or none
    // gives 0.
    scrollMaximum_ = std::max(CountVisibleEntries() - 1, 0);
}

void CQVGroups::AnnounceRemoval() const {
    link_.AnnounceChange();
    Settings().GetGridWindow().Invalidate(Settings().GetGridRect());
}

// The layout is marked as changed in either mode; the host is told and the window repainted only
// in user mode.
void CQVGroups::AnnounceAtRunTime(bool wholeControl) const {
    Settings().SetLayoutDirty(true);
    if (!Settings().IsUserMode()) return;
    link_.AnnounceChange();
    Settings().GetGridWindow().Invalidate(wholeControl ? Settings().GetControlRect() : Settings().GetGridRect());
}

// The group stored first takes over the one column of every other entry.
void CQVGroups::MergeIntoOneGroup() {
    // A copy, because each RemoveGroup below shortens the stored list.
    const Arrangement<CQVGroup>::Items entries = groups_.Stored();
    if (entries.size() < 2) return;
    CQVGroup& target = *entries.front();
    const int captionHeight = Rows().GetGroupHeaderHeight();
    RECT rect = target.GetRect();
    rect.bottom += captionHeight;
    target.SetRect(rect);

    // Inserting and removing can run host code, so the target is checked before each turn; once it
    // has left the layout, the merging stops.
    for (size_t index = entries.size() - 1; index > 0 && target.IsInLayout(); --index) {
        // The column is detached before its entry is removed, which would otherwise destroy its
        // cells.
        if (const auto column = entries[index]->DetachColumn(0)) {
            if (!column->GetVisible()) Collapse(*column);
            column->OffsetBy(0, captionHeight);
            target.InsertColumnObject(0, column);
        }
        // The index is looked up afresh, as host code may have rearranged the entries; one that is
        // gone is ignored.
        RemoveGroup(PositionToIndex(FindObjectPosition(*entries[index])));
    }
}

QV_CELL_STYLE CQVGroups::GetCaptionDrawInfo() const {
    return {FirstFont({}, Settings().GetHeadFontHolder()), Rows().GetForeColor(), Settings().GetBevelColorFace(),
            captionBar_.GetAlignment()};
}

void CQVGroups::PaintHeaders(Canvas& canvas, const RECT& clip) {
    if (paintingUnclipped_ || Intersects(Settings().GetGridRect(), clip)) {
        // Groups scrolled out to the left are left out. Without groups the start is 0 and the loop
        // does not run.
        for (int position = FirstInView(); position < GetGroupCount(); ++position) {
            GetGroupAt(position)->PaintHeader(canvas, clip);
        }
    }
    if (Intersects(captionBar_.GetRect(), clip)) PaintCaptionBar(canvas, clip);
}

void CQVGroups::PaintCaptionBar(Canvas& canvas, const RECT& clip) {
    const CQVGridSettings& settings = Settings();
    const bool disabled = IsPaintedDisabled(settings);
    settings.ApplyBevelObjects(captionBar_);
    settings.ApplyText3DColors(captionBar_);
    captionBar_.SetForeColor(disabled ? DisabledTextColor(settings.GetFaceBrush())
                                      : Control::TranslateColor(Rows().GetForeColor()));
    captionBar_.SetFont3D(disabled ? Font3D::None : settings.GetHeadFont3D());

    const FontHolder* font = settings.GetHeadFontHolder();
    // This scope and the next are named so that they last until Paint has returned; temporaries
    // would end before it.
    const FontScope fontScope(canvas, font ? font->Handle() : nullptr);
    const PictureScope picture(captionBar_, settings.GetHeadStyleSetData());
    captionBar_.Paint(canvas, clip);
}

void CQVGroups::PaintSplitter(Canvas& canvas, const RECT& clip) {
    // Skips the groups scrolled out and the frozen ones: scroll position 2 and one frozen group
    // give ordinal 3, the fourth visible group. Past the last visible group the look-up falls back
    // to position 0.
    const CQVGroup* firstScrollable = GetGroupAt(GetPositionOfVisible(scrollPosition_ + splitterPosition_));
    if (!firstScrollable || !splitterVisible_) return;

    // With frozen groups the bar begins one pixel inside the last of them: a left edge of 200
    // gives 199 to 202.
    const int left = firstScrollable->GetRect().left - (splitterPosition_ == 0 ? 0 : 1);
    const int slots = Rows().GetSlotCount();
    const int bottom =
        Settings().IsUserMode() && slots > 0 ? Rows().GetSlotRect(slots - 1).bottom : Rows().GetRowsAreaHeight();
    splitterBar_.SetRectCoords(left, Rows().GetRowsTop(), left + kSplitterWidth, bottom);
    Settings().ApplyBevelObjects(splitterBar_);
    splitterBar_.Draw(canvas, clip);
}

}  // namespace lattix
