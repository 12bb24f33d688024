/*
 * Builds the grid engine's parts around one shared `LayoutLink` and takes them apart again.
 * Settings and rows come from that link, and groups and columns are handed it. The current column
 * is not stored but looked up from the current cell at each call.
 */
#include "engine/engine_base.h"

#include "engine/active_cell.h"
#include "engine/balloon.h"
#include "engine/drop_target.h"
#include "engine/edit_window.h"
#include "engine/grid_scroll_bar.h"
#include "engine/sel_bookmarks.h"
#include "model/columns.h"

namespace lattix {

CQVGridEngineBase::CQVGridEngineBase(EngineHost& control, ControlKind kind)
    : control_(control),
      settings_(link_.Settings()),
      rows_(link_.Rows()),
      groups_(MakeCom<CQVGroups>(link_)),
      columns_(MakeCom<CQVColumns>(link_, groups_)),
      selBookmarks_(MakeCom<CQVSelBookmarks>(link_)),
      activeCell_(MakeCom<CQVActiveCell>()),
      editor_(std::make_unique<CQVEditWnd>()),
      horizontalBar_(std::make_unique<CQVScrollBar>(rows_, settings_, CQVScrollBar::Orientation::Horizontal)),
      verticalBar_(std::make_unique<CQVScrollBar>(rows_, settings_, CQVScrollBar::Orientation::Vertical)),
      balloon_(std::make_unique<CQVBalloonWnd>()),
      dropTarget_(std::make_unique<CQVDropTarget>()) {
    settings_.SetControl(&control);
    settings_.SetControlKind(kind);
}

CQVGridEngineBase::~CQVGridEngineBase() {
    // Cut first, so that the groups are destroyed when the link no longer joins them to the
    // engine.
    link_.Cut();
    groups_->DestroyGroups();
}

CQVColumn* CQVGridEngineBase::CurrentColumn() const {
    return groups_->GetColumnAt(currentCell_);
}

}  // namespace lattix
