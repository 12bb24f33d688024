#include "controls/headless/random_host_checks.h"

#include <algorithm>
#include <cstdio>

#include "common/bookmark.h"
#include "platform/text.h"
#include "resources/enumerations.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

using Failure = std::optional<std::string>;

constexpr const char* kNoBookmark = "(none)";

bool IsEmpty(const Value& value) {
    return value.Type() == VT_EMPTY || value.Type() == VT_NULL;
}

std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// The key of the row in each slot from the top, empty for a slot that shows no row. A slot or two past those that
// are whole on screen is looked at too, since a row can stand half shown at the bottom.
std::vector<std::string> SlotKeys(const Value& control) {
    std::vector<std::string> keys;
    const int slots = control.Get("VisibleRows").Int() + 2;
    for (int slot = 0; slot < slots; ++slot) {
        const Value bookmark = control.Call("RowBookmark", slot);
        keys.push_back(IsEmpty(bookmark) ? std::string() : BookmarkKey(bookmark));
    }
    return keys;
}

std::vector<std::string> KeysOf(const std::vector<Value>& bookmarks) {
    std::vector<std::string> keys;
    for (const Value& bookmark : bookmarks) keys.push_back(BookmarkKey(bookmark));
    return keys;
}

Failure CheckSlots(const std::vector<std::string>& slots, const std::vector<std::string>& rows) {
    std::optional<long> above;  // the source's index of the row in the slot above
    bool ended = false;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const std::string& key = slots[slot];
        if (key.empty()) {
            ended = true;
            continue;
        }
        const std::string where = "slot " + std::to_string(slot) + " shows row " + key;
        if (ended) return "rows in slots: " + where + " below an empty slot";
        const auto found = std::ranges::find(rows, key);
        if (found == rows.end()) return "rows in slots: " + where + ", which the source does not hold";
        const long index = found - rows.begin();
        if (above && index != *above + 1) {
            return "rows in slots: " + where + ", the source's row " + std::to_string(index) +
                   ", where the slot above shows its row " + std::to_string(*above);
        }
        above = index;
    }
    return std::nullopt;
}

// Row is the slot of the row that Bookmark names, and the current row's cells read as that row's.
Failure CheckCurrentRow(const HostedControl& control, const std::vector<std::string>& slots, bool textPut) {
    const Value bookmark = control.Get("Bookmark");
    if (IsEmpty(bookmark)) return std::nullopt;
    const std::string key = BookmarkKey(bookmark);
    const auto shown = std::ranges::find(slots, key);
    const int expected = shown == slots.end() ? -1 : static_cast<int>(shown - slots.begin());
    const int row = control.Get("Row").Int();
    if (row != expected) {
        return "current row: Row is " + std::to_string(row) + " but Bookmark " + key +
               (expected < 0 ? " is in no slot" : " is in slot " + std::to_string(expected)) + " (slots:" +
               [&] {
                   std::string listed;
                   for (const std::string& slot : slots) listed += " " + (slot.empty() ? std::string("-") : slot);
                   return listed;
               }() +
               ")";
    }
    // A pending edit holds texts that the row does not hold yet. The lists have no editing.
    // Text in the open editor is the typed text before it is taken into the cell.
    if (textPut || EditorOf(control).IsVisible()) return std::nullopt;
    for (const char* pending : {"DataChanged", "RowChanged"}) {
        if (control.IdOf(pending) && control.Get(pending).Bool()) return std::nullopt;
    }
    const Value columns = control.Get("Columns");
    const bool bound = control.Get("DataMode") == DataMode::Bound;
    for (int index = 0, count = columns.Get("Count").Int(); index < count; ++index) {
        const Value column = columns.Item(index);
        // A check box reads 0 for a cell that holds nothing; a bound column without a field holds what the host put.
        if (!column.Get("Visible").Bool() || column.Get("Style") == CellStyle::CheckBox) continue;
        if (bound && !column.Get("DataField").Text().starts_with("Column ")) continue;
        const std::string text = column.Get("Text").Text();
        const std::string cell = column.Call("CellText", bookmark).Text();
        if (text != cell) {
            return "current row: Columns(" + std::to_string(index) + ").Text is " + Quoted(text) +
                   " but its CellText(Bookmark " + key + ") is " + Quoted(cell);
        }
    }
    return std::nullopt;
}

// The host may select what it likes, in any type, and the control gives it back in its own type, which can differ in
// its bytes from what was put; so once the host has selected anything itself, the selection is not judged.
Failure CheckSelection(const Value& control, const std::vector<std::string>& rows, const std::set<std::string>& put) {
    if (!put.empty()) return std::nullopt;
    const Value selected = control.Get("SelBookmarks");
    for (int index = 0, count = selected.Get("Count").Int(); index < count; ++index) {
        const std::string key = BookmarkKey(selected.Item(index));
        if (std::ranges::find(rows, key) == rows.end()) {
            return "selection: SelBookmarks(" + std::to_string(index) + ") is " + key +
                   ", which the source does not hold";
        }
    }
    return std::nullopt;
}

