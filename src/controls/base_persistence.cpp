// Loading and saving the properties that the three controls share. In a stream their order is the format.
#include <algorithm>

#include "common/exchange.h"
#include "controls/base.h"
#include "data/row_store_cursor.h"
#include "model/columns.h"
#include "model/style_sets.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr uint32_t kFirstVersionWithTag = 0x00020004;
constexpr uint32_t kFirstVersionWithDataMember = 0x00030008;
constexpr std::string_view kNoTag = "EMPTY";

// Only a text is kept.
void ExchangeTag(PropertyExchange& exchange, Variant& tag) {
    if (exchange.Version() < kFirstVersionWithTag) return;
    std::string text = tag.vt == VT_BSTR ? ToNarrow(tag.bstrVal) : std::string(kNoTag);
    exchange.Text("TagVariant", text, kNoTag);
    if (exchange.IsLoading() && !EqualsIgnoringCase(text, kNoTag)) tag = text;
}

}  // namespace

void CQVDBBase::DoPropExchange(PropertyExchange& exchange) {
    // The container can save and load its form while the designer is open, and that is an exchange like any other.
    const bool withDesigner = designerTransfer_ && engine_.IsDesignerSessionActive();
    const bool fromDesigner = withDesigner && exchange.IsLoading();
    const bool showsMetadata = exchange.IsLoading() && binding_.metadataRestored && engine_.GetCursor();
    const bool restarts = exchange.IsLoading() && engine_.GridWindow().Exists() && AmbientUserMode() && !showsMetadata;
    if (restarts) AbandonBinding();
    if (showsMetadata) BindSource(kOwnCursorBinding, false);
    if (fromDesigner) engine_.ResetGroups(0);
    if (exchange.IsLoading()) layout_.stale = true;

    ExchangeVersion(exchange, kPersistedVersion);
    ExchangeSharedProperties(exchange);
    ExchangeAddItemRows(exchange);
    engine_.Settings().SetHeadFontHolder(&headFont_);
    ExchangeStyleSets(exchange);
    ExchangeTag(exchange, properties_.tagVariant);
    engine_.DoPropExchange(exchange);
    if (showsMetadata) BindToMetadata();
    if (fromDesigner && engine_.Groups().GetGroupCount() == 0) engine_.Columns().Add(0);

    Control::DoPropExchange(exchange);
    if (!withDesigner && exchange.Version() >= kFirstVersionWithDataMember) {
        exchange.Text("DataMember", binding_.dataMember);
    }
    if (exchange.IsLoading()) ApplyLoadedProperties();
    if (restarts) BindWithWindow();
}

// It reads a designer's transfer as this one would, with none of the state that a load here replaces.
ComPtr<Control> CQVDBBase::CreateLoadChecker() const {
    const ComPtr<CQVDBBase> checker = CreateBlank();
    checker->designerTransfer_ = designerTransfer_;
    checker->engine_.SetDesignerSessionActive(engine_.IsDesignerSessionActive());
    return checker;
}

// The mode, the columns and the rows are about to be replaced, so a running control starts again from its first
// binding.
void CQVDBBase::AbandonBinding() {
    UnbindCursor();
    engine_.ClearInitialized();
    layout_.columnsSetUp = false;
    initColumnProps_.stage = InitColumnPropsState::Stage::NotFired;
}

// Some containers show a control that they have neither initialised nor loaded.
void CQVDBBase::TakeDefaultLook() {
    LoadDefaults([this](PropertyExchange& exchange) {
        engine_.Settings().DoPropExchange(exchange);
        engine_.Rows().DoPropExchange(exchange);
    });
    ApplyStockColors();
}

void CQVDBBase::ApplyStockColors() {
    engine_.Rows().ApplyForeColor(GetForeColor());
    engine_.Rows().SetBackColor(GetBackColor());
}

