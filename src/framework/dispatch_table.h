// A member is declared once, and that declaration serves GetIDsOfNames, Invoke and the type library:
//
//     const DispatchTable& CQVColumns::Members() {
//         static const DispatchTable table(kIidColumns, {
//             ReadOnly(1, "Count", &CQVColumns::GetCount, "Number of columns."),
//             Method(4, "Add", &CQVColumns::Add, {"Index"}, "Inserts a column."),
//             Method(DISPID_NEWENUM, "_NewEnum", &CQVColumns::_NewEnum, "Enumerates the columns."),
//             ReadOnly(DISPID_VALUE, "Item", &CQVColumns::GetItem, {"Index"}, "One column.").As("IQVColumn"),
//         });
//         return table;
//     }
//
// Types come from the functions: bool, int16_t, int, float, double, OLE_COLOR, std::string (or a view), const VARIANT&
// or Variant, ComPtr<...>, and enumerations of 16 or 32 bits; a pointer to one of them is a parameter by reference. A
// VARIANT argument arrives with its references already followed. All names and texts must be literals.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/accessor.h"

namespace lattix {

struct Parameter {
    Parameter(const char* parameterName) : name(parameterName) {}
    // An event's argument, with what it means and what a handler's answer in it does.
    Parameter(const char* parameterName, const char* meaning) : name(parameterName), help(meaning) {}

    // The type that the type library gives it, such as "Constants_ExportFlags" or "qvRowBuffer".
    Parameter As(const char* typeName) const;

    const char* name;
    const char* help = nullptr;
    ValueType type;
    bool optional = false;
};

// When it is left out, a VARIANT parameter receives `Variant::Missing()` and any other its type's empty value.
Parameter Optional(const char* name);

using ParameterList = std::initializer_list<Parameter>;

struct Member {
    enum class Kind { Property, Method };

    static constexpr size_t kMaxParameters = 8;  // a put's value included

    // The type that the type library gives the value or result: "Constants_Style", "IQVColumn", "OLE_HANDLE".
    Member As(const char* typeName) &&;
    // A second name that GetIDsOfNames takes.
    Member Alias(const char* otherName) &&;
    // For a collection property: a get that comes with arguments is served by this method of the same table. Without
    // it, such arguments go to the default member of the property's object.
    Member IndexedBy(const char* methodName) &&;
    // Left out of the type library. Its name yields to a published member of the same name.
    Member Unpublished() &&;
    Member Hidden() &&;
    Member Bindable() &&;
    Member RequestEdit() &&;
    Member DefaultBind() &&;

    DISPID id = DISPID_UNKNOWN;
    const char* name = nullptr;
    const char* help = nullptr;
    Kind kind = Kind::Method;
    ValueType type;
    std::vector<Parameter> parameters;  // of a property, its indexes
    Accessor get;                       // of a method, the method itself
    Accessor put;                       // none when read-only

    const char* alias = nullptr;
    const char* indexedBy = nullptr;
    bool published = true;
    bool hidden = false;
    bool bindable = false;
    bool requestEdit = false;
    bool defaultBind = false;
};

// The setter of an indexed property takes the indexes first and the value last. The setter's own parameter decides how
// the value is coerced, so it may take a VARIANT where the getter gives a picture. A put of a `ReadOnly` property
// raises the object's refusal (`AutomationObject::RefusePut`).
Member Property(DISPID id, const char* name, Accessor get, Accessor put, const char* help);
Member Property(DISPID id, const char* name, Accessor get, Accessor put, ParameterList indexes, const char* help);
Member ReadOnly(DISPID id, const char* name, Accessor get, const char* help);
Member ReadOnly(DISPID id, const char* name, Accessor get, ParameterList indexes, const char* help);
Member Method(DISPID id, const char* name, Accessor method, const char* help);
Member Method(DISPID id, const char* name, Accessor method, ParameterList parameters, const char* help);

// The same without an id, for a `MemberCatalog`.
Member Property(const char* name, Accessor get, Accessor put, const char* help);
Member ReadOnly(const char* name, Accessor get, const char* help);
Member Method(const char* name, Accessor method, const char* help);
Member Method(const char* name, Accessor method, ParameterList parameters, const char* help);

// A method without code, as an event is.
Member Signature(DISPID id, const char* name, std::initializer_list<ValueType> types, ParameterList parameters,
                 const char* help);

// Members that several interfaces share under different ids.
class MemberCatalog {
public:
    struct Choice {
        const char* name;
        DISPID id = DISPID_UNKNOWN;  // when not given, the id that the member was declared with
    };

    MemberCatalog(std::initializer_list<Member> members);

    // Copies of the named members, with these ids. An unknown name is a programming error and throws std::logic_error.
    Member Pick(const char* name, DISPID id = DISPID_UNKNOWN) const;
    std::vector<Member> Pick(std::initializer_list<Choice> choices) const;

private:
    std::vector<Member> members_;
};

class DispatchTable {
public:
    // `shared` holds what was picked from catalogues. Two members with one id throw std::logic_error.
    DispatchTable(const IID& interfaceId, std::initializer_list<Member> members,
                  std::initializer_list<std::vector<Member>> shared = {});
    DispatchTable(const DispatchTable&) = delete;
    DispatchTable& operator=(const DispatchTable&) = delete;

    const IID& InterfaceId() const { return interfaceId_; }
    std::span<const Member> Members() const { return members_; }

    // Null when there is none. Names are compared without regard to case.
    const Member* Find(DISPID id) const;
    const Member* FindByName(std::string_view name) const;

private:
    struct NameHash {
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    IID interfaceId_;
    std::vector<Member> members_;
    std::unordered_map<DISPID, const Member*> byId_;
    std::unordered_map<std::string_view, const Member*, NameHash, NameEqual> byName_;
};

// Compares member, parameter or property names, which are ASCII, without regard to case.
bool IsSameName(std::string_view a, std::string_view b);

}  // namespace lattix