// The last column that shows the field, as the list finds it; nothing when none does.
std::optional<Value> ColumnOf(const Value& control, const std::string& field) {
    const Value columns = control.Get("Columns");
    std::optional<Value> found;
    for (int index = 0, count = columns.Get("Count").Int(); index < count; ++index) {
        const Value column = columns.Item(index);
        if (EqualsIgnoringCase(column.Get("DataField").Text(), field)) found = column;
    }
    return found;
}

// The combo's text names a row of its list and Value is that row's value, or the text is in no row and the combo
// says so. Reading Value validates the text, and a text not in the list may then be restored, so it is read only for
// a text that a row shows.
Failure CheckComboText(const Value& combo, const std::vector<Value>& rows) {
    // Without automatic validation the host judges the text; a mask gives Value a text of its own.
    if (!combo.Get("ListAutoValidate").Bool() || !combo.Get("Mask").Text().empty()) return std::nullopt;
    const std::string text = combo.Get("Text").Text();
    // A Value that no row holds leaves the text empty, as it should.
    if (text.empty()) return std::nullopt;
    const std::string listField = combo.Get("DataFieldList").Text();
    const std::string displayField = combo.Get("DataFieldToDisplay").Text();
    const bool separate = !displayField.empty() && !EqualsIgnoringCase(displayField, listField);
    const std::optional<Value> display = ColumnOf(combo, separate ? displayField : listField);
    const std::optional<Value> list = ColumnOf(combo, listField);
    if (!display || (separate && !list)) return std::nullopt;

    std::vector<std::string> values;  // of the rows that show the text
    for (const Value& bookmark : rows) {
        if (!EqualsIgnoringCase(display->Call("CellText", bookmark).Text(), text)) continue;
        values.push_back(separate ? list->Call("CellText", bookmark).Text() : text);
    }
    if (values.empty()) {
        if (!combo.Call("IsItemInList").Bool()) return std::nullopt;
        return "combo text: Text " + Quoted(text) + " is in no row, but IsItemInList answers True";
    }
    if (!separate) return std::nullopt;
    const std::string value = combo.Get("Value").Text();
    if (std::ranges::find(values, value) != values.end()) return std::nullopt;
    return "combo text: Text " + Quoted(text) + " is shown by the row whose value is " + Quoted(values.front()) +
           ", but Value is " + Quoted(value);
}

}  // namespace

std::string BookmarkKey(const Value& bookmark) {
    std::string key;
    const Bookmark bytes = QVBookmarkFromVariant(bookmark.Raw());
    for (const uint8_t byte : bytes.Bytes()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        key += hex;
    }
    return key.empty() ? kNoBookmark : key;
}

std::optional<std::string> BrokenInvariant(const HostedControl& control, const KnownControl& known) {
    // A list that is not open has read no rows to show.
    const bool shown = known.type == ControlType::Grid || control.Get("DroppedDown").Bool();
    const std::vector<std::string> slots = shown ? SlotKeys(control) : std::vector<std::string>();
    // On the add-new row Bookmark names the row that the data source stands on, not the new one on screen.
    if (shown && (!control.IdOf("IsAddRow") || !control.Call("IsAddRow").Bool())) {
        if (Failure failure = CheckCurrentRow(control, slots, known.textPut)) return failure;
    }
    if (!known.rows) return std::nullopt;
    const std::vector<std::string> rows = KeysOf(*known.rows);
    if (Failure failure = CheckSlots(slots, rows)) return failure;
    if (Failure failure = CheckSelection(control, rows, known.selectedByHost)) return failure;
    if (known.type == ControlType::Combo) return CheckComboText(control, *known.rows);
    return std::nullopt;
}

std::optional<std::string> BrokenWrite(const HostedControl& control, const WrittenRow& written) {
    const Value columns = control.Get("Columns");
    const int count = std::min<int>(columns.Get("Count").Int(), static_cast<int>(written.texts.size()));
    for (int index = 0; index < count; ++index) {
        if (!written.texts[index]) continue;
        const std::string cell = columns.Item(index).Call("CellText", written.bookmark).Text();
        if (cell != *written.texts[index]) {
            return "row written: Columns(" + std::to_string(index) + ") was " + Quoted(*written.texts[index]) +
                   " at AfterUpdate, but row " + BookmarkKey(written.bookmark) + " holds " + Quoted(cell);
        }
    }
    return std::nullopt;
}

}  // namespace lattix::test