void CQVDBBase::ExchangeSharedProperties(PropertyExchange& exchange) {
    SharedProperties& kept = properties_;
    exchange.Short("DataMode", kept.dataMode, DataMode::Bound);
    exchange.Short("Cols", kept.designCols, 0);
    exchange.Long("Rows", kept.designRows, 0);
    exchange.Font("HeadFont", exchange.IsLoading() ? headFont_ : HeadFont(), {}, AmbientFont().Get());
    exchange.Short("BorderStyle", kept.borderStyle, BorderStyle::FixedSingle);
    if (engine_.IsGrid()) exchange.Bool("RecordSelectors", kept.recordSelectors, true);
    exchange.Bool("GroupHeaders", kept.groupHeaders, true);
    exchange.Bool("ColumnHeaders", kept.columnHeaders, true);
    exchange.Short("GroupHeadLines", kept.groupHeadLines, 1);
    exchange.Short("HeadLines", kept.headLines, 1);
    exchange.Text("FieldDelimiter", kept.fieldDelimiter, kNoDelimiter);
    exchange.Text("FieldSeparator", kept.fieldSeparator, kTabSeparator);

    // Damaged data may hold what no put allows.
    kept.dataMode = std::clamp(kept.dataMode, DataMode::Bound, DataMode::AddItem);
    kept.designCols = std::max(kept.designCols, 0);
    kept.designRows = std::max(kept.designRows, 0);
    kept.groupHeadLines = std::clamp(kept.groupHeadLines, 0, kMaxHeadLines);
    kept.headLines = std::clamp(kept.headLines, 0, kMaxHeadLines);
}

void CQVDBBase::ExchangeAddItemRows(PropertyExchange& exchange) {
    if (exchange.IsLoading()) {
        binding_.loadedRows = CQVRowStoreCursor::LoadRows({}, exchange);
        return;
    }
    ComPtr<CQVRowStoreCursor> store = RowStoreCursor();
    if (!store)
        store =
            CQVRowStoreCursor::Create(nullptr, 1, GetDataMode() == DataMode::AddItem ? binding_.loadedRows : nullptr);
    store->SaveRows({}, exchange);
}

void CQVDBBase::ExchangeStyleSets(PropertyExchange& exchange) {
    const CQVStyleSets* existing = engine_.Settings().GetStyleSets();
    int count = existing ? existing->GetCount() : 0;
    exchange.Short("stylesets.count", count, 0);
    if (exchange.IsLoading() && engine_.IsDesignerSessionActive() && existing) RemoveStyleSets();
    if (count > 0) StyleSets().DoPropExchange(exchange, "stylesets", count, designerTransfer_);
}

void CQVDBBase::RemoveStyleSets() {
    SetActiveRowStyleSet({});
    engine_.SetStyleSet({});
    engine_.SetHeadStyleSet({});
    engine_.ClearStyleSetReferences();
    // One that a cell still uses stays, which is no reason to give up the load.
    CatchAsResult([this] {
        StyleSets().RemoveAll();
        return S_OK;
    });
}

// In the designer the fields of the real data source stand as empty columns of AddItem mode.
void CQVDBBase::BindToMetadata() {
    if (!engine_.Groups().IsLayoutDefined()) engine_.ResetGroups(0);
    properties_.dataMode = DataMode::AddItem;
    BindSource(kOwnCursorBinding, true);
    engine_.RewindCursor();
    RebindAddItemColumns();
}

void CQVDBBase::ApplyLoadedProperties() {
    engine_.Settings().SetFontHolder(&Font());
    ApplyStockColors();
    if (engine_.IsGrid()) engine_.Groups().CaptionBar().SetText(GetText());
    engine_.SetUnboundMode(GetDataMode() == DataMode::Unbound);
    if (!AmbientUserMode()) return;

    // Design time takes any number, but scrolling past fewer than no frozen groups would shuffle them.
    if (engine_.Groups().GetSplitterPos() < 0) engine_.Groups().SetSplitterPos(0);
    // The data source will bring its own columns.
    if (GetDataMode() == DataMode::Bound && !engine_.Groups().IsLayoutDefined()) engine_.ResetGroups(0);
    // A control that its container never shows still needs a window to work with.
    if (!Exists()) RecreateControlWindow();
}

void CQVDBBase::ExchangeWithDesignerFonts(PropertyExchange& exchange) {
    const auto exchangeFonts = [&] {
        QVExchangeFontBlob(exchange, "FontEx", Font());
        QVExchangeFontBlob(exchange, "HeadFontEx", HeadFont());
    };
    if (designerTransfer_ && exchange.IsSaving()) exchangeFonts();
    CQVDBBase::DoPropExchange(exchange);
    if (designerTransfer_ && exchange.IsLoading()) exchangeFonts();
}

}  // namespace lattix
