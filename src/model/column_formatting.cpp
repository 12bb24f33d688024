// From a field's text to what a cell shows, and back.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/errors.h"
#include "common/messages.h"
#include "common/variants.h"
#include "model/column.h"
#include "platform/text.h"

namespace lattix {
namespace {

// Turns a cell's text into what is shown by way of FormatCellText, which applies the number format
// and then the letter case, and turns shown or typed text back into values through the lookup and
// conversion methods. Boolean words are the special case, because they overwrite the cell's text.
// A change of format or case therefore first puts "-1" and "0" back with the old words, then
// stores the new setting, then reformats. numberFormat_ and booleanWords_ describe the same format
// and have to change together.
constexpr char kCurrencyFormat[] = "CURRENCY";
constexpr char kBooleanSeparator = '/';
constexpr char kTrueValue[] = "-1";
constexpr char kFalseValue[] = "0";

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [text](std::string_view word) { return EqualsIgnoringCase(text, word); });
}

// An edited cell comes with the word that the user typed or chose, so the column's own word for false is false too.
bool MeansFalse(std::string_view text, const BooleanWords& words) {
    if (IsOneOf(text, {kFalseValue, "No", "False"})) return true;
    // The fixed words win over the column's own. With the format "0/1" the word for false is "1",
    // yet a text of "1" still counts as true.
    return EqualsIgnoringCase(text, words.whenFalse) && !IsOneOf(text, {kTrueValue, "1", "Yes", "True"});
}

std::optional<std::string> LookUp(WindowRef dropDown, UINT message, const std::string& text) {
    // The drop-down gets a pointer to this local and may use it only until Send returns.
    TextLookup lookup{.input = text};
    dropDown.Send(message, 0, ToLParam(&lookup));
    return lookup.output;
}

}  // namespace

std::optional<BooleanWords> CQVColumn::SplitBooleanFormat(std::string_view format) {
    const size_t separator = format.find(kBooleanSeparator);
    if (separator == std::string_view::npos) return std::nullopt;
    // The second part still begins with the separator, and erasing removes any further ones too:
    // "Yes/No" gives "Yes" and "No", "A/B/C" gives "A" and "BC". A format with an empty half, such
    // as "Yes/", gives no words.
    BooleanWords words{std::string(format.substr(0, separator)), std::string(format.substr(separator))};
    std::erase(words.whenFalse, kBooleanSeparator);
    if (words.whenTrue.empty() || words.whenFalse.empty()) return std::nullopt;
    return words;
}

void CQVColumn::SetNumberFormatString(std::string format) {
    numberFormat_ = std::move(format);
    booleanWords_ = SplitBooleanFormat(numberFormat_);
}

void CQVColumn::SetNumberFormat(std::string format) {
    if (GetCellDataType() == VT_BOOL && !format.empty() && !SplitBooleanFormat(format)) {
        QVRaiseError(MessageId::InvalidPropertyValue);
    }
    // Must run while booleanWords_ still holds the old words. Going from "Ja/Nein" to "On/Off",
    // the cell text "Nein" becomes "0" and then "Off"; left as "Nein" it would match no word for
    // false and show "On".
    RestoreBooleanCellTexts();
    SetNumberFormatString(std::move(format));
    ReformatCells();
}

void CQVColumn::SetDataType(int16_t type) {
    if (IsDisplayFieldMapped()) {
        ownType_.dataType = type;
        return;
    }
    if (type == VT_BOOL) RestoreBooleanCellTexts();
    ownType_.dataType = type;

    if (type == VT_CY) {
        if (numberFormat_.empty()) SetNumberFormat(kCurrencyFormat);
    } else if (numberFormat_ == kCurrencyFormat) {
        // Only the exact format that a change to VT_CY fills in is taken away again; a format that
        // the program chose stays.
        SetNumberFormat({});
    } else if (type == VT_BOOL && !numberFormat_.empty()) {
        // A format such as "0.00" has no pair of words, and SetNumberFormat would refuse it for a
        // Boolean column.
        if (!booleanWords_) numberFormat_.clear();
        ReformatCells();
    }
}

void CQVColumn::SetCase(TextCase textCase) {
    if (textCase < TextCase::Unchanged || textCase > TextCase::Upper) QVRaiseError(MessageId::InvalidPropertyValue);
    if (textCase == case_) return;
    RestoreBooleanCellTexts();
    case_ = textCase;
    ReformatCells();
}

// A Boolean word replaces the cell's value, so that the editor and `Text` have it too; every other format only changes
// what is shown.
void CQVColumn::FormatCellText(int slot) {
    // These two slots have their text in outputText_, which is overwritten with the formatted
    // result.
    if (slot == kWorkingCell || slot == kOutputRow) {
        outputText_ = ApplyCase(FormatDisplayText(outputText_));
        return;
    }
    if (numberFormat_.empty() && case_ == TextCase::Unchanged) {
        // Drops the display text that an earlier format or case may have left behind.
        GetSlotCell(slot).SetDisplayText({});
        return;
    }
    std::string text = FormatDisplayText(GetSlotCell(slot).GetText());
    CQVCellArea& cell = GetSlotCell(slot);
    if (ShowsBooleanWords()) {
        cell.SetText(std::move(text));
        cell.SetDisplayText({});
    } else {
        cell.SetDisplayText(ApplyCase(std::move(text)));
    }
}

