#include "data/field_index.h"

#include <utility>

#include "platform/text.h"

namespace lattix {

// Names that are equal whatever their case are folded to the same text.
FieldIndex::FieldIndex(std::vector<CursorField> fields) : fields_(std::move(fields)) {
    byName_.reserve(fields_.size());
    for (size_t index = 0; index < fields_.size(); ++index) byName_.try_emplace(ToLower(fields_[index].name), index);
}

const CursorField* FieldIndex::Find(std::string_view name) const {
    const std::optional<size_t> index = IndexOf(name);
    return index ? &fields_[*index] : nullptr;
}

std::optional<size_t> FieldIndex::IndexOf(std::string_view name) const {
    const auto found = byName_.find(ToLower(name));
    return found == byName_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace lattix
