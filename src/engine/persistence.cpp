// The engine's share of the persistent properties, and the way in for layout files.
#include <optional>

#include "engine/grid_engine.h"
#include "framework/property_exchange.h"
#include "model/groups.h"
#include "model/layout_file.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

// The versions of the format that brought these names.
constexpr uint32_t kBalloonHelpVersion = 0x00020002;
constexpr uint32_t kUseDefaultsVersion = 0x00020005;
constexpr uint32_t kTabNavigationVersion = 0x00020006;

// The defaults handed over below are the initial values of GridOptions itself, so changing one
// there changes it for persistence as well.
constexpr GridOptions kDefaults;

// Saving always carries everything; loading depends on the version that was stored. Data of
// version 0x00020004 has the newer balloon help name but neither UseDefaults nor TabNavigation.
bool Carries(const PropertyExchange& exchange, uint32_t version) {
    return exchange.IsSaving() || exchange.Version() >= version;
}

// The same calls load and save, with the options passed by reference. The names are the keys of
// stored data, so renaming one cuts it off from what was saved before. AllowColumnMoving and
// AllowColumnSwapping go as Short, unlike their neighbours.
void ExchangeUserRights(PropertyExchange& exchange, GridOptions& options) {
    exchange.Bool("AllowRowSizing", options.allowRowSizing, kDefaults.allowRowSizing);
    exchange.Bool("AllowGroupSizing", options.allowGroupSizing, kDefaults.allowGroupSizing);
    exchange.Bool("AllowColumnSizing", options.allowColumnSizing, kDefaults.allowColumnSizing);
    exchange.Bool("AllowGroupMoving", options.allowGroupMoving, kDefaults.allowGroupMoving);
    exchange.Short("AllowColumnMoving", options.allowColumnMoving, kDefaults.allowColumnMoving);
    exchange.Bool("AllowGroupSwapping", options.allowGroupSwapping, kDefaults.allowGroupSwapping);
    exchange.Short("AllowColumnSwapping", options.allowColumnSwapping, kDefaults.allowColumnSwapping);
    exchange.Bool("AllowGroupShrinking", options.allowGroupShrinking, kDefaults.allowGroupShrinking);
    exchange.Bool("AllowColumnShrinking", options.allowColumnShrinking, kDefaults.allowColumnShrinking);
    exchange.Bool("AllowDragDrop", options.allowDragDrop, kDefaults.allowDragDrop);
}

void ExchangeSelectionTypes(PropertyExchange& exchange, GridOptions& options) {
    exchange.Short("SelectTypeCol", options.selectTypeCol, kDefaults.selectTypeCol);
    exchange.Short("SelectTypeRow", options.selectTypeRow, kDefaults.selectTypeRow);
    exchange.Bool("SelectByCell", options.selectByCell, kDefaults.selectByCell);
}

void ExchangeBehaviour(PropertyExchange& exchange, GridOptions& options) {
    // The older name is used only to load data from before that version. Saving writes the newer
    // one.
    exchange.Bool(Carries(exchange, kBalloonHelpVersion) ? "BalloonHelp" : "bBalloonHelp", options.balloonHelp,
                  kDefaults.balloonHelp);
    exchange.Short("RowNavigation", options.rowNavigation, kDefaults.rowNavigation);
    exchange.Short("CellNavigation", options.cellNavigation, kDefaults.cellNavigation);
    exchange.Long("MaxSelectedRows", options.maxSelectedRows, kDefaults.maxSelectedRows);
}

// An option that the stored data is too old for is not exchanged at all, so it keeps the value it
// had before loading, which need not be the default.
void ExchangeLaterOptions(PropertyExchange& exchange, GridOptions& options) {
    if (Carries(exchange, kUseDefaultsVersion))
        exchange.Bool("UseDefaults", options.useDefaults, kDefaults.useDefaults);
    if (Carries(exchange, kTabNavigationVersion)) {
        exchange.Short("TabNavigation", options.tabNavigation, kDefaults.tabNavigation);
    }
}

// Scrolling moves the other groups past the frozen ones, which is an order that must not be saved. While this exists,
// a grid with frozen groups stands at its left end.
class RestingOrder {
public:
    // Zero stands for nothing to undo: either no groups are frozen or the grid is at its left end
    // already. The position must be read before the scroll that changes it.
    explicit RestingOrder(CQVGridEngine& engine)
        : engine_(engine), position_(engine.Groups().GetSplitterPos() > 0 ? engine.Groups().GetHorzScrollPos() : 0) {
        if (position_ > 0) engine_.ScrollFullyLeft();
    }
    RestingOrder(const RestingOrder&) = delete;
    // Goes back to the remembered position as if the thumb had been dropped there. A grid that was
    // at 3 is scrolled to 0 and then to 3 again.
    ~RestingOrder() {
        if (position_ > 0) engine_.HScroll(SB_THUMBPOSITION, 0, position_);
    }

private:
    CQVGridEngine& engine_;
    int position_;
};

}  // namespace

void CQVGridEngine::DoPropExchange(PropertyExchange& exchange) {
    settings_.DoPropExchange(exchange);
    if (IsGrid()) ExchangeUserRights(exchange, options_);
    exchange.Bool("UseExactRowCount", options_.useExactRowCount, kDefaults.useExactRowCount);
    if (IsGrid()) ExchangeSelectionTypes(exchange, options_);
    ExchangePictures(exchange);
    ExchangeBehaviour(exchange, options_);

    // The names go through local strings because the style sets are not options to be filled in
    // place: a loaded name takes effect only through the setters below.
    std::string headStyleSet = settings_.HeadStyleSet().Name();
    std::string styleSet = settings_.StyleSet().Name();
    exchange.Text("HeadStyleSet", headStyleSet);
    exchange.Text("StyleSet", styleSet);
    if (exchange.IsLoading()) {
        SetHeadStyleSet(headStyleSet);
        SetStyleSet(styleSet);
        // Has to come after ExchangeBehaviour, which loads the value passed here.
        if (IsGrid()) SetBalloonHelp(options_.balloonHelp);
    }

    // Optional because only saving needs the resting order. Declared at function level, it lasts
    // until the groups are written; inside the if it would scroll back before that.
    std::optional<RestingOrder> resting;
    if (exchange.IsSaving()) resting.emplace(*this);
    rows_.DoPropExchange(exchange);
    groups_->DoPropExchange(exchange);
    if (IsGrid()) ExchangeLaterOptions(exchange, options_);
}

void CQVGridEngine::ClearStyleSetReferences() {
    settings_.SetActiveCellStyleSet({});
    groups_->ClearStyleSetReferences();
}

HRESULT CQVGridEngine::SaveLayout(const std::string& path, int flags) {
    // Destroyed only after Save has returned, so the whole file is written in the resting order.
    const RestingOrder resting(*this);
    return CQVLayoutFile(control_, Link(), GetControlKind()).Save(path, flags);
}

HRESULT CQVGridEngine::LoadLayout(const std::string& path) {
    // Marks the engine as loading for the length of the call and is undone on return, whether Load
    // succeeds or fails.
    const ScopedValue loading(host_.loadingLayout, true);
    return CQVLayoutFile(control_, Link(), GetControlKind()).Load(path);
}

}  // namespace lattix
