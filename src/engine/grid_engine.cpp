// The life of the engine and of the grid window, and small services.
#include "engine/grid_engine.h"

#include "common/mouse_watch.h"
#include "engine/active_cell.h"
#include "engine/drop_target.h"
#include "engine/edit_window.h"
#include "model/groups.h"

namespace lattix {

// Ties the engine's helpers to its own life and to the grid window's: construction gives the
// settings and the active cell their way back to the engine, and OnDestroy undoes the
// registrations of OnCreateWindow.
CQVGridEngine::CQVGridEngine(EngineHost& control, ControlKind kind) : CQVGridEngineBase(control, kind) {
    settings_.SetEngine(this);
    activeCell_->SetOwner(this);
}

CQVGridEngine::~CQVGridEngine() {
    activeCell_->SetOwner(nullptr);
}

void CQVGridEngine::OnCreateWindow() {
    if (!IsGrid()) return;
    dropTarget_->Register(GridWindow(), *this);
    // With balloon help off the exchange never runs, so the flag is set only when the window is
    // registered, and just once.
    if (options_.balloonHelp && !std::exchange(hover_.registered, true)) QVRegisterHoverWindow(GridWindow());
}

void CQVGridEngine::OnDestroy() {
    if (!IsGrid()) return;
    CloseLinkedDropDown();
    cellList_ = {};
    HideBalloon();
    dropTarget_->Revoke();
    if (std::exchange(hover_.registered, false)) QVUnregisterHoverWindow(GridWindow());
    // The hook is left alone when its owner is another window.
    if (QVInCellComboOwner() == GridWindow()) QVUnhookInCellCombo();
}

bool CQVGridEngine::HasFocus() const {
    return GridWindow().HasFocus() || editor_->HasFocus() || inCellCombo_.HasFocus();
}

void CQVGridEngine::InvalidateGridRect(const RECT& rect) const {
    InvalidateInGrid(settings_, rect);
}

void CQVGridEngine::UpdateGridWindow() const {
    GridWindow().Update();
}

bool CQVGridEngine::DetectHtmlHost() {
    host_.browserLevel = static_cast<int>(QVGetBrowserHostLevel(control_.GetClientSite()));
    return host_.browserLevel != 0;
}

int CQVGridEngine::GetHtmlHostKind() {
    // Zero also means not yet detected, so after a result of 0 the next call asks again.
    if (host_.browserLevel == 0) DetectHtmlHost();
    return host_.browserLevel;
}

}  // namespace lattix
