#include "controls/headless/random_host_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/bookmark.h"
#include "common/messages.h"
#include "framework/automation.h"
#include "platform/text.h"
#include "platform/window.h"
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
    const int slots = Read(control, "VisibleRows").Int() + 2;
    for (int slot = 0; slot < slots; ++slot) {
        const Value bookmark = Read(control, "RowBookmark", slot);
        keys.push_back(IsEmpty(bookmark) ? std::string() : BookmarkKey(bookmark));
    }
    return keys;
}

std::vector<std::string> KeysOf(const std::vector<Value>& bookmarks) {
    std::vector<std::string> keys;
    keys.reserve(bookmarks.size());
    for (const Value& bookmark : bookmarks) keys.push_back(BookmarkKey(bookmark));
    return keys;
}

// Keys as a report shows them, "-" for an empty slot, the first few only of a long list.
std::string Listed(const std::vector<std::string>& keys) {
    constexpr size_t kShown = 24;
    std::string listed;
    for (size_t index = 0; index < std::min(keys.size(), kShown); ++index)
        listed += " " + (keys[index].empty() ? std::string("-") : keys[index]);
    return keys.size() > kShown ? listed + " ..." : listed;
}

Failure CheckSlots(const std::vector<std::string>& slots, const std::vector<std::string>& rows,
                   const std::set<std::string>& removed) {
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
        // A removed row that stays shown stands where it stood, between its neighbours.
        if (removed.contains(key)) continue;
        const auto found = std::ranges::find(rows, key);
        if (found == rows.end())
            return "rows in slots: " + where + ", which the source does not hold (source:" + Listed(rows) + ")";
        const long index = found - rows.begin();
        if (above && index != *above + 1) {
            return "rows in slots: " + where + ", the source's row " + std::to_string(index) +
                   ", where the slot above shows its row " + std::to_string(*above);
        }
        above = index;
    }
    return std::nullopt;
}

// Whether the control answers a member, asked once for each type of control.
bool Answers(const HostedControl& control, ControlType type, const char* member) {
    static std::map<std::pair<ControlType, std::string>, bool> answers;
    const auto [place, added] = answers.try_emplace({type, member});
    if (added) place->second = control.IdOf(member).has_value();
    return place->second;
}

// A bookmark of one byte is a cursor's standard one (current, beginning, end), which names no row.
bool IsStandard(const std::string& key) {
    return key == "01" || key == "02" || key == "03";
}

// Row is the slot of the row that Bookmark names, and the current row's cells read as that row's.
Failure CheckCurrentRow(const HostedControl& control, const KnownControl& known, const std::vector<std::string>& slots,
                        const std::optional<std::vector<std::string>>& rows) {
    const ControlType type = known.type;
    const Value bookmark = Read(control, "Bookmark");
    if (IsEmpty(bookmark)) return std::nullopt;
    const std::string key = BookmarkKey(bookmark);
    const auto shown = std::ranges::find(slots, key);
    // A source that stands before its first row or after its last (one never moved, or moved past an end) names no
    // row, while the grid keeps the current cell where its first read or its last move put it.
    if (IsStandard(key)) return std::nullopt;
    // A source can stand on a row that it has deleted: the grid marks its current row deleted and keeps its slot
    // until it next moves. Where the host cannot know the rows (an unbound table changed behind the control's back,
    // a bound one written through an unbound control, which announces nothing), the control reads rows that it was
    // not told of: a row deleted behind its back even answers CellText with the row after it. Its current row is
    // then not judged.
    if (!rows || std::ranges::find(*rows, key) == rows->end()) return std::nullopt;
    // An unbound control counts as many rows as the host put into Rows, until it reads more, and shows none past them:
    // one that the host put fewer into keeps its current row where it was, past those that it shows.
    if (known.rowsPut && std::ranges::find(*rows, key) - rows->begin() >= Read(control, "Rows").Int())
        return std::nullopt;
    const int expected = shown == slots.end() ? -1 : static_cast<int>(shown - slots.begin());
    const int row = Read(control, "Row").Int();
    if (row != expected) {
        return "current row: Row is " + std::to_string(row) + " but Bookmark " + bookmark.Describe() +
               (expected < 0 ? " is in no slot" : " is in slot " + std::to_string(expected)) +
               " (slots:" + Listed(slots) + ")";
    }
    // A pending edit holds texts that the row does not hold yet. The lists have no editing.
    // Text in the open editor is the typed text before it is taken into the cell.
    if (known.textPut || EditorOf(control).IsVisible()) return std::nullopt;
    for (const char* pending : {"DataChanged", "RowChanged"}) {
        if (Answers(control, type, pending) && Read(control, pending).Bool()) return std::nullopt;
    }
    const Value columns = Read(control, "Columns");
    const bool bound = Read(control, "DataMode").Int() == static_cast<int>(DataMode::Bound);
    const bool hasEditor = EditorOf(control).Exists();
    for (int index = 0, count = Read(columns, "Count").Int(); index < count; ++index) {
        const Value column = Read(columns, "Item", index);
        // A check box reads 0 for a cell that holds nothing; a bound column without a field holds what the host put.
        if (!Read(column, "Visible").Bool() || Read(column, "Style").Int() == static_cast<int>(CellStyle::CheckBox))
            continue;
        if (bound && !Read(column, "DataField").Text().starts_with("Column ")) continue;
        // A column linked to a drop-down that shows another field than it hands back shows the drop-down's text for
        // the value that the row holds, and CellText answers that value. A link put or taken away leaves the cells with
        // what the former link gave them until the rows are read again, which the host cannot see.
        if (known.relinked.contains(column.Object().Get()) || ShowsDisplayText(column)) continue;
        // An editor that cannot be placed leaves its text in the current cell, and a masked one holds its literals and
        // prompts also where nothing was typed, which Text then reads.
        if (hasEditor && !Read(column, "Mask").Text().empty()) continue;
        const std::string text = Read(column, "Text").Text();
        const std::string cell = Read(column, "CellText", bookmark).Text();
        if (text != cell) {
            return "current row: Columns(" + std::to_string(index) + ").Text is " + Quoted(text) +
                   " but its CellText(Bookmark " + key + ") is " + Quoted(cell) + " (Row " + std::to_string(row) +
                   ", slots:" + Listed(slots) + ")";
        }
    }
    return std::nullopt;
}

