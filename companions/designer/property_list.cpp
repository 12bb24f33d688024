/*
 * Lists the properties of an automation object from its type information, and reads and writes
 * them as text through IDispatch. ListProperties walks the functions that put a property, and
 * AddProperty decides for each the value type and the choices. Read and Write then depend on
 * these: Read turns a value into the text of a choice, and Parse takes that text apart again for
 * Write. All access to the object goes through Invoke, which turns a failure into an
 * AutomationError.
 */
#include "property_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/automation_error.h"

namespace lattix::designer {
namespace {

// The state of a running control, and what the link does not carry back.
constexpr std::string_view kNotDesigned[] = {
    "Bookmark",    "Col",          "ColChanged",     "Cols",         "ComboDroppedDown",
    "DataChanged", "DataMember",   "DataMemberList", "DropDownHwnd", "DroppedDown",
    "FirstRow",    "Grp",          "LeftCol",        "LeftGrp",      "ListIndex",
    "Redraw",      "ResizeHeight", "ResizeWidth",    "Row",          "RowChanged",
    "Selected",    "SelLength",    "SelStart",       "SelText",      "Value"};

constexpr std::pair<const char*, VARTYPE> kFontParts[] = {{"Name", VT_BSTR},      {"Size", VT_CY},
                                                          {"Bold", VT_BOOL},      {"Italic", VT_BOOL},
                                                          {"Underline", VT_BOOL}, {"Strikethrough", VT_BOOL}};

constexpr char kNotValid[] = "This is not a valid value.";

Variant Invoke(IDispatch* object, const std::string& member, WORD kind, std::initializer_list<Variant> arguments) {
    WideString wide = ToWide(member);
    LPOLESTR name = wide.data();
    DISPID id = DISPID_UNKNOWN;
    if (!object || FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) {
        throw AutomationError(DISP_E_UNKNOWNNAME, member + " is not available.");
    }
    // IDispatch expects the arguments in reverse order, the last one first.
    std::vector<Variant> lastFirst(std::rbegin(arguments), std::rend(arguments));
    // A property put has to name its one argument DISPID_PROPERTYPUT. For other kinds the count of
    // named arguments is 0, and the name is not looked at.
    DISPID newValue = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{lastFirst.data(), &newValue, static_cast<UINT>(lastFirst.size()),
                          kind == DISPATCH_PROPERTYPUT};
    Variant answer;
    EXCEPINFO error{};
    const HRESULT result =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, answer.Put(), &error, nullptr);
    // The caller owns the strings in the exception record. All three are adopted before the throw,
    // so they are freed on either path.
    const Bstr texts[] = {Bstr::Adopt(error.bstrDescription), Bstr::Adopt(error.bstrSource),
                          Bstr::Adopt(error.bstrHelpFile)};
    if (FAILED(result)) throw AutomationError(result, texts[0].Get() ? texts[0].Text() : kNotValid);
    return answer;
}

// Null for anything but an object; Invoke then throws for it.
IDispatch* ObjectIn(const Variant& value) {
    return value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
}

bool IsColor(const ListedProperty& property) {
    return property.name.find("Color") != std::string::npos && property.choices.empty();
}

// 255 becomes "&H000000FF". As unsigned, a system color such as "&H80000005" keeps its high bit.
std::string ColorText(int color) {
    char text[sizeof "&H00000000"];
    std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(color));
    return text;
}

Variant Parse(const ListedProperty& property, const std::string& text) {
    if (property.type == VT_BSTR) return text;
    // This mirrors Read, which shows a value without text as empty.
    if (property.type == VT_VARIANT && text.empty()) return Variant::Null();
    // Tested before the plain variant case below, so that a color held in a variant is written as
    // a number and not as a string.
    if (IsColor(property) && text.starts_with("&H"))
        return static_cast<int>(std::strtoul(text.c_str() + 2, nullptr, 16));
    if (property.type == VT_VARIANT) return text;
    // A choice is cut down to its number, "2 - Raised" to "2". Text without the separator is
    // converted whole.
    const std::optional<Variant> value = ChangeType(Variant(text.substr(0, text.find(" - "))), property.type);
    if (!value) throw AutomationError(DISP_E_TYPEMISMATCH, kNotValid);
    return *value;
}

// Copies the attributes so that the lent structure can go back at once. A failure gives counts of
// 0, so loops over them do nothing.
TYPEATTR AttributesOf(ITypeInfo& type) {
    TYPEATTR* lent = nullptr;
    if (FAILED(type.GetTypeAttr(&lent))) return {};
    const TYPEATTR attributes = *lent;
    type.ReleaseTypeAttr(lent);
    return attributes;
}

std::pair<std::string, std::string> NameAndHelp(ITypeInfo& type, MEMBERID member) {
    Bstr name;
    Bstr help;
    type.GetDocumentation(member, name.Put(), help.Put(), nullptr, nullptr);
    return {name.Text(), help.Text()};
}

