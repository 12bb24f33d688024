// The properties of a list, and their persistence.
#include <algorithm>

#include "common/errors.h"
#include "common/units.h"
#include "controls/list_control.h"
#include "framework/property_exchange.h"

namespace lattix {
namespace {

constexpr int kMostDropDownItems = 100;
constexpr uint32_t kFirstVersionWithDisplayField = 0x00020003;

void RequireItemCount(int count) {
    if (count < 1 || count > kMostDropDownItems) QVRaiseError(MessageId::MustBe1To100);
}

bool IsFieldName(const Member* property) {
    const std::string_view name = property ? property->name : "";
    return name == "DataFieldList" || name == "DataFieldToDisplay";
}

}  // namespace

const MemberCatalog& CQVListControl::ListMembers() {
    using Self = CQVListControl;
    // clang-format off
    static const MemberCatalog catalog{
        Property("DataFieldList", &Self::GetDataFieldList, &Self::SetDataFieldList,
                 "Field of the list that gives the value."),
        Property("DataFieldToDisplay", &Self::GetDataFieldToDisplay, &Self::SetDataFieldToDisplay,
                 "Field of the list that is shown in place of the value."),
        Property("DroppedDown", [](Self& self) { self.RequireRunTime(); return self.IsDropped(); },
                 &Self::SetDroppedDown, "Whether the list is open."),
        Property("ListAutoPosition", [](Self& self) { return self.engine_.Options().listAutoPosition; },
                 [](Self& self, bool on) { self.SetOption(self.engine_.Options().listAutoPosition, on); },
                 "Whether the list finds the text by itself, or fires PositionList."),
        Property("ListAutoValidate", [](Self& self) { return self.list_.autoValidate; },
                 [](Self& self, bool on) { self.SetOption(self.list_.autoValidate, on); },
                 "Whether the list checks a text by itself, or fires ValidateList."),
        Property("ListWidth",
                 [](Self& self) { return QVHimetricToContainerX(&self, self.list_.width, Measure::Size); },
                 &Self::SetListWidth, "Width of the list; 0 is the control's."),
        Property("ListWidthAutoSize", [](Self& self) { return self.list_.widthAutoSize; },
                 [](Self& self, bool on) { self.SetOption(self.list_.widthAutoSize, on); },
                 "Whether the list is as wide as its columns."),
        Property("MaxDropDownItems",
                 [](Self& self) { return static_cast<int16_t>(self.engine_.Options().maxDropDownItems); },
                 &Self::SetMaxDropDownItems, "Most rows that the list is high."),
        Property("MinDropDownItems", [](Self& self) { return static_cast<int16_t>(self.list_.minDropDownItems); },
                 &Self::SetMinDropDownItems, "Fewest rows that the list is high."),
        Method(DISPID_REFRESH, "Refresh", &Self::Refresh, "Reads the rows of the list again, and repaints."),
    };
    // clang-format on
    return catalog;
}

std::optional<std::vector<PredefinedString>> CQVListControl::OnGetPredefinedStrings(DISPID id) {
    if (!IsFieldName(Table().Find(id))) return FieldMarkChoices(Table().Find(id));
    if (!AmbientUserMode()) {
        BindCursor(GetBoundPropertyDispid());
        BuildColumnMetadata();
        UnbindCursor();
    }

    std::vector<PredefinedString> choices;
    for (const QV_META_COLUMN& column : binding_.metadata.Columns()) {
        choices.push_back({column.name, static_cast<DWORD>(choices.size())});
    }
    if (choices.empty()) choices.push_back({"No Valid DataSource"});
    return choices;
}

std::optional<Variant> CQVListControl::OnGetPredefinedValue(DISPID id, DWORD cookie) {
    if (IsFieldName(Table().Find(id))) return Variant(binding_.metadata.At(static_cast<int>(cookie)).name);
    return ChosenText(FieldMarkChoices(Table().Find(id)), cookie);
}

std::string CQVListControl::DisplayField() const {
    return engine_.HasSeparateDisplayField() ? GetDataFieldToDisplay() : GetDataFieldList();
}

void CQVListControl::SetDataFieldList(const std::string& field) {
    engine_.List().dataFieldList = field;
    binding_.valueCache.Clear();
}

void CQVListControl::SetDataFieldToDisplay(const std::string& field) {
    if (std::exchange(engine_.List().dataFieldToDisplay, field) == field) return;
    binding_.valueCache.Clear();
    SetModifiedFlag();
}

void CQVListControl::SetOption(bool& option, bool value) {
    if (std::exchange(option, value) != value) SetModifiedFlag();
}

void CQVListControl::SetMaxDropDownItems(int16_t count) {
    RequireItemCount(count);
    if (count < list_.minDropDownItems) QVRaiseError(MessageId::MaxItemsBelowMin);
    if (std::exchange(engine_.Options().maxDropDownItems, count) == count) return;
    InvalidateDisplay();
    SetModifiedFlag();
}

void CQVListControl::SetMinDropDownItems(int16_t count) {
    RequireItemCount(count);
    if (count > engine_.Options().maxDropDownItems) QVRaiseError(MessageId::MinItemsAboveMax);
    if (std::exchange(list_.minDropDownItems, count) == count) return;
    InvalidateDisplay();
    SetModifiedFlag();
}

void CQVListControl::SetListWidth(float width) {
    list_.width = QVContainerToHimetricX(this, std::max(width, 0.0f), Measure::Size);
    InvalidateDisplay();
    SetModifiedFlag();
}

void CQVListControl::Refresh() {
    if (IsInUnboundEvent()) return;
    binding_.valueCache.Clear();
    if (engine_.GetCursor()) engine_.FetchVisibleRows();
    if (!IsDropped()) return;
    listWindow_.Invalidate(engine_.GetDataBand(), false);
    listWindow_.Update();
}

void CQVListControl::ExchangeListProperties(PropertyExchange& exchange) {
    GridOptions& options = engine_.Options();
    exchange.Text("DataFieldList", engine_.List().dataFieldList);
    exchange.Bool("ListAutoValidate", list_.autoValidate, true);
    exchange.Bool("ListAutoPosition", options.listAutoPosition, true);
    exchange.Bool("ListWidthAutoSize", list_.widthAutoSize, true);
    exchange.Short("MaxDropDownItems", options.maxDropDownItems, GridOptions().maxDropDownItems);
    exchange.Short("MinDropDownItems", list_.minDropDownItems, ListProperties().minDropDownItems);

    // Damaged data may hold what no put allows.
    options.maxDropDownItems = std::clamp(options.maxDropDownItems, 1, kMostDropDownItems);
    list_.minDropDownItems = std::clamp(list_.minDropDownItems, 1, options.maxDropDownItems);
}

void CQVListControl::ExchangeList(PropertyExchange& exchange) {
    ExchangeWithDesignerFonts(exchange);
    if (exchange.Version() >= kFirstVersionWithDisplayField) {
        exchange.Text("DataFieldToDisplay", engine_.List().dataFieldToDisplay);
    }
    if (exchange.IsLoading() && AmbientUserMode() && !listWindow_.Exists()) listWindow_.CreateIn(*parkingWindow_);
}

}  // namespace lattix