// The host may select what it likes, in any type, and the control gives it back in its own type, which can differ in
// its bytes from what was put; so once the host has selected anything itself, the selection is not judged.
// A click or a key selects the row that the source stands on, by its current bookmark; where that names no row (the
// source stands before its first row, on a new row, on a deleted row, or on a bookmark that the host put), that
// bookmark is what the selection holds, and it stays there when the source moves on. So the empty and the standard
// bookmarks, and those that the control stood on without naming a row (`strays`), are not judged.
Failure CheckSelection(const Value& control, const std::vector<std::string>& rows, const KnownControl& known,
                       std::set<std::string>& strays) {
    if (!known.selectedByHost.empty()) return std::nullopt;
    const Value selected = Read(control, "SelBookmarks");
    if (const std::string current = BookmarkKey(Read(control, "Bookmark"));
        std::ranges::find(rows, current) == rows.end())
        strays.insert(current);
    for (int index = 0, count = Read(selected, "Count").Int(); index < count; ++index) {
        const std::string key = BookmarkKey(Read(selected, "Item", index));
        if (key == kNoBookmark || IsStandard(key) || known.removed.contains(key) || strays.contains(key)) continue;
        if (std::ranges::find(rows, key) == rows.end()) {
            return "selection: SelBookmarks(" + std::to_string(index) + ") is " + key +
                   ", which the source does not hold (Bookmark " + BookmarkKey(Read(control, "Bookmark")) + ")";
        }
    }
    return std::nullopt;
}

// The one column that shows the field; nothing when none does, or when several do: which of them the list then
// takes rests on how each was bound, which a DataField put leaves until the columns are bound again.
std::optional<Value> ColumnOf(const Value& control, const std::string& field) {
    const Value columns = Read(control, "Columns");
    std::optional<Value> found;
    for (int index = 0, count = Read(columns, "Count").Int(); index < count; ++index) {
        const Value column = Read(columns, "Item", index);
        if (!EqualsIgnoringCase(Read(column, "DataField").Text(), field)) continue;
        if (found) return std::nullopt;
        found = column;
    }
    return found;
}

