// Writes reference.md to the standard output, from the tables that make the type library.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/errors.h"
#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"
#include "controls/identities.h"
#include "controls/type_library.h"
#include "framework/library_ids.h"
#include "platform/variant.h"
#include "raised_errors.h"
#include "resources/library_description.h"
#include "resources/product.h"
#include "resources/strings.h"

namespace lattix {
namespace {

using Kind = LibraryType::Kind;
using Members = std::vector<const Member*>;

// The name must be one in LibraryTypes(), as the names in a type's interface list are; the result
// is used without a check.
const LibraryType& TypeNamed(std::string_view name) {
    return *std::ranges::find_if(LibraryTypes(), [&](const LibraryType& type) { return type.name == name; });
}

// An interface goes by the name of its class.
std::string ClassOf(std::string_view name) {
    // The first interface of a class is its default one. A type declared as that interface is
    // therefore shown and linked under the class, which has a heading on the page, while a name
    // that matches no class comes back unchanged.
    for (const LibraryType& type : LibraryTypes()) {
        if (type.IsClass() && type.interfaces.front() == name) return type.name;
    }
    return std::string(name);
}

bool IsClass(std::string_view name) {
    return std::ranges::any_of(LibraryTypes(),
                               [&](const LibraryType& type) { return type.IsClass() && type.name == name; });
}

// Turns Column into a link with the target #column. Only the case is changed, so this suits
// headings of one word; a heading with spaces needs its anchor written out, as main does for the
// errors.
std::string Link(const std::string& heading) {
    std::string anchor = heading;
    // The letter is taken as unsigned char because tolower is undefined for negative values, which
    // a plain char may have.
    std::ranges::transform(anchor, anchor.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return "[" + heading + "](#" + anchor + ")";
}

std::string TypeName(const ValueType& type) {
    // The name comes before the code, so an enumeration is shown by its own name and not as Long.
    // Only names with a heading on this page become links; others, such as OLE_HANDLE, stay plain
    // text.
    if (type.name) {
        const std::string name = ClassOf(type.name);
        const auto isNamed = [&](const auto& entry) { return entry.name == name; };
        const bool ours = IsClass(name) || std::ranges::any_of(LibraryEnumerations(), isNamed);
        return ours ? Link(name) : name;
    }
    switch (type.code) {
        // An empty type means that nothing is returned; Declaration then leaves out the "As" part.
        case VT_EMPTY: return "";
        case VT_BOOL: return "Boolean";
        case VT_I2: return "Integer";
        case VT_I4: return "Long";
        case VT_R4: return "Single";
        case VT_R8: return "Double";
        case VT_BSTR: return "String";
        case VT_VARIANT: return "Variant";
        default: return "Object";
    }
}

// Follows Visual Basic's order of words: an optional Long named Index gives "Optional Index As
// Long".
std::string ParameterText(const Parameter& parameter) {
    return std::string(parameter.optional ? "Optional " : "") + (parameter.type.byReference ? "ByRef " : "") +
           parameter.name + " As " + TypeName(parameter.type);
}

std::string Declaration(const Member& member) {
    std::string parameters;
    for (const Parameter& parameter : member.parameters) {
        parameters += (parameters.empty() ? "" : ", ") + ParameterText(parameter);
    }
    const std::string type = TypeName(member.type);
    // Only the name is set as code, because Markdown does not follow links inside a code span and
    // the types may be links. A member without parameters gets no brackets.
    return "`" + std::string(member.name) + "`" + (parameters.empty() ? "" : "(" + parameters + ")") +
           (type.empty() ? "" : " As " + type);
}

std::string Description(const Member& member) {
    // Read-only is concluded from the absence of a put, and only for properties, since a method
    // has none either.
    const bool readOnly = member.kind == Member::Kind::Property && !member.put;
    return std::string(member.help ? member.help : "") + (readOnly ? " Read-only." : "") +
           (member.hidden ? " Hidden." : "");
}

std::string GuidText(const GUID& id) {
    // The text takes 38 characters, 32 digits, four hyphens and two braces, and one more for the
    // closing zero.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// A value as Visual Basic writes it: a constant by its name, a colour in hexadecimal.
std::string ValueText(const Member& member, const VARIANT& value) {
    // Null for a plain type, so each comparison below tests it first.
    const char* typeName = member.type.name;
    // A window's handle is the session's, not a default.
    if (typeName && std::string_view(typeName) == "OLE_HANDLE") return "";
    switch (value.vt) {
        case VT_NULL: return "Null";
        case VT_BOOL: return value.boolVal ? "True" : "False";
        case VT_BSTR: return "\"" + ToNarrow(value.bstrVal) + "\"";
        case VT_R4:
        case VT_R8: {
            // A stream writes 1.5 as 1.5, where std::to_string would write 1.500000.
            std::ostringstream number;
            number << (value.vt == VT_R4 ? value.fltVal : value.dblVal);
            return number.str();
        }
        case VT_I2:
        case VT_I4: {
            const int number = value.vt == VT_I2 ? value.iVal : value.lVal;
            // Tested before the enumerations. The cast to unsigned keeps eight digits for colours
            // with the top bit set: 255 gives &H000000FF& and -1 gives &HFFFFFFFF&.
            if (typeName && std::string_view(typeName) == kColorTypeName) {
                char text[16];
                std::snprintf(text, sizeof text, "&H%08X&", static_cast<unsigned>(number));
                return text;
            }
            // A number that matches no constant of its type, or whose type is not an enumeration,
            // falls through to plain digits.
            for (const Enumeration& enumeration : LibraryEnumerations()) {
                if (!typeName || enumeration.name != std::string_view(typeName)) continue;
                for (const EnumerationConstant& constant : enumeration.constants) {
                    if (constant.value == number) return "`" + std::string(constant.name) + "`";
                }
            }
            return std::to_string(number);
        }
        // Objects and empty values leave the cell blank.
        default: return "";
    }
}

// What each property of an object answers, by its id; nothing for objects and for a get that fails.
using Defaults = std::map<DISPID, std::string>;

// Calls a member by name; an empty result where it fails.
Variant Call(IDispatch& object, const char* name, WORD flags, std::initializer_list<Variant> arguments = {}) {
    WideString wide = ToWide(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    Variant result;
    if (FAILED(object.GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return result;
    // Invoke takes the arguments last first.
    std::vector<VARIANT> given;
    // An initializer_list has no rbegin of its own, hence the free functions.
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument) {
        given.push_back(*argument);
    }
    // No argument is named, so this serves gets and methods; a put would need its value named with
    // DISPID_PROPERTYPUT, as in raised_errors.cpp.
    DISPPARAMS parameters{given.data(), nullptr, static_cast<UINT>(given.size()), 0};
    EXCEPINFO exception{};
    object.Invoke(id, IID_NULL, 0, flags, &parameters, result.Put(), &exception, nullptr);
    for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) {
        SysFreeString(text);
    }
    return result;
}

Defaults DefaultsOf(IDispatch& object, const DispatchTable& table) {
    Defaults defaults;
    for (const Member& member : table.Members()) {
        // A property that takes arguments has no single default, and one without a get cannot be
        // asked. Unpublished properties may still be entered here, but WriteMembers does not show
        // them.
        if (member.kind != Member::Kind::Property || !member.get || !member.parameters.empty()) continue;
        DISPPARAMS none{};
        Variant value;
        EXCEPINFO exception{};
        const HRESULT result =
            object.Invoke(member.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Put(), &exception, nullptr);
        // Freed on success and failure alike; the structure starts zeroed, so strings that were
        // not set are null.
        for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) {
            SysFreeString(text);
        }
        // A failed get leaves no entry, and WriteMembers shows a blank cell for it.
        if (SUCCEEDED(result)) defaults[member.id] = ValueText(member, value);
    }
    return defaults;
}

// Gives null for a name that is not a control's, which DefaultsOfType uses to tell the two kinds
// apart. The control is given no site, so its defaults are those outside any container.
ComPtr<Control> NewControl(std::string_view name) {
    ComPtr<Control> control;
    if (name == "QVOleDBGrid") control = MakeCom<CQVDBGrid>();
    if (name == "QVOleDBCombo") control = MakeCom<CQVDBCombo>();
    if (name == "QVOleDBDropDown") control = MakeCom<CQVDBDropDown>();
    if (control) control->InitNew();
    return control;
}

// A new control's defaults, or those of a column, group or style set just added to a new grid.
std::optional<Defaults> DefaultsOfType(const LibraryType& type, const DispatchTable& table) {
    const std::string_view name = type.name;
    if (const ComPtr<Control> control = NewControl(type.name))
        return DefaultsOf(static_cast<IDispatch&>(*control), table);
    // Reached only for classes that are not controls. The grid must stay alive until the defaults
    // have been read, because the object belongs to it.
    const ComPtr<Control> grid = NewControl("QVOleDBGrid");
    IDispatch& control = static_cast<IDispatch&>(*grid);
    Variant object;
    if (name == "Column" || name == "Group") {
        const Variant objects = Call(control, name == "Column" ? "Columns" : "Groups", DISPATCH_PROPERTYGET);
        Call(*objects.pdispVal, "Add", DISPATCH_METHOD, {Variant(int16_t{0})});
        // Add is called for its effect alone; the new object is then fetched from position 0,
        // where it was put.
        object = Call(*objects.pdispVal, "Item", DISPATCH_PROPERTYGET, {Variant(int16_t{0})});
    } else if (name == "StyleSet") {
        const Variant styleSets = Call(control, "StyleSets", DISPATCH_PROPERTYGET);
        Call(*styleSets.pdispVal, "Add", DISPATCH_METHOD, {Variant("Set")});
        object = Call(*styleSets.pdispVal, "Item", DISPATCH_PROPERTYGET, {Variant("Set")});
    }
    // Other classes, such as the collections, have set no object; they get no defaults, and their
    // table has no such column.
    if (object.vt != VT_DISPATCH || !object.pdispVal) return std::nullopt;
    return DefaultsOf(*object.pdispVal, table);
}

// Both the links in the member tables and the anchors in the table of errors are made here, so
// they cannot drift apart.
std::string ErrorAnchor(int number) {
    return "error-" + std::to_string(number);
}

// The descriptions of the errors that the members raised, gathered while the classes are written.
ErrorTexts& RaisedTexts() {
    // One map for the whole run: RaisedErrorsOf adds to it class by class, and HasText, ErrorLinks
    // and WriteErrors read it.
    static ErrorTexts texts;
    return texts;
}

// An empty result is taken by the callers to mean that the number has no built-in message.
std::string MessageText(int number) {
    return std::string(BuiltInString(StringIdOf(static_cast<MessageId>(number))));
}

// Errors of the framework have no message of ours; the table gives them with the descriptions that they came with.
bool HasText(int number) {
    return !MessageText(number).empty() || RaisedTexts().contains(number);
}

// The numbers, each linked to its text where the table of errors has one.
std::string ErrorLinks(const std::set<int>& numbers) {
    // The set gives the numbers in rising order. If 7 has a text and 9 has none, the cell reads
    // "7, 9" with only the 7 linked.
    std::string text;
    for (const int number : numbers) {
        const std::string shown = std::to_string(number);
        text +=
            (text.empty() ? "" : ", ") + (HasText(number) ? "[" + shown + "](#" + ErrorAnchor(number) + ")" : shown);
    }
    return text;
}

// A null defaults or raised leaves out the whole column, which differs from a member without an
// entry, whose cell is blank.
void WriteMembers(const char* title, const DispatchTable& table, Member::Kind kind, const Defaults* defaults = nullptr,
                  const RaisedErrors* raised = nullptr) {
    Members members;
    for (const Member& member : table.Members()) {
        // Points into the table itself, so the table must outlive this list; sorting moves only
        // the pointers and leaves the table's order alone.
        if (member.published && member.kind == kind) members.push_back(&member);
    }
    // A class with no members of this kind gets no table, not even the heading row.
    if (members.empty()) return;
    // Compared as text, byte by byte, so capitals come before small letters.
    std::ranges::sort(members, {}, [](const Member* member) { return std::string_view(member->name); });

    // The heading, the rule under it and each row below must have the same optional columns in the
    // same order, or the Markdown table falls apart: three columns with neither option, five with
    // both.
    std::cout << "\n| " << title << " | Id | " << (defaults ? "Default | " : "") << (raised ? "Errors | " : "")
              << "|\n|---|--:|" << (defaults ? "---|" : "") << (raised ? "---|" : "") << "---|\n";
    for (const Member* member : members) {
        std::cout << "| " << Declaration(*member) << " | " << member->id << " | ";
        if (defaults) {
            const auto found = defaults->find(member->id);
            std::cout << (found == defaults->end() ? "" : found->second) << " | ";
        }
        if (raised) {
            const auto found = raised->find(member->id);
            std::cout << (found == raised->end() ? "" : ErrorLinks(found->second)) << " | ";
        }
        std::cout << Description(*member) << " |\n";
    }
}

// What each argument of an event means, and what a handler does by setting one passed by reference.
void WriteArguments(const DispatchTable& events) {
    Members members;
    for (const Member& member : events.Members()) {
        // Events without arguments would add no row, so they are left out from the start.
        if (member.published && !member.parameters.empty()) members.push_back(&member);
    }
    std::ranges::sort(members, {}, [](const Member* member) { return std::string_view(member->name); });
    std::cout << "\n| Event | Argument | |\n|---|---|---|\n";
    for (const Member* member : members) {
        for (const Parameter& parameter : member->parameters) {
            // Every argument of a published event needs a help text. Nothing in main catches this,
            // so a forgotten text ends the run instead of leaving a blank in the page.
            if (!parameter.help) throw std::logic_error(std::string(member->name) + " lacks a text for an argument");
            std::cout << "| `" << member->name << "` | `" << parameter.name << "` | " << parameter.help << " |\n";
        }
    }
}

const ControlIdentity* IdentityOf(const LibraryType& type) {
    for (const ControlIdentity* identity : {&kGridIdentity, &kComboIdentity, &kDropDownIdentity}) {
        // Matches by the class id of the apartment-threaded registration, the one that the type
        // library gives as the type's id.
        if (identity->apartment.classId == type.id) return identity;
    }
    return nullptr;
}

void WriteIds(const LibraryType& type) {
    std::cout << "\nClass id " << GuidText(type.id) << ", interface "
              << GuidText(TypeNamed(type.interfaces.front()).id);
    // A control class must list at least two interfaces, the default one first and the events
    // second. Other classes need only the first.
    if (type.kind == Kind::ControlClass) {
        std::cout << ", events " << GuidText(TypeNamed(type.interfaces[1]).id);
        // Without a matching identity the programmatic ids are left out and the sentence still
        // ends properly.
        if (const ControlIdentity* identity = IdentityOf(type)) {
            std::cout << ". Programmatic id `" << identity->apartment.progId << "`; registered without a threading "
                      << "model as `" << identity->singleThreaded.progId << "`, class id "
                      << GuidText(identity->singleThreaded.classId);
        }
    }
    std::cout << ".\n";
}

void WriteClass(const LibraryType& type) {
    std::cout << "\n### " << type.name << '\n';
    WriteIds(type);
    const DispatchTable& table = TypeNamed(type.interfaces.front()).members();
    const std::optional<Defaults> defaults = DefaultsOfType(type, table);
    // Must run before the tables are written: it also fills RaisedTexts(), which ErrorLinks asks
    // to decide whether a number becomes a link.
    const std::optional<RaisedErrors> raised = RaisedErrorsOf(type, table, RaisedTexts());
    // Null for a class that cannot be called, which drops the Errors column instead of showing it
    // blank.
    const RaisedErrors* errors = raised ? &*raised : nullptr;
    WriteMembers("Property", table, Member::Kind::Property, defaults ? &*defaults : nullptr, errors);
    WriteMembers("Method", table, Member::Kind::Method, nullptr, errors);
    if (type.kind == Kind::ControlClass) {
        const DispatchTable& events = TypeNamed(type.interfaces[1]).members();
        // Events are declared like methods but are raised by the control, not called by the host,
        // so they have neither defaults nor errors.
        WriteMembers("Event", events, Member::Kind::Method);
        WriteArguments(events);
    }
}

// What the column "Errors" of the member tables holds, and how it was found.
constexpr char kErrorsFound[] =
    "The column \"Errors\" gives the numbers of the errors that a member raised when the page was written, each "
    "linked to its text. Each member was called through `Invoke` as a host calls it, the get and the put of a "
    "property alike, on a control made anew for each call: at design time, new and with three columns in AddItem "
    "mode; and at run time, new, with three columns in Unbound mode, and in AddItem mode with no rows, three rows "
    "and no current cell, and three rows with the first cell current. The arguments were first those that the "
    "member needs, each in range, and then each argument in turn at the ends of its range and beyond them, of "
    "the wrong type, empty, Null or Nothing as its type allows, and left out where it may be. Other calls, in "
    "other states, may raise other errors. An argument of the wrong type that cannot be converted fails in "
    "`Invoke` itself, with `DISP_E_TYPEMISMATCH`, and is not an error of the member.";

void WriteClasses(const char* title, Kind kind, const std::string& introduction) {
    std::cout << "\n## " << title << "\n\n" << introduction << '\n';
    // Classes appear in the order of the library's table, while their members are sorted by name.
    for (const LibraryType& type : LibraryTypes()) {
        if (type.kind == kind) WriteClass(type);
    }
}

void WriteConstants() {
    std::cout << "\n## Constants\n";
    for (const Enumeration& enumeration : LibraryEnumerations()) {
        // These headings are the targets of the links that TypeName makes for enumeration types.
        std::cout << "\n### " << enumeration.name << "\n\n| Constant | Value | |\n|---|--:|---|\n";
        for (const EnumerationConstant& constant : enumeration.constants) {
            std::cout << "| `" << constant.name << '`';
            if (constant.oldName) std::cout << ", formerly `" << constant.oldName << '`';
            std::cout << " | " << constant.value << " | " << (constant.displayText ? constant.displayText : "")
                      << " |\n";
        }
    }
}

void WriteErrors() {
    // std::hex stays in force on the stream until it is changed, so std::dec must follow the base,
    // or the numbers of the table below would come out in hexadecimal.
    std::cout << "\n## Errors and messages\n\nA member that fails raises an automation error. `IDispatch::Invoke` "
                 "then answers `DISP_E_EXCEPTION` (0x80020009) and fills the `EXCEPINFO`: its `scode` is 0x"
              << std::hex << std::uppercase << kControlErrorBase << std::dec
              << " plus the number below (30434 is 0x800A76E2), its source \"" << kProductName
              << "\" and its description the text. A caller that passes no `EXCEPINFO` gets that code as the result "
                 "of `Invoke`. In Visual Basic, `Err.Number` is the number itself.\n\n"
                 "The titles and questions of message boxes are numbered with the errors. "
                 "A bar and a digit stand for a detail that is filled in.\n\n| Number | Text |\n|--:|---|\n";
    // The counter is an int on purpose: an int16_t could never exceed its own maximum, and the
    // loop would not end.
    for (int number = 1; number <= std::numeric_limits<int16_t>::max(); ++number) {
        std::string text = MessageText(number);
        // A built-in message wins over the descriptions gathered from calls. Without one, all the
        // different descriptions are joined with semicolons, in the set's order.
        if (text.empty() && RaisedTexts().contains(number)) {
            for (const std::string& description : RaisedTexts().at(number)) {
                text += (text.empty() ? "" : "; ") + description;
            }
        }
        std::string escaped;
        for (const char letter : text) {
            // A bare bar would start a new cell and a line break would end the row, so the bar
            // gets a backslash and the break becomes a space.
            escaped += letter == '|' ? "\\|" : letter == '\n' ? " " : std::string(1, letter);
        }
        // Numbers without a text get no row, so the table shows only those in use.
        if (!escaped.empty()) {
            std::cout << "| <a id=\"" << ErrorAnchor(number) << "\"></a>" << number << " | " << escaped << " |\n";
        }
    }
}

}  // namespace
}  // namespace lattix

int main() {
    using namespace lattix;
    std::cout << "# Reference\n\nThe library `" << kLibraryName
              << "`, with types as Visual Basic names them. This page is "
              << "generated: `cmake --build --preset native --target reference` writes it anew.\n\n"
              << "The type library's id is " << GuidText(kLibraryId) << ", version " << kMajorVersion << '.'
              << kMinorVersion << ".\n\n"
              << Link("Controls") << " · " << Link("Objects") << " · " << Link("Constants")
              << " · [Errors and messages](#errors-and-messages)\n\n"
              << "Sizes and positions (`Width`, `Left`, `Top`, `RowTop`, `RowHeight`, `DefColWidth`, `ListWidth`, "
                 "`ResizeWidth`, `ResizeHeight`) are in the container's units, through its coordinate conversion: "
                 "twips in a Visual Basic form. A container that converts nothing, such as ATL's, gets HIMETRIC, "
                 "hundredths of a millimetre, so that there `Width = 40` is 1.5 pixels and makes a column 2 pixels "
                 "wide. The points that `ColContaining`, `GrpContaining`, `RowContaining` and `WhereIs` take are in "
                 "the container's units too where it converts them, and in pixels where it converts nothing.\n";
    // Both calls to WriteClasses must come before WriteErrors, because writing the classes gathers
    // the descriptions that the table of errors shows.
    WriteClasses("Controls", Kind::ControlClass,
                 "A property's default is what a new control answers. After the events, a table says what each "
                 "event's arguments mean and what a handler does by setting one that is passed by reference "
                 "(ByRef); True is any value but 0.\n\n" +
                     std::string(kErrorsFound));
    // The same function serves the objects; Kind::Class selects the classes that are not controls,
    // and WriteClass leaves out their events.
    WriteClasses("Objects", Kind::Class,
                 "The defaults of `Column`, `Group` and `StyleSet` are what one answers that has just been added "
                 "to a new grid outside any container. Their errors are found as those of the controls, on a grid "
                 "with three columns; `qvRowBuffer` and `qvPrintInfo` are met only in events and were not called.");
    WriteConstants();
    WriteErrors();
}
