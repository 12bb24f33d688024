// The fields of a source found by name, as a column's DataField names its field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/cursor_calls.h"

namespace lattix {

// A name matches whatever its case, and in constant time, so that binding many columns grows with the columns.
class FieldIndex {
public:
    explicit FieldIndex(std::vector<CursorField> fields);

    // The first field of that name, or null.
    const CursorField* Find(std::string_view name) const;
    // Its place among the fields.
    std::optional<size_t> IndexOf(std::string_view name) const;

private:
    std::vector<CursorField> fields_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace lattix
