/*
 * Keeps style sets in an ordered list and finds them by name or zero-based number. The name in an
 * entry decides what is found, not the one in the attributes. Hosts add through AddStyleSet, which
 * refuses duplicates, while loading writes to the list directly and replaces entries of the same
 * name. Removal depends on the reference count of the attributes, so whoever applies a style set
 * protects it by holding them.
 */
#include "model/style_sets.h"

#include <algorithm>

#include "common/enumerator.h"
#include "common/errors.h"
#include "framework/property_exchange.h"
#include "platform/text.h"

namespace lattix {

const DispatchTable& CQVStyleSets::Members() {
    using Self = CQVStyleSets;
    // clang-format off
    static const DispatchTable table(kIidStyleSets, {
        Property(DISPID_VALUE, "Item", &Self::GetItem, &Self::SetItem, {"Index"},
                 "A style set by name or number; a new name creates it.").As("IQVStyleSet"),
        ReadOnly(1, "Count", [](Self& self) { return static_cast<int16_t>(self.GetCount()); }, "Number of style sets."),
        Method(2, "Add", &Self::Add, {"Name"}, "Adds a style set."),
        Method(3, "Clone", &Self::Clone, "Makes a second collection of the same style sets."),
        Method(4, "Remove", &Self::Remove, {"Index"}, "Removes a style set that is not in use."),
        Method(5, "RemoveAll", &Self::RemoveAll, "Removes every style set that is not in use."),
        Method(DISPID_NEWENUM, "_NewEnum", &Self::NewEnum, "Enumerates the style sets."),
    });
    // clang-format on
    return table;
}

void CQVStyleSets::RefusePut(const Member&) const {
    SetNotSupported();
}

CQVStyleSetData* CQVStyleSets::FindStyleSet(std::string_view name) const {
    const auto position = FindByName(name);
    // A raw pointer without a reference; a caller that keeps it has to take one, as StyleSetRef
    // does.
    return position ? &entries_[*position].styleSet->GetData() : nullptr;
}

ComPtr<IDispatch> CQVStyleSets::GetItem(const VARIANT& index) {
    if (const auto position = FindByVariant(index)) return entries_[*position].styleSet;
    // Only a string can create: on an empty collection Item("Head") adds and returns "Head", while
    // Item(0) has already raised the index error in FindByVariant.
    return index.vt == VT_BSTR ? AddStyleSet(ToNarrow(index.bstrVal)) : nullptr;
}

// The entry shares the attributes of the given style set, and goes to the end.
void CQVStyleSets::SetItem(const VARIANT& index, const ComPtr<IDispatch>& styleSet) {
    const auto data = Query<IQVStyleSetData>(styleSet);
    if (!data) return QVRaiseError(GetOwner(), MessageId::InvalidPropertyValue);

    const auto position = FindByVariant(index);
    // Without an owner a bad number leaves `position` empty and raises no error, so this exit must
    // come before the dereference below.
    if (!GetOwner()) return;
    // Copied, because RemoveAt destroys the entry that holds the name. With A, B and C in the
    // list, a put to number 0 leaves B, C, A.
    const std::string name = index.vt == VT_BSTR ? ToNarrow(index.bstrVal) : entries_[*position].name;
    if (position) RemoveAt(*position);
    AddStyleSet(name, &data->Data());
}

void CQVStyleSets::Add(const std::string& name) {
    if (name.empty()) return QVRaiseError(GetOwner(), MessageId::InvalidPropertyValue);
    AddStyleSet(name);
}

void CQVStyleSets::Remove(const VARIANT& index) {
    if (const auto position = FindByVariant(index)) RemoveAt(*position);
}

void CQVStyleSets::RemoveAll() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.styleSet->GetData().IsInUse(); });
    if (!entries_.empty()) QVRaiseError(GetOwner(), MessageId::ObjectsInUse);
}

