/*
 * Finds a class's errors by trial: it calls each published member with made-up arguments on a
 * freshly built object in each of a fixed set of states, and keeps the error numbers and texts
 * that come back. RaisedErrorsOf runs the loops, TrialsOf turns a member's parameters into calls,
 * Subject brings a control into a state and finds the object in it, and ErrorOf calls and reads
 * the answer. Set-up goes through Call, which drops failures, so a state without the object shows
 * only as a null Object(). Saved designs stay in a static map between trials, and the process's
 * current folder is changed meanwhile.
 */
#include "raised_errors.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"
#include "framework/property_exchange.h"
#include "platform/stream.h"
#include "platform/variant.h"
#include "resources/library_description.h"

namespace lattix {
namespace {

// A container that says only whether it is at design time or at run time.
class ModeSite final : public ControlSite {
public:
    // Run sets this before it sites the control under test, so that control meets run time from
    // the start.
    bool userMode = false;

    IUnknown* ClientSite() override { return nullptr; }
    std::optional<Variant> Ambient(DISPID id) override {
        if (id == DISPID_AMBIENT_USERMODE) return Variant(userMode);
        return std::nullopt;
    }
    ComPtr<IDispatch> ExtendedControl() override { return nullptr; }
    bool TransformCoords(POINTL&, POINTF&, DWORD) override { return false; }
    HWND ContainerWindow() override { return nullptr; }
    void ActivateUi() override {}
    void OnFocus(bool) override {}
    HRESULT TranslateKey(MSG&, DWORD) override { return S_FALSE; }
    void OnControlInfoChanged() override {}
    void EnableModeless(bool) override {}
};

// Design puts these numbers into the control's DataMode property, so they must stay equal to that
// property's values.
enum class Mode : int16_t { Bound = 0, Unbound = 1, AddItem = 2 };

// What the page says of each: "design time", "run time, AddItem mode, three rows, a current row" and so on.
struct State {
    bool designTime = false;
    bool columns = false;  // three columns, in `mode`
    Mode mode = Mode::Bound;
    // Added through AddItem once the control is set up, so rows are no part of the saved design.
    int rows = 0;
    bool currentRow = false;
};

// The controls are also called new, with no columns; the objects need a grid with columns to exist.
constexpr State kControlStates[] = {
    {.designTime = true},
    {},
    {.designTime = true, .columns = true, .mode = Mode::AddItem},
    {.columns = true, .mode = Mode::Unbound},
    {.columns = true, .mode = Mode::AddItem},
    {.columns = true, .mode = Mode::AddItem, .rows = 3},
    {.columns = true, .mode = Mode::AddItem, .rows = 3, .currentRow = true},
};
// Leaves out the first two states, those without columns, and keeps the other five; a new state
// without columns belongs before index 2. The span views the same array, so a state has one
// address in both lists, which Subject::Run relies on for its key.
constexpr std::span<const State> kObjectStates(kControlStates + 2, std::size(kControlStates) - 2);

Variant Null() {
    VARIANT value{};
    value.vt = VT_NULL;
    return Variant(value);
}

// What a host passes for an optional argument that it leaves out before one that it gives.
Variant Missing() {
    VARIANT value{};
    value.vt = VT_ERROR;
    value.scode = DISP_E_PARAMNOTFOUND;
    return Variant(value);
}

// Null is allowed, since a plain type has no name. The result points into the library's own table
// and is not the caller's to free.
const Enumeration* EnumerationNamed(const char* name) {
    if (!name) return nullptr;
    const auto found = std::ranges::find_if(
        LibraryEnumerations(), [&](const Enumeration& entry) { return entry.name == std::string_view(name); });
    return found == LibraryEnumerations().end() ? nullptr : &*found;
}

// The values tried for an argument of this type; the first is the one given while another argument is varied.
std::vector<Variant> TrialValues(const ValueType& type) {
    if (const Enumeration* enumeration = EnumerationNamed(type.name)) {
        // The table's order does not matter, but an enumeration needs at least one constant, since
        // minmax of an empty range is undefined. Constants 0 to 3 give the values 0, 3, -1, 4 and
        // "x".
        const auto [lowest, highest] = std::ranges::minmax(enumeration->constants, {}, &EnumerationConstant::value);
        return {Variant(lowest.value), Variant(highest.value), Variant(lowest.value - 1), Variant(highest.value + 1),
                Variant("x")};
    }
    if (type.name && std::string_view(type.name) == kColorTypeName) {
        return {Variant(0), Variant(static_cast<int>(kWindowColor)), Variant(-1), Variant("x")};
    }
    // Reached only by types that are neither an enumeration nor a colour, since a name says more
    // than the code. Keep an ordinary value in front: ArgumentLists uses it as the filler, and a
    // bad one would spoil the trials of every other argument.
    switch (type.code) {
        case VT_BOOL: return {Variant(true), Variant(false), Variant("x")};
        case VT_I2:
            return {Variant(int16_t{0}),  Variant(int16_t{1}),
                    Variant(int16_t{-1}), Variant(std::numeric_limits<int16_t>::max()),
                    Variant("x"),         Variant()};
        case VT_I4:
            return {Variant(0),   Variant(1), Variant(-1), Variant(std::numeric_limits<int>::max()),
                    Variant("x"), Variant()};
        case VT_R4:
        case VT_R8: return {Variant(0.0), Variant(1.0), Variant(-1.0), Variant(1e9), Variant("x")};
        case VT_BSTR: return {Variant("x"), Variant(""), Null()};
        case VT_VARIANT: return {Variant(0), Variant(1), Variant(-1), Variant("x"), Variant(), Null()};
        default: return {Variant(static_cast<IDispatch*>(nullptr)), Variant(1)};
    }
}

struct Raised {
    int number;
    std::string text;
};

// The automation error that the call raised, if it raised one.
std::optional<Raised> ErrorOf(IDispatch& object, DISPID id, WORD flags, const std::vector<Variant>& arguments) {
    // Invoke takes the arguments last first; a put's value, named, comes first of all.
    std::vector<VARIANT> given;
    // The vector holds plain VARIANTs, which free nothing; the caller's list stays the owner of
    // strings and objects and must outlive the call.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) given.push_back(*argument);
    DISPID putId = DISPID_PROPERTYPUT;
    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    // Automation wants a put's value as a named argument with the id DISPID_PROPERTYPUT. Arguments
    // (index, value) are turned round to (value, index), so the one named id falls on the value;
    // this holds only if the caller puts the value last.
    DISPPARAMS parameters{given.data(), isPut ? &putId : nullptr, static_cast<UINT>(given.size()), isPut ? 1U : 0U};
    Variant result;
    EXCEPINFO exception{};
    const HRESULT answer = object.Invoke(id, IID_NULL, 0, flags, &parameters, result.Put(), &exception, nullptr);
    const std::string text = exception.bstrDescription ? ToNarrow(exception.bstrDescription) : "";
    // The caller owns these strings whatever the answer was, so they are freed before any return,
    // and after the description has been copied. SysFreeString takes null.
    for (BSTR part : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) SysFreeString(part);
    const auto code = static_cast<uint32_t>(answer == DISP_E_EXCEPTION ? exception.scode : answer);
    // The high word tells the control's own errors from others: 0x800A76E2 passes and leaves
    // 0x76E2, which is 30434, while DISP_E_TYPEMISMATCH (0x80020005) and a success give nothing.
    if ((code & 0xFFFF0000) != kControlErrorBase) return std::nullopt;
    return Raised{static_cast<int>(code & 0xFFFF), text};
}

// Set-up helper that finds the member by name. The result of Invoke is dropped and an unknown name
// gives an empty Variant, so a caller learns of a failure only from the value. As in ErrorOf, a
// put's value goes last.
Variant Call(IDispatch& object, const char* name, WORD flags, std::vector<Variant> arguments = {}) {
    WideString wide = ToWide(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object.GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return {};
    std::vector<VARIANT> given(arguments.rbegin(), arguments.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{given.data(), isPut ? &putId : nullptr, static_cast<UINT>(given.size()), isPut ? 1U : 0U};
    Variant result;
    EXCEPINFO exception{};
    object.Invoke(id, IID_NULL, 0, flags, &parameters, result.Put(), &exception, nullptr);
    for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) SysFreeString(text);
    return result;
}

// The pointer is borrowed: it is good only as long as the Variant that holds it.
IDispatch* ObjectIn(const Variant& value) {
    return value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
}

// A control in one state, with the object of the class under test that it holds.
class Subject {
public:
    Subject(std::string_view className, const State& state) : className_(className) {
        if (state.designTime) {
            control_ = NewControl();
            control_->InitNew();
            Design(state);
        } else {
            Run(state);
        }
        // Taken only after the set-up, because Run replaces control_ and an earlier reference
        // would be to the control that made the design.
        IDispatch& control = Dispatch();
        for (int row = 0; row < state.rows; ++row) {
            // Three texts parted by tabs, one for each of the three columns that Design makes.
            Call(control, "AddItem", DISPATCH_METHOD, {Variant("a\tb\tc")});
        }
        if (state.currentRow) {
            Call(control, "Row", DISPATCH_PROPERTYPUT, {Variant(int16_t{0})});
            Call(control, "Col", DISPATCH_PROPERTYPUT, {Variant(int16_t{0})});
        }
        // For the three control classes the control is itself the object under test; the others
        // are looked up inside a grid.
        object_ = className.starts_with("QVOleDB") ? Variant(&control) : Find(className);
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() {
        // The inner object is released while its control is still sited, and the control is then
        // parted from site_, which dies with this Subject even if something else still holds the
        // control.
        object_ = Variant();
        control_->SetSite(nullptr);
    }

    IDispatch* Object() const { return ObjectIn(object_); }

private:
    ComPtr<Control> NewControl() {
        ComPtr<Control> control;
        if (className_ == "QVOleDBCombo")
            control = MakeCom<CQVDBCombo>();
        else if (className_ == "QVOleDBDropDown")
            control = MakeCom<CQVDBDropDown>();
        else
            control = MakeCom<CQVDBGrid>();
        // Sited before InitNew or Load, so the control can ask for the user mode while it
        // initialises.
        control->SetSite(&site_);
        return control;
    }

    // What a form developer sets up in the designer.
    void Design(const State& state) {
        const std::string_view className = className_;
        IDispatch& control = Dispatch();
        if (state.columns) {
            Call(control, "DataMode", DISPATCH_PROPERTYPUT, {Variant(static_cast<int>(state.mode))});
            Call(control, "Cols", DISPATCH_PROPERTYPUT, {Variant(int16_t{3})});
        }
        // Only the classes that live in a group get one, at position 0, where Find looks; the
        // others are tried on a grid without groups.
        if (className == "Group" || className == "GroupColumns") {
            Call(*ObjectIn(Call(control, "Groups", DISPATCH_PROPERTYGET)), "Add", DISPATCH_METHOD,
                 {Variant(int16_t{0})});
        }
        // Find asks for the style set by this same name, so the two texts must change together.
        if (className == "StyleSet") {
            Call(*ObjectIn(Call(control, "StyleSets", DISPATCH_PROPERTYGET)), "Add", DISPATCH_METHOD, {Variant("Set")});
        }
    }

    // The control designed in this state, saved, and loaded on a form that runs. The design is made once.
    void Run(const State& state) {
        // The key holds a copy of the class name, but only the address of the state: a caller must
        // pass an element of the constant array, not a temporary, or a later state at the same
        // address would get the wrong design.
        static std::map<std::pair<std::string, const State*>, std::vector<uint8_t>> designs;
        std::vector<uint8_t>& bytes = designs[{std::string(className_), &state}];
        // The lookup above makes an empty entry for a new key, so empty bytes mean that no design
        // was made yet. This happens while userMode is still false, so the design is made at
        // design time.
        if (bytes.empty()) {
            control_ = NewControl();
            control_->InitNew();
            Design(state);
            const auto stream = CreateMemoryStream();
            SaveToStream(*stream, [&](PropertyExchange& exchange) { control_->Save(exchange, true); });
            bytes = StreamBytes(*stream);
            // The design control lets go of the site before the mode changes, so it never sees run
            // time.
            control_->SetSite(nullptr);
        }
        site_.userMode = true;
        control_ = NewControl();
        // Load takes the place of InitNew here: the control gets its properties from the stream,
        // as on a form that starts.
        LoadFromStream(*CreateMemoryStream(bytes), [&](PropertyExchange& exchange) { control_->Load(exchange); });
    }

    IDispatch& Dispatch() const { return static_cast<IDispatch&>(*control_); }

    Variant Find(std::string_view className) const {
        IDispatch& control = Dispatch();
        const auto item = [](const Variant& objects, Variant index) {
            IDispatch* collection = ObjectIn(objects);
            return collection ? Call(*collection, "Item", DISPATCH_PROPERTYGET, {std::move(index)}) : Variant();
        };
        // These classes bear the name of the control's property that returns them, so the class
        // name serves for the lookup.
        if (className == "Columns" || className == "Groups" || className == "StyleSets" ||
            className == "SelBookmarks" || className == "ActiveCell") {
            return Call(control, std::string(className).c_str(), DISPATCH_PROPERTYGET);
        }
        if (className == "Column") return item(Call(control, "Columns", DISPATCH_PROPERTYGET), Variant(int16_t{0}));
        if (className == "StyleSet") return item(Call(control, "StyleSets", DISPATCH_PROPERTYGET), Variant("Set"));
        Variant group = item(Call(control, "Groups", DISPATCH_PROPERTYGET), Variant(int16_t{0}));
        if (className == "Group") return group;
        if (className == "GroupColumns" && ObjectIn(group))
            return Call(*ObjectIn(group), "Columns", DISPATCH_PROPERTYGET);
        // A class that is not known here gives an empty Variant, and RaisedErrorsOf then skips the
        // trial.
        return {};
    }

    std::string_view className_;
    // Declared before control_, so it is destroyed after it.
    ModeSite site_;
    ComPtr<Control> control_;
    Variant object_;
};

// The argument lists for calls of a member with these parameters: first each required one given its first value and
// the optional ones left out, then each parameter in turn taking each of its values.
std::vector<std::vector<Variant>> ArgumentLists(const std::vector<Parameter>& parameters) {
    const auto base = [&](size_t upTo) {
        std::vector<Variant> arguments;
        for (size_t index = 0; index < upTo; ++index) {
            const Parameter& parameter = parameters[index];
            arguments.push_back(parameter.optional ? Missing() : TrialValues(parameter.type).front());
        }
        return arguments;
    };
    // Counts the required parameters up to the first optional one; those are the ones that each
    // call must have.
    size_t required = 0;
    while (required < parameters.size() && !parameters[required].optional) ++required;
    std::vector<std::vector<Variant>> lists{base(required)};
    for (size_t varied = 0; varied < parameters.size(); ++varied) {
        for (const Variant& value : TrialValues(parameters[varied].type)) {
            // The list reaches just as far as the varied parameter, and optional ones before it
            // are marked as left out. For a required Integer and an optional Boolean that makes
            // ten lists: the base (0), six with one value each, and three such as (0, True).
            std::vector<Variant> arguments = base(std::max(required, varied + 1));
            arguments[varied] = value;
            lists.push_back(std::move(arguments));
        }
    }
    return lists;
}

struct Trial {
    WORD flags;
    std::vector<Variant> arguments;
};

std::vector<Trial> TrialsOf(const Member& member) {
    std::vector<Trial> calls;
    if (member.kind == Member::Kind::Method) {
        for (auto& arguments : ArgumentLists(member.parameters))
            calls.push_back({DISPATCH_METHOD, std::move(arguments)});
        return calls;
    }
    // Get and put are both tried without asking whether the property has them; an answer outside
    // the control's error range counts for nothing in ErrorOf.
    for (auto& arguments : ArgumentLists(member.parameters))
        calls.push_back({DISPATCH_PROPERTYGET, std::move(arguments)});
    std::vector<Parameter> withValue = member.parameters;
    withValue.emplace_back("Value");
    withValue.back().type = member.type;
    // With an optional index before the value, the lists () and (index) are too short and are
    // dropped, while (left out, value) has both places and is kept.
    for (auto& arguments : ArgumentLists(withValue)) {
        // The value of a put is never left out.
        if (arguments.size() == withValue.size()) calls.push_back({DISPATCH_PROPERTYPUT, std::move(arguments)});
    }
    return calls;
}

// No control property leads to these two classes, so the answer is no result at all, rather than
// an empty map that would read as "raises no errors".
bool IsReachable(std::string_view className) {
    return className != "qvRowBuffer" && className != "qvPrintInfo";
}

// Files that members write go to a folder of their own, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reference-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, hence the writable string.
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        // A member given "x" as a file name then writes here, not into the folder the program was
        // started in.
        std::filesystem::current_path(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // Goes back first, so that the folder is not the current one when it is removed. A failed
        // removal is ignored, since a destructor must not throw.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace

std::optional<RaisedErrors> RaisedErrorsOf(const LibraryType& type, const DispatchTable& table, ErrorTexts& texts) {
    const std::string_view className = type.name;
    if (!IsReachable(className)) return std::nullopt;
    const bool isControl = type.kind == LibraryType::Kind::ControlClass;
    const ScratchFolder folder;
    RaisedErrors raised;
    for (const Member& member : table.Members()) {
        if (!member.published) continue;
        // Makes the entry even if no call fails, so a published member without errors has an empty
        // set.
        std::set<int>& numbers = raised[member.id];
        for (const Trial& call : TrialsOf(member)) {
            for (const State& state : isControl ? std::span<const State>(kControlStates) : kObjectStates) {
                // Built anew for each call, so that no call sees what an earlier one changed. An
                // Integer property without parameters has one get and seven puts, which in seven
                // states makes 56 controls under test.
                const Subject subject(className, state);
                if (!subject.Object()) continue;
                if (const auto error = ErrorOf(*subject.Object(), member.id, call.flags, call.arguments)) {
                    numbers.insert(error->number);
                    texts[error->number].insert(error->text);
                }
            }
        }
    }
    return raised;
}

}  // namespace lattix
