/*
 * Turns declarations into `Member` records and indexes them by id and by name. The factories end
 * in `Describe`, which joins the types read from the function with the names given by the caller.
 * A catalogue hands out copies of its members, and the table copies what it gets into its own
 * vector, then fills two maps with pointers into it. The vector must therefore stay unchanged once
 * the maps are filled. A faulty declaration throws std::logic_error while the member, pick or
 * table is being built.
 */
#include "framework/dispatch_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lattix {
namespace {

// Folds A to Z only, whatever the locale; other bytes pass unchanged.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void Require(bool condition, const char* member, const char* fault) {
    if (!condition) throw std::logic_error(std::string(member) + ": " + fault);
}

Member Describe(DISPID id, const char* name, ValueType result, std::span<const ValueType> types, ParameterList names,
                const char* help) {
    Require(names.size() == types.size(), name, "every parameter needs one name");
    // At most seven get through, which leaves the eighth place for the value of a put.
    Require(types.size() < Member::kMaxParameters, name, "too many parameters");

    Member member{.id = id, .name = name, .help = help, .type = result, .parameters = names};
    for (size_t i = 0; i < types.size(); ++i) {
        ValueType& type = member.parameters[i].type;
        // A name given with `Parameter::As` wins over the one that comes with the function's type.
        // Code and by-reference flag are taken from the function in either case.
        type = {types[i].code, type.name ? type.name : types[i].name, types[i].byReference};
    }
    return member;
}

}  // namespace

bool IsSameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

Parameter Parameter::As(const char* typeName) const {
    Parameter typed = *this;
    typed.type.name = typeName;
    return typed;
}

Parameter Optional(const char* name) {
    Parameter parameter(name);
    parameter.optional = true;
    return parameter;
}

// The modifiers work on a temporary and move it into the result, so a chain of them copies no
// parameter vector and leaves no reference to a dead object.
Member Member::As(const char* typeName) && {
    type.name = typeName;
    return std::move(*this);
}

Member Member::Alias(const char* otherName) && {
    alias = otherName;
    return std::move(*this);
}

Member Member::IndexedBy(const char* methodName) && {
    indexedBy = methodName;
    return std::move(*this);
}

Member Member::Unpublished() && {
    published = false;
    return std::move(*this);
}

Member Member::Hidden() && {
    hidden = true;
    return std::move(*this);
}

Member Member::Bindable() && {
    bindable = true;
    return std::move(*this);
}

Member Member::RequestEdit() && {
    requestEdit = true;
    return std::move(*this);
}

Member Member::DefaultBind() && {
    defaultBind = true;
    return std::move(*this);
}

Member Method(DISPID id, const char* name, Accessor method, ParameterList parameters, const char* help) {
    Member member = Describe(id, name, method.ResultType(), method.ParameterTypes(), parameters, help);
    member.get = method;
    return member;
}

Member ReadOnly(DISPID id, const char* name, Accessor get, ParameterList indexes, const char* help) {
    Member member = Method(id, name, get, indexes, help);
    member.kind = Member::Kind::Property;
    return member;
}

Member Property(DISPID id, const char* name, Accessor get, Accessor put, ParameterList indexes, const char* help) {
    // With one index the getter takes one parameter and the setter two. Only the count is
    // compared, since the setter's types may differ from the getter's.
    Require(put.ParameterTypes().size() == indexes.size() + 1, name, "the setter takes the indexes and the value");
    Member member = ReadOnly(id, name, get, indexes, help);
    member.put = put;
    return member;
}

Member Property(DISPID id, const char* name, Accessor get, Accessor put, const char* help) {
    return Property(id, name, get, put, {}, help);
}

Member ReadOnly(DISPID id, const char* name, Accessor get, const char* help) {
    return ReadOnly(id, name, get, {}, help);
}

Member Method(DISPID id, const char* name, Accessor method, const char* help) {
    return Method(id, name, method, {}, help);
}

Member Property(const char* name, Accessor get, Accessor put, const char* help) {
    // The id stays unknown until `MemberCatalog::Pick` sets one; a table refuses a member that
    // still has none.
    return Property(DISPID_UNKNOWN, name, get, put, help);
}

Member ReadOnly(const char* name, Accessor get, const char* help) {
    return ReadOnly(DISPID_UNKNOWN, name, get, help);
}

Member Method(const char* name, Accessor method, const char* help) {
    return Method(DISPID_UNKNOWN, name, method, help);
}

Member Method(const char* name, Accessor method, ParameterList parameters, const char* help) {
    return Method(DISPID_UNKNOWN, name, method, parameters, help);
}

Member Signature(DISPID id, const char* name, std::initializer_list<ValueType> types, ParameterList parameters,
                 const char* help) {
    return Describe(id, name, {}, types, parameters, help);
}

MemberCatalog::MemberCatalog(std::initializer_list<Member> members) : members_(members) {}

Member MemberCatalog::Pick(const char* name, DISPID id) const {
    // Looks at names only, not at aliases, and takes the first match.
    const auto found = std::ranges::find_if(members_, [&](const Member& m) { return IsSameName(m.name, name); });
    Require(found != members_.end(), name, "not in the catalogue");
    Member member = *found;
    if (id != DISPID_UNKNOWN) member.id = id;
    return member;
}

std::vector<Member> MemberCatalog::Pick(std::initializer_list<Choice> choices) const {
    std::vector<Member> picked;
    for (const Choice& choice : choices) picked.push_back(Pick(choice.name, choice.id));
    return picked;
}

DispatchTable::DispatchTable(const IID& interfaceId, std::initializer_list<Member> members,
                             std::initializer_list<std::vector<Member>> shared)
    : interfaceId_(interfaceId), members_(members) {
    // All members must be in place before the maps are filled, because growing the vector would
    // move them and leave the stored pointers dangling.
    for (const std::vector<Member>& piece : shared) members_.insert(members_.end(), piece.begin(), piece.end());

    for (const Member& member : members_) {
        Require(member.id != DISPID_UNKNOWN, member.name, "no id");
        Require(byId_.emplace(member.id, &member).second, member.name, "the id is taken");
        // Published names go in first and must differ even when case is ignored. The key is a view
        // of the name's characters, which must outlive the table.
        if (member.published) Require(byName_.emplace(member.name, &member).second, member.name, "the name is taken");
    }
    // `emplace` keeps an existing entry, so unpublished names and aliases never displace a
    // published name. Among themselves the earlier one wins, and the loser can still be found by
    // id.
    for (const Member& member : members_) {
        byName_.emplace(member.name, &member);
        if (member.alias) byName_.emplace(member.alias, &member);
    }
    // Runs last, so that a property may name a method declared after it.
    for (const Member& member : members_) {
        Require(!member.indexedBy || FindByName(member.indexedBy), member.name, "its indexing method is missing");
    }
}

const Member* DispatchTable::Find(DISPID id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

const Member* DispatchTable::FindByName(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

// Must fold case just as `NameEqual` does, or equal names could land in different buckets. "ID"
// and "id" both give 105 * 31 + 100 = 3355.
size_t DispatchTable::NameHash::operator()(std::string_view name) const {
    constexpr size_t kMultiplier = 31;
    size_t hash = 0;
    for (const char c : name) hash = hash * kMultiplier + static_cast<unsigned char>(FoldCase(c));
    return hash;
}

bool DispatchTable::NameEqual::operator()(std::string_view a, std::string_view b) const {
    return IsSameName(a, b);
}

}  // namespace lattix