// A text that cannot be converted or formatted stays as it is.
std::string CQVColumn::FormatDisplayText(const std::string& value) const {
    std::string text = value;
    // An empty text leaves before the Boolean test; MeansFalse does not count it as false, so it
    // would show the word for true.
    if (text.empty() || numberFormat_.empty()) return text;
    if (ShowsBooleanWords()) {
        return MeansFalse(text, *booleanWords_) ? booleanWords_->whenFalse : booleanWords_->whenTrue;
    }

    const ComPtr<IVBFormat> service = Settings().GetVBFormat();
    if (!service || link_.IsGone() || GetCellDataType() == VT_BOOL) return text;
    // The formatter gets a value of the cell's type, not its text, so a text that does not convert
    // is shown unformatted.
    const std::optional<Variant> typed = ChangeType(Variant(text), GetCellDataType());
    if (!typed) return text;
    return FormatByHost(*service, *typed, numberFormat_, link_.GetControl()->AmbientLocaleID()).value_or(text);
}

std::string CQVColumn::ApplyCase(std::string text) const {
    switch (case_) {
        case TextCase::Lower: return ToLower(text);
        case TextCase::Upper: return ToUpper(text);
        default: return text;
    }
}

void CQVColumn::ReformatCells() {
    for (int slot = 0; slot < GetVisibleCellCount() && !Rows().IsPastLastRow(slot); ++slot) FormatCellText(slot);
    InvalidateCells();
}

std::string CQVColumn::WithoutBooleanWords(const std::string& text) const {
    if (!ShowsBooleanWords()) return text;
    if (EqualsIgnoringCase(text, booleanWords_->whenTrue)) return kTrueValue;
    if (EqualsIgnoringCase(text, booleanWords_->whenFalse)) return kFalseValue;
    return text;
}

void CQVColumn::RestoreBooleanCellTexts() {
    if (!ShowsBooleanWords()) return;
    for (Slot& slot : slots_) slot.cell.SetText(WithoutBooleanWords(slot.cell.GetText()));
}

HRESULT CQVColumn::ValidateRowValue(std::string* text) {
    std::string value = GetRowValueData();
    if (IsWrittenAsItStands(value)) return S_OK;
    // With a mapped display field the caller's text takes precedence over a lookup of the row's
    // text, and a lookup without an answer keeps the row's text. Otherwise the incoming text is
    // ignored and serves only to return the result.
    if (IsDisplayFieldMapped()) value = text ? *text : DisplayTextToValue(value).value_or(value);
    const HRESULT result = Normalise(value);
    if (SUCCEEDED(result) && text) *text = value;
    return result;
}

HRESULT CQVColumn::ValidateValueText(std::string& text) const {
    return IsWrittenAsItStands(text) ? S_OK : Normalise(text);
}

bool CQVColumn::IsWrittenAsItStands(std::string_view text) const {
    return GetCellDataType() == VT_BOOL && IsOneOf(text, {"Yes", "No", "On", "Off"});
}

// Rewrites the text as the column's type would spell it: "007" in a VT_I4 column becomes the
// number 7 and then its text. If the conversion fails, the text is left as it was and the error is
// returned.
HRESULT CQVColumn::Normalise(std::string& text) const {
    // These two would turn every text into nothing, and a column that was stored without a type has the first.
    if (GetCellDataType() == VT_EMPTY || GetCellDataType() == VT_NULL) return S_OK;

    Variant converted(text);
    const HRESULT result = VariantChangeType(&converted, &converted, 0, GetCellDataType());
    if (SUCCEEDED(result)) text = QVVariantToString(converted);
    return result;
}

Variant CQVColumn::MakeValueVariant(const std::string& text) const {
    if (GetCellDataType() == VT_BSTR) return text;
    // A failed conversion gives a default Variant and no error, unlike Normalise.
    return ChangeType(Variant(text), GetCellDataType()).value_or(Variant());
}

void CQVColumn::SetDisplayFieldMapped(bool mapped) {
    if (!mapped) {
        listFieldType_.reset();
        return;
    }
    // Type and length are read from the drop-down once, here, so dropDown_ has to be set before
    // mapping is turned on. They are kept apart from ownType_, which stays as it was.
    const auto length = static_cast<int16_t>(dropDown_.Send(QVM_GetListFieldLength));
    const auto type = static_cast<int16_t>(dropDown_.Send(QVM_GetListFieldType));
    listFieldType_ = FieldType{.dataType = type, .fieldLen = length};
}

std::optional<std::string> CQVColumn::ValueToDisplayText(const std::string& value) const {
    return IsDisplayFieldMapped() ? LookUp(dropDown_, QVM_ValueToDisplayText, value) : value;
}

std::optional<std::string> CQVColumn::DisplayTextToValue(const std::string& text) const {
    return IsDisplayFieldMapped() ? LookUp(dropDown_, QVM_DisplayTextToValue, text) : text;
}

}  // namespace lattix
