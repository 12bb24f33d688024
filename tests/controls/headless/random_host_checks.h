// What holds of a control between a host's steps whatever the host did: the invariants by which the random host judges
// the results that no sanitizer sees.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/form.h"

namespace lattix::test {

// A bookmark from any kind of source in a form that compares: the same row gives the same key.
std::string BookmarkKey(const Value& bookmark);

// Reads a member as `Value::Get` does, but looks its name up once for each kind of object: the checks read the same
// few members of every control after every step, and finding a member by its name costs as much as the call.
Value ReadById(const Value& object, std::string_view name, std::initializer_list<Value> arguments);
template <class... Arguments>
Value Read(const Value& object, std::string_view name, const Arguments&... arguments) {
    return ReadById(object, name, {Value(arguments)...});
}

// Whether a grid's column shows, for the value that a row holds, the text of another field of its linked drop-down:
// its Text is then that text, while its CellText and what it writes are the value.
bool ShowsDisplayText(const Value& column);

// What the host knows of one control at the end of a step.
struct KnownControl {
    ControlType type;
    // The bookmarks of the source's rows in its order, as the control gives them; nothing where the host cannot know
    // them.
    std::optional<std::vector<Value>> rows;
    // The keys of the rows that a bound source held and has deleted. A deletion announced by the source takes no row
    // out of SelBookmarks, and a grid that fetches by bookmark from a source that answers IDispatch reads no rows
    // again on it, so that its slots may still show the row (`removedShown`).
    std::set<std::string> removed;
    bool removedShown = false;
    // The keys of the bookmarks that the host gave SelBookmarks itself.
    std::set<std::string> selectedByHost;
    // Whether the host has put a text into a cell of the current row since it became current, or into the row's cells
    // while it was loaded, which it then shows instead of what it holds.
    bool textPut = false;
    // Which table serves the control, and what each of its rows holds, by key (nothing for the control's own store),
    // so that a combo's rows are read again only when they or what shows them may have changed.
    std::string source;
    std::map<std::string, std::string> contents;
    // The columns, of any control, whose DropDownHwnd the host has put.
    std::set<const IDispatch*> relinked;
    // The columns, of any control, whose DataField the host or a layout file has put.
    std::set<const IDispatch*> renamed;
    // Whether the host has put Rows, which an unbound control takes for the number of rows that the host holds.
    bool rowsPut = false;
};

// The texts of a combo's rows as it shows them, with the value of each, and what they were read for: the rows of a
// list hold the same texts until the rows, their fields or the source change, and reading them all is slow.
struct ComboRows {
    struct Row {
        std::string contents;  // what the host knew the row to hold when it was read
        std::string shown;
        std::string value;
    };
    std::string readFor;
    std::string keys;
    std::map<std::string, Row> rows;
    std::optional<std::string> notInList;  // a text that the combo has said that no row shows
    std::string textSeen;                  // at the end of the last step
    std::string fieldsAtText;              // the list and display fields when that text was first seen
    std::string contentsAtText;            // and what the host knew the rows to hold then
    std::string fields;                    // the list and display fields at the end of the last step
    std::string contents;                  // and what the host knew the rows to hold then
};

// Follows the combo's text at the end of each step, also where the combo is not checked (hidden, or without columns):
// Value answers the value of the row that showed the text when the text changed, which rows changed since while the
// combo was not checked do not change.
void NoteComboText(const Value& combo, const std::map<std::string, std::string>& contents, ComboRows& read);

// The row that the control wrote last, as the host saw it go: the texts of the columns at AfterUpdate, and the
// bookmark of the row that was current (the new one, for a row added).
struct WrittenRow {
    Value bookmark;
    std::vector<std::optional<std::string>> texts;  // nothing for a column that the check leaves out
};

// The name of the first invariant that fails and what was seen, or nothing.
// What the checks keep of a control from one step to the next.
struct CheckedBefore {
    ComboRows comboRows;
    std::set<std::string> strays;  // bookmarks that the control stood on which named no row
};

std::optional<std::string> BrokenInvariant(const HostedControl& control, const KnownControl& known,
                                           CheckedBefore& checked);
std::optional<std::string> BrokenWrite(const HostedControl& control, const WrittenRow& written,
                                       const std::optional<std::vector<Value>>& rows);

}  // namespace lattix::test