// The combo's text names a row of its list and Value is that row's value, or the text is in no row and the combo
// says so. Reading Value validates the text, and a text not in the list may then be restored, so it is read only for
// a text that a row shows.
Failure CheckComboText(const Value& combo, const KnownControl& known, const std::vector<std::string>& keys,
                       ComboRows& read) {
    NoteComboText(combo, known.contents, read);
    const std::string text = read.textSeen;
    const std::string listField = Read(combo, "DataFieldList").Text();
    const std::string displayField = Read(combo, "DataFieldToDisplay").Text();
    const std::string fields = read.fields;
    const std::string contents = read.contents;
    // Without automatic validation the host judges the text; a mask gives Value a text of its own.
    if (!Read(combo, "ListAutoValidate").Bool() || !Read(combo, "Mask").Text().empty()) return std::nullopt;
    // A Value that no row holds leaves the text empty, as it should.
    if (text.empty()) return std::nullopt;
    const bool separate = !displayField.empty() && !EqualsIgnoringCase(displayField, listField);
    const std::optional<Value> display = ColumnOf(combo, separate ? displayField : listField);
    const std::optional<Value> list = ColumnOf(combo, listField);
    if (!display || (separate && !list)) return std::nullopt;
    // A column linked to a drop-down that shows another field than it hands back shows the drop-down's text for the
    // value that the row holds, and a row chosen hands that text to the combo, while CellText answers the value. A link
    // put or taken away leaves the cells with what the former link gave them until the rows are read again.
    const auto linked = [&](const Value& column) {
        return known.relinked.contains(column.Object().Get()) || ShowsDisplayText(column);
    };
    if (linked(*display) || (separate && linked(*list))) return std::nullopt;
    // A DataField put binds a column to the field that it names only in bound mode. A column of the control's own rows
    // goes on showing the field that it showed, or, made by a layout file, a field added for it, while its DataField
    // names another field, which is the one that the combo searches.
    const auto renamed = [&](const Value& column) { return known.renamed.contains(column.Object().Get()); };
    if (Read(combo, "DataMode").Int() != static_cast<int>(DataMode::Bound) &&
        (renamed(*display) || (separate && renamed(*list))))
        return std::nullopt;

    // A list never writes its rows, so a row holds what it held while the source, the fields and the columns that show
    // them are the same, and the host knows of no change to it.
    std::string readFor = fields + '\n' + known.source + '\n' + Read(combo, "DataMode").Text();
    const Value columns = Read(combo, "Columns");
    for (int index = 0, count = Read(columns, "Count").Int(); index < count; ++index)
        readFor += '\n' + Read(Read(columns, "Item", index), "DataField").Text();
    if (read.readFor != readFor) read.readFor = std::move(readFor), read.rows.clear();
    std::string joined;
    std::map<std::string, ComboRows::Row> rows;
    for (size_t index = 0; index < keys.size(); ++index) {
        const std::string& key = keys[index];
        joined += ' ' + key;
        const auto stored = known.contents.find(key);
        const std::string contents = stored == known.contents.end() ? std::string() : stored->second;
        // The control's own store gives its bookmarks out again once it is emptied or loaded anew, so that a key
        // names another row then, and its rows are read anew each time.
        const bool kept = !known.source.empty();
        if (const auto before = read.rows.find(key);
            kept && before != read.rows.end() && before->second.contents == contents) {
            rows.insert(*before);
            continue;
        }
        const Value& bookmark = (*known.rows)[index];
        const std::string shown = Read(*display, "CellText", bookmark).Text();
        rows[key] = {contents, shown, separate ? Read(*list, "CellText", bookmark).Text() : shown};
        joined += '*' + shown;  // read anew
    }
    if (read.keys != joined) read.notInList.reset();
    read.keys = std::move(joined);
    read.rows = std::move(rows);
    std::vector<std::string> values;  // of the rows that show the text
    for (const std::string& key : keys) {
        if (const ComboRows::Row& row = read.rows.at(key); EqualsIgnoringCase(row.shown, text))
            values.push_back(row.value);
    }
    if (values.empty()) {
        // Whether a text is in the list rests on the text, the rows and their fields alone, so the combo is asked
        // again only once one of them changed.
        if (read.notInList == text || !Read(combo, "IsItemInList").Bool()) return read.notInList = text, std::nullopt;
        return "combo text: Text " + Quoted(text) + " is in no row, but IsItemInList answers True";
    }
    // Value answers the value found when the text last changed, in the list field of that time: a DataFieldList or
    // DataFieldToDisplay put leaves it, and so does a change to the rows, which another control may write.
    if (!separate || read.fieldsAtText != fields || read.contentsAtText != contents) return std::nullopt;
    // Value answers in the type of the value last put, and Empty for a value that does not convert to it.
    const Value answer = Read(combo, "Value");
    if (answer.Type() == VT_EMPTY) return std::nullopt;
    const std::string value = answer.Text();
    if (std::ranges::find(values, value) != values.end()) return std::nullopt;
    return "combo text: Text " + Quoted(text) + " is shown by the row whose value is " + Quoted(values.front()) +
           ", but Value is " + Quoted(value);
}

}  // namespace

