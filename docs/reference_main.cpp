// Writes reference.md to the standard output, from the tables that make the type library.
#include <algorithm>
#include <iostream>
#include <limits>

#include "controls/type_library.h"
#include "resources/library_description.h"
#include "resources/strings.h"

namespace lattix {
namespace {

using Kind = LibraryType::Kind;
using Members = std::vector<const Member*>;

const LibraryType& TypeNamed(std::string_view name) {
    return *std::ranges::find_if(LibraryTypes(), [&](const LibraryType& type) { return type.name == name; });
}

// An interface goes by the name of its class.
std::string ClassOf(std::string_view name) {
    for (const LibraryType& type : LibraryTypes()) {
        if (type.IsClass() && type.interfaces.front() == name) return type.name;
    }
    return std::string(name);
}

bool IsClass(std::string_view name) {
    return std::ranges::any_of(LibraryTypes(),
                               [&](const LibraryType& type) { return type.IsClass() && type.name == name; });
}

std::string Link(const std::string& heading) {
    std::string anchor = heading;
    std::ranges::transform(anchor, anchor.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return "[" + heading + "](#" + anchor + ")";
}

std::string TypeName(const ValueType& type) {
    if (type.name) {
        const std::string name = ClassOf(type.name);
        const auto isNamed = [&](const auto& entry) { return entry.name == name; };
        const bool ours = IsClass(name) || std::ranges::any_of(LibraryEnumerations(), isNamed);
        return ours ? Link(name) : name;
    }
    switch (type.code) {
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
    return "`" + std::string(member.name) + "`" + (parameters.empty() ? "" : "(" + parameters + ")") +
           (type.empty() ? "" : " As " + type);
}

std::string Description(const Member& member) {
    const bool readOnly = member.kind == Member::Kind::Property && !member.put;
    return std::string(member.help ? member.help : "") + (readOnly ? " Read-only." : "") +
           (member.hidden ? " Hidden." : "");
}

void WriteMembers(const char* title, const DispatchTable& table, Member::Kind kind) {
    Members members;
    for (const Member& member : table.Members()) {
        if (member.published && member.kind == kind) members.push_back(&member);
    }
    if (members.empty()) return;
    std::ranges::sort(members, {}, [](const Member* member) { return std::string_view(member->name); });

    std::cout << "\n| " << title << " | Id | |\n|---|--:|---|\n";
    for (const Member* member : members) {
        std::cout << "| " << Declaration(*member) << " | " << member->id << " | " << Description(*member) << " |\n";
    }
}

void WriteClass(const LibraryType& type) {
    std::cout << "\n### " << type.name << '\n';
    const DispatchTable& table = TypeNamed(type.interfaces.front()).members();
    WriteMembers("Property", table, Member::Kind::Property);
    WriteMembers("Method", table, Member::Kind::Method);
    if (type.kind == Kind::ControlClass)
        WriteMembers("Event", TypeNamed(type.interfaces[1]).members(), Member::Kind::Method);
}

void WriteClasses(const char* title, Kind kind) {
    std::cout << "\n## " << title << '\n';
    for (const LibraryType& type : LibraryTypes()) {
        if (type.kind == kind) WriteClass(type);
    }
}

void WriteConstants() {
    std::cout << "\n## Constants\n";
    for (const Enumeration& enumeration : LibraryEnumerations()) {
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
    std::cout << "\n## Errors and messages\n\nThe titles and questions of message boxes are numbered with the errors. "
                 "A bar and a digit stand for a detail that is filled in.\n\n| Number | Text |\n|--:|---|\n";
    for (int number = 1; number <= std::numeric_limits<int16_t>::max(); ++number) {
        std::string text;
        for (const char letter : BuiltInString(StringIdOf(static_cast<MessageId>(number)))) {
            text += letter == '|' ? "\\|" : letter == '\n' ? " " : std::string(1, letter);
        }
        if (!text.empty()) std::cout << "| " << number << " | " << text << " |\n";
    }
}

}  // namespace
}  // namespace lattix

int main() {
    using namespace lattix;
    std::cout << "# Reference\n\nThe library `" << kLibraryName
              << "`, with types as Visual Basic names them. This page is "
              << "generated: `cmake --build --preset native --target reference` writes it anew.\n\n"
              << Link("Controls") << " · " << Link("Objects") << " · " << Link("Constants")
              << " · [Errors and messages](#errors-and-messages)\n\n"
              << "Sizes and positions (`Width`, `Left`, `Top`, `RowTop`, `RowHeight`, `DefColWidth`, `ListWidth`, "
                 "`ResizeWidth`, `ResizeHeight`) are in the container's units, through its coordinate conversion: "
                 "twips in a Visual Basic form. A container that converts nothing, such as ATL's, gets HIMETRIC, "
                 "hundredths of a millimetre, so that there `Width = 40` is 1.5 pixels and makes a column 2 pixels "
                 "wide. The points that `ColContaining`, `GrpContaining`, `RowContaining` and `WhereIs` take are in "
                 "the container's units too where it converts them, and in pixels where it converts nothing.\n";
    WriteClasses("Controls", Kind::ControlClass);
    WriteClasses("Objects", Kind::Class);
    WriteConstants();
    WriteErrors();
}
