// Measuring the fonts, placing the headings, and painting.
#include "controls/base.h"

#include <algorithm>

#include "common/units.h"
#include "common/variants.h"
#include "model/groups.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Works out where the headings lie and draws the control. On each paint DrawGrid checks whether
// the bounds, the selector width or layout_.stale call for a new layout. RecalcLayout then
// measures the fonts, places the headings and hands over to the engine, in that order, because
// each step uses sizes that the one before has stored. The sizes are kept in the engine's
// settings, rows and groups, while layout_ holds the bounds and the flags.
constexpr int kHeadingPadding = 5;
constexpr int kCellPadding = 3;
constexpr int kHiddenLayoutHeight = 20;

// The metrics are those of the font selected in the canvas, so the scope has to be in force before
// they are read.
int TextHeight(Canvas& canvas, const FontHolder& font) {
    const FontScope scope(canvas, font.Handle());
    const TextMetrics metrics = canvas.Metrics();
    return metrics.height + metrics.externalLeading;
}

// A hidden group has no width, so it can take part in the placing without moving its neighbours.
int ShownWidth(const CQVGroup& group) {
    return group.GetVisible() ? QVHimetricToPixelsX(group.GetWidth()) : 0;
}

int ShownWidth(const CQVColumn& column) {
    return column.GetVisible() ? QVHimetricToPixelsX(column.GetWidthHimetric()) : 0;
}

// `origin` is the top left corner of the first group in view; those that have scrolled out lie left of it.
void PlaceGroupHeadings(const CQVGroups& groups, POINT origin, int height) {
    int x = origin.x;
    const int firstInView = groups.GetPositionOfVisible(groups.GetHorzScrollPos());
    // With an origin of 20 and two groups of 50 and 30 scrolled out, x starts at -60 and the third
    // group lands on 20.
    for (int position = 0; position < firstInView; ++position) x -= ShownWidth(*groups.GetGroupAt(position));
    for (const auto& group : groups.Entries().Shown()) {
        group->SetRect({x, origin.y, x + ShownWidth(*group), origin.y + height});
        x = group->GetRect().right;
    }
}

void PlaceColumnHeadings(const CQVGroup& group, int levelHeight) {
    int level = -1;
    int x = 0;
    for (const auto& column : group.Columns().Shown()) {
        // Columns have to come ordered by level. A change of level starts a new line at the
        // group's left edge, and the initial -1 makes the first column do so too.
        if (std::exchange(level, column->GetLevel()) != column->GetLevel()) x = group.GetRect().left;
        const int top = group.GetRect().bottom + level * levelHeight;
        column->SetHeadingRect({x, top, x + ShownWidth(*column), top + levelHeight});
        x = column->GetHeadingRect().right;
    }
}

}  // namespace

int CQVDBBase::StandardRecordSelectorWidth() {
    // The multiplication comes first, as 5 / 4 alone would be 1. A scroll bar of 17 pixels gives
    // 85 / 4 = 21.
    return desktop::Metric(SM_CXVSCROLL) * 5 / 4;
}

void CQVDBBase::RecalcLayout(std::optional<int> levelHeight, bool refetch) {
    MeasureFonts();
    PlaceHeadings();

    CQVRowList& rows = engine_.Rows();
    const int levels = rows.GetLevels();
    // The row's pitch has to fit what it is kept in, so a larger font first takes the height that each level was
    // given beyond its line, and a font too large even for that has its lines cut.
    const int lineHeight = std::min(engine_.Settings().GetLineHeight() + kCellPadding, kMostRowPitch / levels);
    rows.SetRowHeight(levels * lineHeight);
    if (!PitchFits(lineHeight + rows.GetExtraHeight(), levels))
        rows.SetExtraHeight(kMostRowPitch / levels - lineHeight);
    std::optional<int> extraHeight;
    // An absent levelHeight compares as less than any number, so no extra height is passed on.
    // With a line height of 19, a level of 25 gives 6 extra, and one of 15 gives none.
    if (levelHeight >= lineHeight) extraHeight = *levelHeight - lineHeight;

    // The first layout never asks for a refetch, and it takes an extra height only for a Combo.
    if (!std::exchange(layout_.ready, true)) {
        engine_.RecalcLayout({}, false);
        if (extraHeight && engine_.GetControlKind() == ControlKind::Combo) rows.SetExtraHeight(*extraHeight);
        return;
    }
    engine_.SetInLayoutRecalc(true);
    engine_.RecalcLayout(extraHeight, refetch && engine_.GetCursor());
    engine_.SetInLayoutRecalc(false);
    if (!layout_.listSizing) engine_.ClampSplitterPos();
}

