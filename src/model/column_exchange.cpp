// The column's persistent properties. Names, order, types and defaults are a stored format.
#include <algorithm>

#include "framework/property_exchange.h"
#include "model/column.h"
#include "model/value_list.h"

namespace lattix {
namespace {

// Loads and saves a column with the same calls: each reads a stored property into a field or
// writes the field out, depending on the direction of the exchange. DoPropExchange runs the parts
// in a fixed order, and every part puts the caller's prefix before its property names. Values that
// need more than a plain assignment travel through a local copy and enter by a setter, or are
// corrected once they are loaded. After a load the column is invalidated last, when its fields are
// complete.
constexpr uint32_t kVersionWithName = 0x20001;
constexpr uint32_t kVersionWithNullable = 0x20005;
constexpr uint32_t kVersionWithMask = 0x30000;

// Saving writes every property; loading asks only for those that the stored version can hold. Data
// of version 0x20001 has a Name but neither Nullable nor a mask, so those fields keep what the
// column already had.
bool Carries(const PropertyExchange& exchange, uint32_t firstVersion) {
    return exchange.IsSaving() || exchange.Version() >= firstVersion;
}

}  // namespace

void CQVColumn::DoPropExchange(std::string_view namePrefix, PropertyExchange& exchange) {
    const std::string prefix(namePrefix);
    // Outside groups mode these two are the group's.
    if (Settings().GetUseGroups()) {
        exchange.Long(prefix + "Width", width_, 0);
        exchange.Bool(prefix + "Visible", visible_, true);
        // Zero stands for a width that was not stored, and a stored zero is treated alike: both
        // end as the default width.
        if (exchange.IsLoading() && width_ == 0) width_ = Settings().GetDefaultColumnWidth();
    }
    ExchangeHeading(prefix, exchange);
    ExchangeField(prefix, exchange);
    ExchangeCellStyle(prefix, exchange);
    ValueList::DoPropExchange(valueList_, prefix, exchange);
    ExchangeColors(prefix, exchange);
    ExchangeStyleSets(prefix, exchange);
    if (Carries(exchange, kVersionWithNullable)) exchange.Short(prefix + "Nullable", nullable_, ColumnNullable::Null);
    if (Carries(exchange, kVersionWithMask)) ExchangeMask(prefix, exchange);
    if (exchange.IsLoading()) InvalidateColumn();
}

void CQVColumn::ExchangeHeading(const std::string& prefix, PropertyExchange& exchange) {
    std::string caption = GetCaption();
    exchange.Text(prefix + "Caption", caption);
    if (Carries(exchange, kVersionWithName)) exchange.Text(prefix + "Name", name_);
    exchange.Short(prefix + "Alignment", alignment_, CaptionAlignment::Left);
    exchange.Short(prefix + "CaptionAlignment", captionAlignment_, ColumnCaptionAlignment::UseColumnAlignment);
    if (exchange.IsSaving()) return;
    heading_.area.SetText(std::move(caption));
    // Comes after both alignments are read, because the heading's own may defer to the column's.
    AlignHeading();
}

// The type and length are the column's own, never a drop-down's. Their stored defaults are not those of a new column.
void CQVColumn::ExchangeField(const std::string& prefix, PropertyExchange& exchange) {
    exchange.Bool(prefix + "Bound", bound_, false);
    exchange.Bool(prefix + "AllowSizing", allowSizing_, true);
    exchange.Text(prefix + "DataField", field_.name);
    exchange.Long(prefix + "DataType", ownType_.dataType, 0);
    exchange.Short(prefix + "Level", level_, 0);
    // With three levels a stored 5 becomes 2 and a -1 becomes 0. The rows must have their level
    // count by now, at least one, since std::clamp needs a lower bound that is not above the
    // upper.
    if (exchange.IsLoading()) level_ = std::clamp(level_, 0, Rows().GetLevels() - 1);
    exchange.Text(prefix + "NumberFormat", numberFormat_);
    // The words are derived from the format and not stored. Unlike SetNumberFormat this raises no
    // error: a format that does not split leaves booleanWords_ empty.
    booleanWords_ = SplitBooleanFormat(numberFormat_);
    exchange.Short(prefix + "Case", case_, TextCase::Unchanged);
    exchange.Short(prefix + "FieldLen", ownType_.fieldLen, 0);
}

void CQVColumn::ExchangeCellStyle(const std::string& prefix, PropertyExchange& exchange) {
    exchange.Bool(prefix + "VertScrollBar", vertScrollBar_, false);
    exchange.Bool(prefix + "Locked", locked_, false);
    CellStyle style = style_;
    exchange.Short(prefix + "Style", style, CellStyle::Edit);
    SetStyleBits(style);
    exchange.Bool(prefix + "ButtonsAlways", buttonsAlways_, false);
}

void CQVColumn::ExchangeColors(const std::string& prefix, PropertyExchange& exchange) {
    exchange.Bool(prefix + "HasHeadForeColor", heading_.foreColor.inUse, false);
    exchange.Bool(prefix + "HasHeadBackColor", heading_.backColor.inUse, false);
    exchange.Bool(prefix + "HasForeColor", foreColor_.inUse, false);
    exchange.Bool(prefix + "HasBackColor", backColor_.inUse, false);
    exchange.Color(prefix + "HeadForeColor", heading_.foreColor.value, 0);
    exchange.Color(prefix + "HeadBackColor", heading_.backColor.value, 0);
    exchange.Color(prefix + "ForeColor", foreColor_.value, 0);
    exchange.Color(prefix + "BackColor", backColor_.value, 0);
}

void CQVColumn::ExchangeStyleSets(const std::string& prefix, PropertyExchange& exchange) {
    std::string headName = heading_.styleSet.Name();
    std::string cellsName = styleSet_.Name();
    exchange.Text(prefix + "HeadStyleSet", headName);
    exchange.Text(prefix + "StyleSet", cellsName);
    if (exchange.IsSaving()) return;

    SetHeadStyleSet(headName);
    // An alignment from the style set replaces the one that ExchangeHeading read, so that part has
    // to run earlier.
    if (!styleSet_.SetIfChanged(Settings().GetStyleSets(), cellsName)) return;
    // A style set may hold any number as its alignment, which must not keep the control from loading.
    const std::optional<CaptionAlignment> alignment = FirstAlignment({styleSet_.Data()});
    if (alignment && IsValid(*alignment)) SetAlignment(*alignment);
}

void CQVColumn::ExchangeMask(const std::string& prefix, PropertyExchange& exchange) {
    exchange.Text(prefix + "Mask", mask_.text);
    exchange.Bool(prefix + "PromptInclude", mask_.promptInclude, false);
    exchange.Short(prefix + "ClipMode", mask_.clipMode, ClipMode::IncludeMaskLiterals);
    exchange.Short(prefix + "PromptChar", mask_.promptChar, kDefaultPromptChar);
}

}  // namespace lattix