ComPtr<IDispatch> CQVStyleSets::Clone() const {
    auto clone = MakeCom<CQVStyleSets>(std::nullopt);
    // Both collections hold the same StyleSet objects, so an attribute changed through one shows
    // in the other. The attributes gain no reference by this, so the copy does not make them count
    // as in use.
    clone->entries_ = entries_;
    return clone;
}

ComPtr<IUnknown> CQVStyleSets::NewEnum() const {
    std::vector<Variant> items;
    items.reserve(entries_.size());
    // The enumerator gets a snapshot; style sets added or removed later do not affect a running
    // loop.
    for (const Entry& entry : entries_) items.emplace_back(entry.styleSet->Dispatch());
    return CQVEnumVariant::Create(std::move(items));
}

void CQVStyleSets::DoPropExchange(PropertyExchange& exchange, std::string_view prefix, int count, bool extendedFont) {
    // Numbers start at 0: the prefix "Styles" gives "Styles(0)." for the first entry, to which the
    // style set appends names such as "Name".
    const auto prefixOf = [prefix](int number) { return std::string(prefix) + "(" + std::to_string(number) + ")."; };
    if (exchange.IsSaving()) {
        int number = 0;
        // Iterates over a copy, which stays valid if the list changes while the exchange runs.
        for (const auto& [name, styleSet] : std::vector(entries_)) {
            // The attributes' own spelling wins if the names differ only in case. After an Item
            // put under a different name the entry's name is written, and it becomes the
            // attributes' own name on loading.
            const std::string& ownName = styleSet->GetData().GetName();
            styleSet->DoPropExchange(exchange, prefixOf(number++), EqualsIgnoringCase(name, ownName) ? ownName : name,
                                     extendedFont);
        }
        return;
    }

    exchange.RequireRoomFor(count);
    for (int number = 0; number < count; ++number) {
        // Needs a link; on a clone, value() throws.
        const auto styleSet = CQVStyleSet::Create(link_.value(), {});
        styleSet->DoPropExchange(exchange, prefixOf(number), {}, extendedFont);
        Entry loaded{styleSet->GetData().GetName(), styleSet};
        if (const auto position = FindByName(loaded.name)) {
            // Replaces in place without asking whether the old style set is in use. References
            // that resolved to it keep the old attributes until they are set again.
            entries_[*position] = std::move(loaded);
        } else {
            entries_.push_back(std::move(loaded));
        }
    }
}

std::optional<size_t> CQVStyleSets::FindByName(std::string_view name) const {
    const auto found =
        std::ranges::find_if(entries_, [name](const Entry& entry) { return EqualsIgnoringCase(entry.name, name); });
    return found == entries_.end() ? std::nullopt : std::optional<size_t>(found - entries_.begin());
}

// An unknown name is no error; a number out of range is.
std::optional<size_t> CQVStyleSets::FindByVariant(const VARIANT& index) const {
    if (index.vt == VT_BSTR) return FindByName(ToNarrow(index.bstrVal));
    // Converts to 16 bits first, so a double 1.0 finds the second entry, while 40000 does not fit
    // and ends in the index error.
    const auto number = ChangeType(index, VT_I2);
    if (number && number->iVal >= 0 && number->iVal < GetCount()) return number->iVal;
    QVRaiseError(GetOwner(), MessageId::InvalidPropertyArrayIndex);
    return std::nullopt;
}

ComPtr<CQVStyleSet> CQVStyleSets::AddStyleSet(const std::string& name, ComPtr<CQVStyleSetData> data) {
    if (!GetOwner()) return nullptr;
    if (FindByName(name)) QVRaiseError(MessageId::InvalidPropertyValue);
    return entries_.emplace_back(Entry{name, CQVStyleSet::Create(*link_, name, std::move(data))}).styleSet;
}

void CQVStyleSets::RemoveAt(size_t position) {
    // A StyleSetRef or a second StyleSet on the same attributes blocks removal. A host that merely
    // holds the StyleSet object does not, since that adds no reference to the attributes.
    if (entries_[position].styleSet->GetData().IsInUse()) return QVRaiseError(GetOwner(), MessageId::ObjectInUse);
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(position));
}

}  // namespace lattix