void NoteComboText(const Value& combo, const std::map<std::string, std::string>& contents, ComboRows& read) {
    const std::string text = Read(combo, "Text").Text();
    read.fields = Read(combo, "DataFieldList").Text() + '\n' + Read(combo, "DataFieldToDisplay").Text();
    read.contents.clear();
    for (const auto& [key, texts] : contents) read.contents += key + texts + '\n';
    if (read.textSeen != text)
        read.textSeen = text, read.fieldsAtText = read.fields, read.contentsAtText = read.contents;
}

bool ShowsDisplayText(const Value& column) {
    const auto handle = static_cast<intptr_t>(Read(column, "DropDownHwnd").Int());
    return handle != 0 && WindowRef(reinterpret_cast<HWND>(handle)).Send(QVM_HasDisplayField) != 0;
}

Value ReadById(const Value& object, std::string_view name, std::initializer_list<Value> arguments) {
    static std::map<std::pair<const DispatchTable*, std::string>, DISPID, std::less<>> ids;
    IDispatch* dispatch = object.Object().Get();
    const auto* automation = dynamic_cast<const AutomationObject*>(dispatch);
    if (!automation) throw CallFailed(std::string(name), E_NOINTERFACE);
    const std::pair<const DispatchTable*, std::string> member(&automation->Table(), name);
    auto found = ids.find(member);
    if (found == ids.end()) {
        const std::optional<DISPID> id = object.IdOf(name);
        if (!id) throw CallFailed(std::string(name), DISP_E_UNKNOWNNAME);
        found = ids.emplace(member, *id).first;
    }

    std::vector<Variant> reversed;
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument)
        reversed.push_back(argument->Raw());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    Variant result;
    EXCEPINFO exception{};
    const HRESULT outcome =
        dispatch->Invoke(found->second, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                         &parameters, result.Put(), &exception, nullptr);
    const Bstr texts[] = {Bstr::Adopt(exception.bstrDescription), Bstr::Adopt(exception.bstrSource),
                          Bstr::Adopt(exception.bstrHelpFile)};
    if (FAILED(outcome))
        throw CallFailed(std::string(name), outcome == DISP_E_EXCEPTION ? exception.scode : outcome, texts[0].Text());
    return result;
}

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

std::optional<std::string> BrokenInvariant(const HostedControl& control, const KnownControl& known,
                                           CheckedBefore& checked) {
    // A list that is not open has read no rows to show.
    const bool shown = known.type == ControlType::Grid || Read(control, "DroppedDown").Bool();
    const std::vector<std::string> slots = shown ? SlotKeys(control) : std::vector<std::string>();
    // On the add-new row Bookmark names the row that the data source stands on, not the new one on screen.
    const std::optional<std::vector<std::string>> rows = known.rows ? std::optional(KeysOf(*known.rows)) : std::nullopt;
    if (shown && (!Answers(control, known.type, "IsAddRow") || !Read(control, "IsAddRow").Bool())) {
        if (Failure failure = CheckCurrentRow(control, known, slots, rows)) return failure;
    }
    if (!rows) return std::nullopt;
    if (Failure failure = CheckSlots(slots, *rows, known.removedShown ? known.removed : std::set<std::string>()))
        return failure;
    if (Failure failure = CheckSelection(control, *rows, known, checked.strays)) return failure;
    if (known.type == ControlType::Combo) return CheckComboText(control, known, *rows, checked.comboRows);
    return std::nullopt;
}

std::optional<std::string> BrokenWrite(const HostedControl& control, const WrittenRow& written,
                                       const std::optional<std::vector<Value>>& rows) {
    // Which row a write reached is known only by a bookmark that names one: not by the empty one of a new row that
    // has none yet, nor by a standard one of a source that stands on no row. A row that the source has deleted since
    // (a table's deletion moves it first, which writes the row) holds nothing; where the host cannot know the rows,
    // the source answers for a row with what it holds now.
    const std::string key = BookmarkKey(written.bookmark);
    if (key == kNoBookmark || IsStandard(key) || !rows) return std::nullopt;
    if (const std::vector<std::string> keys = KeysOf(*rows); std::ranges::find(keys, key) == keys.end())
        return std::nullopt;
    const Value columns = Read(control, "Columns");
    const int count = std::min<int>(Read(columns, "Count").Int(), static_cast<int>(written.texts.size()));
    for (int index = 0; index < count; ++index) {
        if (!written.texts[index]) continue;
        const std::string cell = Read(Read(columns, "Item", index), "CellText", written.bookmark).Text();
        if (cell != *written.texts[index]) {
            return "row written: Columns(" + std::to_string(index) + ") was " + Quoted(*written.texts[index]) +
                   " at AfterUpdate, but row " + BookmarkKey(written.bookmark) + " holds " + Quoted(cell);
        }
    }
    return std::nullopt;
}

}  // namespace lattix::test