std::vector<std::string> ConstantsOf(ITypeInfo& enumeration) {
    std::vector<std::string> choices;
    for (UINT index = 0; index < AttributesOf(enumeration).cVars; ++index) {
        VARDESC* constant = nullptr;
        if (FAILED(enumeration.GetVarDesc(index, &constant))) continue;
        // The value and the id are taken before ReleaseVarDesc, after which the description may no
        // longer be read.
        const std::string number = ToText(*constant->lpvarValue).value_or("") + " - ";
        const MEMBERID id = constant->memid;
        enumeration.ReleaseVarDesc(constant);
        const std::string text = NameAndHelp(enumeration, id).second;
        // A help text that already starts with its number, as "2 - ", is used as it is; others get
        // the number in front. Read and Parse both rely on this form.
        choices.push_back(text.starts_with(number) ? text : number + text);
    }
    return choices;
}

void AddProperty(std::vector<ListedProperty>& list, ITypeInfo& owner, MEMBERID id, const TYPEDESC& type) {
    const auto [name, help] = NameAndHelp(owner, id);
    if (std::ranges::count(kNotDesigned, name) || name.starts_with("Picture") || name.ends_with("Icon")) return;
    // The reference returned is good only until the next entry is added, because the list may
    // move.
    const auto add = [&, name = name, help = help](VARTYPE code, const char* fontPart = "") -> ListedProperty& {
        list.push_back({name, fontPart, help, code});
        if (code == VT_BOOL) list.back().choices = {"False", "True"};
        return list.back();
    };

    ComPtr<ITypeInfo> named;
    if (type.vt == VT_USERDEFINED) owner.GetRefTypeInfo(type.hreftype, named.Put());
    // Tested by name before the types, since fonts are objects and the last branch would leave
    // them out.
    if (name.ends_with("Font")) {
        for (const auto& [part, code] : kFontParts) add(code, part);
    } else if (named && AttributesOf(*named).typekind == TKIND_ENUM) {
        add(VT_I4).choices = ConstantsOf(*named);
    } else if (type.vt == VT_USERDEFINED || type.vt == VT_UI4) {
        // An alias that is no enumeration, such as OLE_COLOR, is edited as a 32-bit number.
        add(VT_I4);
    } else if (type.vt != VT_PTR && type.vt != VT_DISPATCH && type.vt != VT_UNKNOWN) {
        add(type.vt);
    }
}

}  // namespace

Variant Call(IDispatch* object, const std::string& member, std::initializer_list<Variant> arguments) {
    // With both flags the object accepts the name whether it is a method or a property, so callers
    // need not know which.
    return Invoke(object, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments);
}

void Put(IDispatch* object, const std::string& property, const Variant& value) {
    Invoke(object, property, DISPATCH_PROPERTYPUT, {value});
}

std::optional<std::string> ListedProperty::Read(IDispatch* object) const {
    Variant value;
    // A property may refuse to be read in the control's present state. The exception becomes a
    // failed result here, and the property is then left out of the list.
    const HRESULT result = CatchAsResult([&] {
        value = Call(object, name);
        if (!fontPart.empty()) value = Invoke(ObjectIn(value), fontPart, DISPATCH_PROPERTYGET, {});
        return S_OK;
    });
    if (FAILED(result)) return std::nullopt;
    if (value.vt == VT_BOOL) return value.boolVal ? "True" : "False";
    if (IsColor(*this) && (value.vt == VT_I4 || value.vt == VT_UI4)) return ColorText(value.lVal);

    const std::string text = ToText(value).value_or("");
    // The separator is part of the comparison, so 1 finds "1 - " but not "10 - ". A number without
    // a choice is shown bare.
    const auto choice =
        std::ranges::find_if(choices, [&](const std::string& it) { return it.starts_with(text + " - "); });
    return choice == choices.end() ? text : *choice;
}

// A font is put back, because a change in place does not reach everything that shows it.
void ListedProperty::Write(IDispatch* object, const std::string& text) const {
    if (fontPart.empty()) return Put(object, name, Parse(*this, text));
    const Variant font = Call(object, name);
    Put(ObjectIn(font), fontPart, Parse(*this, text));
    Put(object, name, font);
}

std::vector<ListedProperty> ListProperties(IDispatch& object) {
    ComPtr<ITypeInfo> type;
    if (FAILED(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Put()))) return {};

    std::vector<ListedProperty> list;
    const auto release = [&](FUNCDESC* function) { type->ReleaseFuncDesc(function); };
    for (UINT index = 0; index < AttributesOf(*type).cFuncs; ++index) {
        FUNCDESC* lent = nullptr;
        if (FAILED(type->GetFuncDesc(index, &lent))) continue;
        const std::unique_ptr<FUNCDESC, decltype(release)> function(lent, release);
        const bool offered = !(function->wFuncFlags & (FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE));
        // More than one parameter means that the property takes an index, which a single text
        // cannot supply.
        if (offered && function->invkind == INVOKE_PROPERTYPUT && function->cParams == 1) {
            // The single parameter is the new value, so its type is that of the property.
            AddProperty(list, *type, function->memid, function->lprgelemdescParam->tdesc);
        }
    }
    // The parts of a font share one name, and the stable sort keeps them in the order of
    // kFontParts.
    std::ranges::stable_sort(list, {}, &ListedProperty::name);
    return list;
}

}  // namespace lattix::designer
