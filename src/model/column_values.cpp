// The members with which a host reads and writes the column's cells and its value list.
#include "common/errors.h"
#include "common/variants.h"
#include "model/column.h"
#include "model/value_list.h"
#include "platform/combo_box.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kAppend = -1;
constexpr int kNotInList = -1;

// A check box that the user holds pressed has its coming value appended to its present one.
std::string WithoutPressedState(std::string text) {
    if (text == "0-1") return "0";
    if (text == "-10") return "-1";
    return text;
}

void RequireEntry(const ValueList& list, int index) {
    if (!list.Has(index)) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
}

}  // namespace

std::string CQVColumn::GetText() {
    if (!IsInLayout()) return {};
    const ComPtr<CQVColumn> self = this;
    std::string text = AddressedText();
    return IsCheckBoxStyle() ? WithoutPressedState(std::move(text)) : text;
}

std::string CQVColumn::AddressedText() {
    const int loadingSlot = Settings().GetLoadingRowSlot();
    if (loadingSlot == kOutputRow) return outputText_;
    const int slot = loadingSlot != kNoLoadingRow ? loadingSlot : Rows().GetCurrentSlot();
    if (slot >= 0) return GetSlotCell(slot).GetText();

    if (current_.changed) return current_.text;
    const HeldEngine engine = Engine();
    if (!engine) return {};
    return ValueToDisplayText(engine->GetCellTextAt(*this, Variant())).value_or(std::string());
}

void CQVColumn::SetText(const std::string& text) {
    if (!IsInLayout()) return;
    const int loadingSlot = Settings().GetLoadingRowSlot();
    if (loadingSlot == kOutputRow) {
        outputText_ = text;
    } else if (loadingSlot != kNoLoadingRow) {
        GetSlotCell(loadingSlot).SetText(text);
    } else if (const HeldEngine engine = Engine()) {
        engine->SetCellText(*this, text);
    }
}

Variant CQVColumn::GetValue() {
    if (!IsInLayout()) return {};
    const std::string text = WithoutBooleanWords(GetText());
    return MakeValueVariant(DisplayTextToValue(text).value_or(text));
}

void CQVColumn::SetValue(const VARIANT& value) {
    SetText(QVVariantToString(value));
}

bool CQVColumn::IsLoadingRow(const VARIANT& bookmark) const {
    return Settings().GetLoadingRowSlot() != kNoLoadingRow &&
           QVBookmarkFromVariant(bookmark) == Settings().GetLoadingRowBookmark();
}

std::string CQVColumn::CellText(const VARIANT& bookmark) {
    if (IsLoadingRow(bookmark)) return GetText();
    const HeldEngine engine = Engine();
    return engine && !IsMissing(bookmark) ? engine->GetCellTextAt(*this, bookmark) : std::string();
}

Variant CQVColumn::CellValue(const VARIANT& bookmark) {
    if (!IsInLayout()) return {};
    if (IsLoadingRow(bookmark)) return MakeValueVariant(WithoutBooleanWords(GetText()));
    return IsMissing(bookmark) ? Variant() : MakeValueVariant(CellText(bookmark));
}

bool CQVColumn::GetColChanged() const {
    if (!IsInLayout()) return false;
    if (!Settings().IsUserMode()) GetNotSupported();
    return current_.changed;
}

void CQVColumn::CellStyleSet(std::string_view name, const VARIANT& rowNumber) {
    const int loadingSlot = Settings().GetLoadingRowSlot();
    if (loadingSlot == kOutputRow) {
        SetOutputRowStyleSet(name);
        return;
    }
    const bool loading = loadingSlot != kNoLoadingRow;
    const int slot = loading ? loadingSlot : static_cast<int16_t>(IntegerOf(rowNumber).value_or(-1));
    if (!HasSlot(slot)) return;
    SetRowCellStyleSet(slot, name);
    Settings().SetCellStyleSetsUsed(true);
    if (!loading) InvalidateCell(slot);
}

void CQVColumn::RequireComboBoxStyle() const {
    if (!IsComboBoxStyle()) QVRaiseError(MessageId::ColumnNotComboBox);
}

ValueList& CQVColumn::UseValueList() {
    RequireComboBoxStyle();
    if (!valueList_) valueList_ = std::make_unique<ValueList>();
    return *valueList_;
}

void CQVColumn::FillComboList(const ComboBox& comboBox, std::string_view currentText) {
    const ValueList& list = UseValueList();
    for (int index = 0; index < list.Count(); ++index) {
        const std::string text = list.Text(index);
        comboBox.Add(text);
        if (EqualsIgnoringCase(text, currentText)) comboBox.Select(index);
    }
}

void CQVColumn::AddItem(std::string_view item, const VARIANT& index) {
    ValueList& list = UseValueList();
    const int position = IntegerOf(index).value_or(kAppend);
    if (position < kAppend || position > list.Count()) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
    list.Insert(position == kAppend ? list.Count() : position, item);
}

void CQVColumn::RemoveItem(int16_t index) {
    RequireComboBoxStyle();
    if (!valueList_) return;
    RequireEntry(*valueList_, index);
    valueList_->Remove(index);
}

void CQVColumn::RemoveAll() {
    RequireComboBoxStyle();
    if (valueList_) valueList_->Clear();
}

std::string CQVColumn::GetList(int16_t index) {
    const ValueList& list = UseValueList();
    RequireEntry(list, index);
    return list.Text(index);
}

void CQVColumn::SetList(int16_t index, std::string_view text) {
    ValueList& list = UseValueList();
    if (list.Has(index)) list.SetText(index, text);
}

int CQVColumn::GetItemData(int16_t index) {
    const ValueList& list = UseValueList();
    RequireEntry(list, index);
    return list.Data(index);
}

void CQVColumn::SetItemData(int16_t index, int data) {
    ValueList& list = UseValueList();
    if (list.Has(index)) list.SetData(index, data);
}

int16_t CQVColumn::GetListCount() {
    return static_cast<int16_t>(UseValueList().Count());
}

int16_t CQVColumn::GetListIndex() {
    const ValueList& list = UseValueList();
    const std::string text = GetText();
    for (int index = 0; index < list.Count(); ++index) {
        if (EqualsIgnoringCase(list.Text(index), text)) return static_cast<int16_t>(index);
    }
    return kNotInList;
}

void CQVColumn::SetListIndex(int16_t index) {
    SetText(GetList(index));
}

}  // namespace lattix
