// The combo's Value, and the checks on its text.
#include <algorithm>

#include "common/errors.h"
#include "controls/combo.h"
#include "data/row_store_cursor.h"
#include "platform/scoped_value.h"
#include "platform/text.h"

namespace lattix {

std::optional<MessageId> CQVDBCombo::CheckText() const {
    const std::string& text = text_.current.text;
    if (!edit_.Exists()) return std::nullopt;
    if (text.empty()) return combo_.allowNull ? std::nullopt : std::optional(MessageId::NullNotAllowed);

    const QV_META_COLUMN* field = binding_.metadata.Find(DisplayField());
    if (!field || ChangeType(Variant(text), static_cast<VARTYPE>(field->dataType))) return std::nullopt;
    return MessageId::WrongTypeForField;
}

// A variable takes the error number only when it has a type for whole numbers.
bool CQVDBCombo::IsTextValid(Variant* errorCode) const {
    const std::optional<MessageId> error = CheckText();
    const int number = error ? static_cast<int>(*error) : 0;
    switch (errorCode->vt) {
        case VT_I2: errorCode->iVal = static_cast<int16_t>(number); break;
        case VT_I4: errorCode->lVal = number; break;
        case VT_BOOL: errorCode->boolVal = static_cast<VARIANT_BOOL>(number); break;
        case VT_UI1: errorCode->bVal = static_cast<uint8_t>(number); break;
        default: break;
    }
    return !error;
}

bool CQVDBCombo::IsItemInList() {
    return edit_.Exists() && IsTextInList();
}

void CQVDBCombo::ValidateForValue() {
    if (!list_.autoValidate || !edit_.Exists() || text_.firingChange || text_.firingTextError) return;
    if (const std::optional<MessageId> error = CheckText()) return FireTextError(*error);
    if (!IsTextInList()) FireTextError(MessageId::ItemNotInList);
}

void CQVDBCombo::FireTextError(MessageId error) {
    if (text_.firingTextError) return;
    const ScopedValue firing(text_.firingTextError, true);
    if (ReportTextError(error, text_.current.text, text_.restore.text, combo_.autoRestore)) RestoreEntry(text_.restore);
}

Variant CQVDBCombo::GetValue() {
    RequireRunTime();
    ValidateForValue();
    const std::string text = ValueText();
    if (text_.valueType == VT_NULL) return text.empty() ? Variant::Null() : Variant(text);
    return ChangeType(Variant(text), text_.valueType).value_or(Variant());
}

std::string CQVDBCombo::ValueText() {
    ComboEntry& entry = text_.current;
    if (!engine_.HasSeparateDisplayField()) return ShowsMaskedText() ? edit_.GetValueText(combo_.mask) : entry.text;
    if (std::exchange(entry.dirty, false)) {
        const std::string text = entry.text;
        if (const auto value = LookUp(GetDataFieldToDisplay(), text, GetDataFieldList())) entry.value = *value;
    }
    return entry.value;
}

std::optional<std::string> CQVDBCombo::DisplayTextOf(std::string value) {
    return engine_.HasSeparateDisplayField() ? LookUp(GetDataFieldList(), value, GetDataFieldToDisplay()) : value;
}

void CQVDBCombo::SetValue(const VARIANT& value) {
    const bool running = AmbientUserMode();
    if (running && !BoundPropertyRequestEdit(kValueId)) SetNotPermitted();

    text_.valueType = value.vt == VT_EMPTY ? VARTYPE{VT_BSTR} : value.vt;
    if (running) {
        const std::string key = ToText(value).value_or("");
        text_.current = {DisplayTextOf(key).value_or(""), key};
        PutEditText(text_.current.text, {.keepsValue = true});
    } else {
        text_.current.text.clear();
    }
    // A Value put while the list is open stands, whatever becomes of the list.
    text_.restore = text_.restoreAtDrop = text_.current;
    InvalidateDisplay();
}

// A Value that was put before there were rows has no text yet.
void CQVDBCombo::OnDataSourceBound() {
    CQVListControl::OnDataSourceBound();
    ComboEntry& entry = text_.current;
    if (!engine_.HasSeparateDisplayField() || entry.dirty || entry.value.empty() || !entry.text.empty()) return;
    const std::optional<std::string> text = DisplayTextOf(entry.value);
    if (!text) return;

    const ScopedValue quiet(text_.announcingValue, true);
    entry.text = *text;
    PutEditText(*text, {.keepsValue = true});
    text_.restore = entry;
}

// The text follows: it becomes what the new field holds in the same row.
void CQVDBCombo::SetDataFieldToDisplay(const std::string& field) {
    if (field == GetDataFieldToDisplay()) return;
    const std::string key = AmbientUserMode() ? ValueText() : std::string();
    CQVListControl::SetDataFieldToDisplay(field);

    const std::optional<std::string> text = key.empty() ? std::nullopt : DisplayTextOf(key);
    if (!text) return;
    text_.current = {*text, key};
    PutEditText(*text, {.keepsValue = true});
}

// A text to bring back that stood for the removed row becomes that of the row that takes its place, as the current row
// does: the text of a row that has gone would only be refused again, and an empty one is refused where AllowNull is
// False. With no row left it is empty, and an empty text stands for no row.
void CQVDBCombo::AfterRowRemoved(const CQVRowStoreCursor& store, const RemovedOwnRow& row) {
    const std::optional<ComboEntry> removed = EntryOfStoredRow(row.texts, store.GetColumnCount());
    if (!removed) return;
    const auto standsForRemoved = [&](const ComboEntry& entry) {
        if (entry.text.empty() || !EqualsIgnoringCase(entry.text, removed->text)) return false;
        return entry.dirty || removed->dirty || EqualsIgnoringCase(entry.value, removed->value);
    };
    const RowStore& rows = store.Rows();
    const int successor = std::min(row.index, rows.RowCount() - 1);
    const ComboEntry replacement =
        successor >= 0 ? EntryOfStoredRow(rows.PackedRow(successor), store.GetColumnCount()).value_or(ComboEntry())
                       : ComboEntry();
    for (ComboEntry* entry : {&text_.restore, &text_.restoreAtDrop}) {
        if (standsForRemoved(*entry)) *entry = replacement;
    }
}

// With every row gone, no text that a row gave is left to bring back.
void CQVDBCombo::AfterAllRowsRemoved() {
    for (ComboEntry* entry : {&text_.restore, &text_.restoreAtDrop}) *entry = {};
}

// Where the list shows its DataFieldList field the value is the text itself. Where it shows another, and the store has
// no DataFieldList field, the value is left to be looked up.
std::optional<ComboEntry> CQVDBCombo::EntryOfStoredRow(std::string_view packed, int columnCount) const {
    const std::vector<std::string> texts = UnpackRow(packed, columnCount);
    const auto textOf = [&](const std::string& field) -> std::optional<std::string> {
        const QV_META_COLUMN* column = binding_.metadata.Find(field);
        if (!column || column->id.guid != kOwnColumnGuid || column->id.number >= texts.size()) return std::nullopt;
        return texts[column->id.number];
    };
    const std::optional<std::string> text = textOf(DisplayField());
    if (!text) return std::nullopt;
    if (!engine_.HasSeparateDisplayField()) return ComboEntry{*text, *text};
    const std::optional<std::string> value = textOf(GetDataFieldList());
    return ComboEntry{*text, value.value_or(""), !value};
}

}  // namespace lattix