void CQVDBBase::RelayoutIfReady() {
    if (!layout_.ready) return;
    RecalcLayout();
    InvalidateDisplay();
}

void CQVDBBase::MeasureFonts() {
    engine_.UseFonts(Font(), HeadFont());
    CQVGridSettings& settings = engine_.Settings();
    InformationCanvas canvas;
    settings.SetHeadLineHeight(TextHeight(canvas, *settings.GetHeadFontHolder()));
    settings.SetLineHeight(TextHeight(canvas, *settings.GetFontHolder()));
}

// Without a border the control is laid out one pixel larger all round, so that its frame falls outside.
void CQVDBBase::PlaceHeadings() {
    CQVGridSettings& settings = engine_.Settings();
    CQVRowList& rows = engine_.Rows();
    CQVGroups& groups = engine_.Groups();
    const int lineHeight = settings.GetHeadLineHeight() + kHeadingPadding;
    rows.SetGroupHeaderHeight(properties_.groupHeaders ? properties_.groupHeadLines * lineHeight : 0);
    rows.SetHeadingLineHeight(properties_.columnHeaders ? properties_.headLines * lineHeight : 0);
    rows.SetRecordSelectorWidth(properties_.recordSelectors ? layout_.recordSelectorWidth : 0);

    settings.SetControlRect(properties_.borderStyle == BorderStyle::None ? Inflate(layout_.bounds, 1, 1)
                                                                         : layout_.bounds);
    const RECT control = settings.GetControlRect();
    const int captionBottom = control.top + (engine_.IsGrid() && !GetText().empty() ? lineHeight : 0);
    groups.CaptionBar().SetRectCoords(control.left, control.top, control.right, captionBottom);

    PlaceGroupHeadings(groups, {control.left + rows.GetRecordSelectorWidth(), captionBottom},
                       settings.GetUseGroups() ? rows.GetGroupHeaderHeight() : 0);
    // Column headings start from the bottom and left edges of their group, so the group rectangles
    // must be set by now.
    for (const auto& group : groups.Entries().Shown()) PlaceColumnHeadings(*group, rows.GetHeadingLineHeight());
}

void CQVDBBase::OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    DrawGrid(canvas, bounds, invalid);
}

void CQVDBBase::DrawGrid(Canvas& canvas, const RECT& bounds, const RECT& invalid) {
    // The event fired below can run the container's code, which may let go of the control during
    // the paint.
    const ComPtr<Control> keepAlive = this;
    layout_.painted = true;
    if (initColumnProps_.stage == InitColumnPropsState::Stage::DueAtPaint && engine_.GetFreezeEventsCalled()) {
        FireInitColumnProps();
    }
    // The user can change the system's scroll bars, and with them the record selectors, at any time.
    const int selectorWidth = StandardRecordSelectorWidth();
    if (std::exchange(layout_.recordSelectorWidth, selectorWidth) != selectorWidth) layout_.stale = true;

    // The exchange stands first, so the mark is cleared even when the bounds have changed as well.
    // A mark set again during the layout stays for the next paint.
    if (std::exchange(layout_.stale, false) || bounds != layout_.bounds) {
        if (!layout_.columnsSetUp) SetUpColumnsAfterBind();
        // This step needs the old bounds and RecalcLayout needs the new ones, so the assignment
        // has to stand between them.
        engine_.OffsetLayout({bounds.left, bounds.top}, {layout_.bounds.left, layout_.bounds.top});
        layout_.bounds = bounds;
        RecalcLayout();
    }
    engine_.UseFonts(Font(), HeadFont());
    engine_.Paint(canvas, bounds, invalid);
}

// Runs the paint code on an information canvas with an empty invalid rectangle, so that a layout
// exists without a real paint. A grid does so only if the container reports it as invisible; a
// Visible that is missing or cannot be read as a Boolean does not count as that.
void CQVDBBase::PrimeLayout() {
    const RECT bounds{0, 0, desktop::ScreenSize().cx, kHiddenLayoutHeight};
    InformationCanvas canvas;
    if (!engine_.IsGrid()) return DrawGrid(canvas, bounds, {});
    const auto visible = GetExtendedProperty("Visible");
    if (visible && ToBool(*visible) == false) OnDraw(canvas, bounds, {});
}

void CQVDBBase::ClearRecordSelectorFrame() {
    CQVRowList& rows = engine_.Rows();
    for (int slot = 0; slot < rows.GetSlotCount(); ++slot) {
        CQVPictureArea& selector = *rows.GetSlotArea(slot);
        // The return ends the search, so only the first slot with the mark is cleared.
        if (selector.GetFrameIndex() == kAddNewMarker) return selector.SetFrameIndex(kNoMarker);
    }
}

}  // namespace lattix
