// What holds of a control between a host's steps whatever the host did: the invariants by which the random host judges
// the results that no sanitizer sees.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/form.h"

namespace lattix::test {

// A bookmark from any kind of source in a form that compares: the same row gives the same key.
std::string BookmarkKey(const Value& bookmark);

// What the host knows of one control at the end of a step.
struct KnownControl {
    ControlType type;
    // The bookmarks of the source's rows in its order, as the control gives them; nothing where the host cannot know
    // them.
    std::optional<std::vector<Value>> rows;
    // The keys of the bookmarks that the host gave SelBookmarks itself.
    std::set<std::string> selectedByHost;
    // Whether the host has put a text into a cell of the current row since it became current.
    bool textPut = false;
};

// The row that the control wrote last, as the host saw it go: the texts of the columns at AfterUpdate, and the
// bookmark of the row that was current (the new one, for a row added).
struct WrittenRow {
    Value bookmark;
    std::vector<std::optional<std::string>> texts;  // nothing for a column that the check leaves out
};

// The name of the first invariant that fails and what was seen, or nothing.
std::optional<std::string> BrokenInvariant(const HostedControl& control, const KnownControl& known);
std::optional<std::string> BrokenWrite(const HostedControl& control, const WrittenRow& written);

}  // namespace lattix::test
