/*
 * Writes a type library file from a table of type descriptions. Writer first declares the types,
 * so that each has an entry in known_, then fills them one by one through current_, and finally
 * has the system save the file. CorrectDispatchInterfaces then patches the finished file in place.
 * Failures are thrown as std::runtime_error, mostly with the name of the type or member being
 * worked on.
 */
#include "framework/win32/type_library_writer.h"

#include <deque>
#include <fstream>
#include <map>
#include <stdexcept>

#include "framework/library_ids.h"
#include "resources/library_description.h"
#include "resources/product.h"

namespace lattix {
namespace {

using Kind = LibraryType::Kind;

constexpr MEMBERID kFirstConstantId = 0x40000000;
// The three methods of IUnknown and the four of IDispatch, which come before a dual interface's
// own in its table.
constexpr int kDispatchSlots = 7;

WORD FlagIf(bool condition, int flag) {
    return condition ? static_cast<WORD>(flag) : 0;
}

// A dual interface is declared by its table form; TYPEFLAG_FDUAL, set in FlagsOf, marks it as a
// dispatch interface too.
TYPEKIND KindOf(const LibraryType& type) {
    if (type.IsClass()) return TKIND_COCLASS;
    return type.kind == Kind::DualInterface || type.kind == Kind::ForeignInterface ? TKIND_INTERFACE : TKIND_DISPATCH;
}

UINT FlagsOf(const LibraryType& type) {
    // A foreign interface is only there to be referred to, so none of the flags for the library's
    // own types apply.
    if (type.kind == Kind::ForeignInterface) return TYPEFLAG_FHIDDEN;
    return FlagIf(type.hidden, TYPEFLAG_FHIDDEN) | FlagIf(!type.extensible, TYPEFLAG_FNONEXTENSIBLE) |
           FlagIf(type.kind == Kind::DualInterface, TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION) |
           FlagIf(type.kind == Kind::ControlClass, TYPEFLAG_FCONTROL) |
           (type.IsClass() ? TYPEFLAG_FCANCREATE : TYPEFLAG_FDISPATCHABLE);
}

WORD FlagsOf(const Member& member) {
    return FlagIf(member.hidden, FUNCFLAG_FHIDDEN) | FlagIf(member.bindable, FUNCFLAG_FBINDABLE) |
           FlagIf(member.requestEdit, FUNCFLAG_FREQUESTEDIT) |
           FlagIf(member.defaultBind, FUNCFLAG_FDEFAULTBIND | FUNCFLAG_FDISPLAYBIND);
}

// A setter that takes a plain number or object is still published with the property's named type.
ValueType TypeOfPut(const Member& property) {
    const ValueType& own = property.put.ParameterTypes().back();
    // If the property has a named type and the setter takes VT_I4, the named type is published. A
    // setter that takes a VARIANT keeps it, as it accepts more than that type.
    return own.code == VT_VARIANT || !property.type.name ? own : property.type;
}

// Holds a library under construction. Descriptions passed to the system contain raw pointers, so
// the texts and pointer targets behind them are kept here for the writer's whole life.
class Writer {
public:
    explicit Writer(const std::string& path) {
        // The target system follows the pointer size of the program that writes the library.
        Check(CreateTypeLib2(sizeof(void*) == sizeof(int32_t) ? SYS_WIN32 : SYS_WIN64, Wide(path), library_.Put()));
        Check(library_->SetName(Wide(kLibraryName)));
        // LoadTypeInfo looks the library up by this id, with the version and locale set below.
        Check(library_->SetGuid(kLibraryId));
        Check(library_->SetVersion(kMajorVersion, kMinorVersion));
        Check(library_->SetLcid(kLibraryLocale));
        Check(library_->SetDocString(Wide(kLibraryHelpString)));
        Check(library_->SetHelpFileName(Wide(kLibraryHelpFile)));
        Check(library_->SetLibFlags(LIBFLAG_FCONTROL));
        ImportStandardTypes();
    }

    // Every type is declared before any is filled, because members refer to types that come later.
    void Write(std::span<const LibraryType> types) {
        AddEnumerations(Enumeration::Place::BeforeInterfaces);
        // Splits the list at the first foreign interface, so foreign ones have to come last: any
        // type after that point is declared behind the second group of enumerations. With no
        // foreign interface the second part is empty.
        const auto foreign = std::ranges::find(types, Kind::ForeignInterface, &LibraryType::kind);
        for (const LibraryType& type : std::span(types.begin(), foreign)) Declare(type);
        AddEnumerations(Enumeration::Place::AfterClasses);
        for (const LibraryType& type : std::span(foreign, types.end())) Declare(type);

        for (const LibraryType& type : types) {
            subject_ = type.name;
            // Declaring left current_ at the last type, so each one is fetched back by name before
            // it is filled.
            current_ = Query<ICreateTypeInfo>(known_.at(type.name));
            type.IsClass() ? FillClass(type) : FillInterface(type);
            // Must follow the last member added to the type.
            Check(current_->LayOut());
        }
        subject_ = kLibraryName;
        Check(library_->SaveAllChanges());
    }

private:
    // Only a type with an id can be referred to from another library: Font, say, but not its alias IFontDisp.
    void ImportStandardTypes() {
        ComPtr<ITypeLib> standard;
        Check(LoadTypeLib(L"stdole2.tlb", standard.Put()));
        for (UINT index = 0; index < standard->GetTypeInfoCount(); ++index) {
            Bstr name;
            Check(standard->GetDocumentation(static_cast<INT>(index), name.Put(), nullptr, nullptr, nullptr));
            ComPtr<ITypeInfo> type;
            Check(standard->GetTypeInfo(index, type.Put()));
            TYPEATTR* attributes = nullptr;
            Check(type->GetTypeAttr(&attributes));
            // Types are kept by name, so a type of this library with the same name would later
            // take the entry's place.
            if (attributes->guid != GUID_NULL) known_[name.Text()] = type;
            type->ReleaseTypeAttr(attributes);
        }
    }

    // Makes the new type current, so the calls that follow apply to it, and enters it in known_,
    // where Reference finds it.
    void Create(const char* name, TYPEKIND kind, UINT flags) {
        subject_ = name;
        Check(library_->CreateTypeInfo(Wide(name), kind, current_.Put()));
        Check(current_->SetTypeFlags(flags));
        known_[name] = Query<ITypeInfo>(current_);
    }

    void AddEnumerations(Enumeration::Place place) {
        for (const Enumeration& enumeration : LibraryEnumerations()) {
            if (enumeration.place != place) continue;
            Create(enumeration.name, TKIND_ENUM, 0);
            FillEnumeration(enumeration, &EnumerationConstant::name);
            // An enumeration with an old name is published twice, the second time hidden and with
            // the old names of its constants.
            if (!enumeration.oldName) continue;
            Create(enumeration.oldName, TKIND_ENUM, TYPEFLAG_FHIDDEN);
            FillEnumeration(enumeration, &EnumerationConstant::oldName);
        }
    }

    void FillEnumeration(const Enumeration& enumeration, const char* EnumerationConstant::*name) {
        UINT index = 0;
        for (const EnumerationConstant& constant : enumeration.constants) {
            // A constant without a name of the wanted kind is skipped and takes no index. If the
            // second of three has no old name, the third has id 0x40000002 in the new enumeration
            // but 0x40000001 in the old one.
            if (!(constant.*name)) continue;
            Variant value = constant.value;
            VARDESC description{};
            description.memid = kFirstConstantId + static_cast<MEMBERID>(index);
            description.varkind = VAR_CONST;
            description.lpvarValue = &value;
            description.elemdescVar.tdesc.vt = VT_INT;
            Check(current_->AddVarDesc(index, &description));
            Check(current_->SetVarName(index, Wide(constant.*name)));
            Check(current_->SetVarDocString(index++, Wide(constant.displayText)));
        }
        Check(current_->LayOut());
    }

    void Declare(const LibraryType& type) {
        Create(type.name, KindOf(type), FlagsOf(type));
        Check(current_->SetGuid(type.id));
        Check(current_->SetHelpContext(type.helpContext));
        if (type.help) Check(current_->SetDocString(Wide(type.help)));
    }

    void FillClass(const LibraryType& type) {
        for (UINT index = 0; index < type.interfaces.size(); ++index) {
            // The order of interfaces carries meaning: the first is the default one, and for a
            // control class the second is the default source of events.
            const bool isSource = type.kind == Kind::ControlClass && index == 1;
            Check(current_->AddImplType(index, Reference(type.interfaces[index])));
            Check(current_->SetImplTypeFlags(
                index, FlagIf(index == 0 || isSource, IMPLTYPEFLAG_FDEFAULT) | FlagIf(isSource, IMPLTYPEFLAG_FSOURCE)));
        }
    }

    void FillInterface(const LibraryType& type) {
        if (type.kind == Kind::ForeignInterface) return Check(current_->AddImplType(0, Reference("IUnknown")));
        const bool dual = type.kind == Kind::DualInterface;
        // Looked up for both kinds but made the base of dual interfaces only. Dispatch interfaces
        // get their base count from CorrectDispatchInterfaces.
        const HREFTYPE dispatch = Reference("IDispatch");
        if (dual) Check(current_->AddImplType(0, dispatch));
        if (!type.members) return;
        // Restarts for each interface, as it gives a function's index, its table slot and, in a
        // dual interface, its id.
        functionCount_ = 0;
        for (const Member& member : type.members().Members()) {
            if (!member.published) continue;
            subject_ = std::string(type.name) + "." + member.name;
            // In a dual interface the id comes from the count of functions, not members. After a
            // first property with getter and setter, which share kFirstDualId, the next member
            // gets kFirstDualId + 2. Inserting or reordering published members therefore changes
            // the ids of those behind them.
            const DISPID id = dual ? LibraryType::kFirstDualId + static_cast<DISPID>(functionCount_) : member.id;
            AddFunction(member, id, member.kind == Member::Kind::Method ? INVOKE_FUNC : INVOKE_PROPERTYGET, dual);
            if (!member.put) continue;
            AddFunction(member, id, INVOKE_PROPERTYPUT, dual);
            const VARTYPE code = TypeOfPut(member).code;
            // A property that can hold an object is also published with the form that assigns a
            // reference. Dual interfaces have only the plain setter, as each further function
            // would take a slot in the table.
            if (!dual && (code == VT_DISPATCH || code == VT_UNKNOWN || code == VT_VARIANT)) {
                AddFunction(member, id, INVOKE_PROPERTYPUTREF, dual);
            }
        }
    }

    void AddFunction(const Member& member, DISPID id, INVOKEKIND invokeKind, bool dual) {
        FUNCDESC function{.memid = id,
                          .funckind = dual ? FUNC_PUREVIRTUAL : FUNC_DISPATCH,
                          .invkind = invokeKind,
                          .callconv = CC_STDCALL,
                          .wFuncFlags = FlagsOf(member)};
        // The function's own name comes first, then those of its parameters in order.
        std::vector<LPOLESTR> names{Wide(member.name)};
        std::vector<ELEMDESC> parameters;
        for (const Parameter& parameter : member.parameters) {
            names.push_back(Wide(parameter.name));
            parameters.push_back(Element(parameter.type, PARAMFLAG_FIN | FlagIf(parameter.optional, PARAMFLAG_FOPT) |
                                                             FlagIf(parameter.type.byReference, PARAMFLAG_FOUT)));
            // Counts the optional variants at the end of the list, so any other parameter sets it
            // back to 0. Optional variant, number, optional variant, optional variant gives 1, 0,
            // 1, 2.
            const bool mayBeMissing = parameter.optional && parameter.type.code == VT_VARIANT;
            function.cParamsOpt = static_cast<SHORT>(mayBeMissing ? function.cParamsOpt + 1 : 0);
        }

        // Functions of a dual interface return an HRESULT and pass their value through a last
        // pointer parameter. Those of a dispatch interface return the value itself, or nothing.
        function.elemdescFunc.tdesc.vt = dual ? VT_HRESULT : VT_VOID;
        if (invokeKind == INVOKE_PROPERTYPUT || invokeKind == INVOKE_PROPERTYPUTREF) {
            // The new value goes last and gets no entry in names, because the system expects a
            // setter's value to be unnamed. As it is required, no optional parameters remain at
            // the end.
            parameters.push_back(Element(TypeOfPut(member), PARAMFLAG_FIN));
            function.cParamsOpt = 0;
        } else if (member.type.code != VT_EMPTY && dual) {
            names.push_back(Wide("Result"));
            // Passing true for by-reference makes Element add the pointer that a returned value
            // needs.
            parameters.push_back(
                Element({member.type.code, member.type.name, true}, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL));
        } else if (member.type.code != VT_EMPTY) {
            function.elemdescFunc = Element(member.type, PARAMFLAG_NONE);
        }

        function.cParams = static_cast<SHORT>(parameters.size());
        // Taken only after the last push_back, which could have moved the elements.
        function.lprgelemdescParam = parameters.data();
        // An offset in bytes: the third function, with a count of 2, lies at (7 + 2) * 8 = 72 in a
        // 64-bit program and at 36 in a 32-bit one.
        if (dual) function.oVft = static_cast<SHORT>((kDispatchSlots + functionCount_) * sizeof(void*));
        Check(current_->AddFuncDesc(functionCount_, &function));
        Check(current_->SetFuncAndParamNames(functionCount_, names.data(), static_cast<UINT>(names.size())));
        // The count goes up only here, after all three calls have used the same index.
        Check(current_->SetFuncDocString(functionCount_++, Wide(member.help)));
    }

    ELEMDESC Element(const ValueType& type, int flags) {
        ELEMDESC element{};
        element.paramdesc.wParamFlags = static_cast<USHORT>(flags);
        element.tdesc.vt = type.code;
        if (type.name) {
            element.tdesc.vt = VT_USERDEFINED;
            element.tdesc.hreftype = Reference(type.name);
            // A named interface is passed by pointer, while a named enumeration stays a plain
            // value. By reference, each gains one more level, so an interface ends up as a pointer
            // to a pointer.
            if (type.code == VT_DISPATCH || type.code == VT_UNKNOWN) element.tdesc = PointerTo(element.tdesc);
        }
        if (type.byReference) element.tdesc = PointerTo(element.tdesc);
        return element;
    }

    TYPEDESC PointerTo(const TYPEDESC& target) {
        TYPEDESC pointer{};
        pointer.vt = VT_PTR;
        // The target is copied into a deque, whose existing elements stay in place when it grows
        // at the end, so earlier pointers remain valid. In a vector they could dangle.
        pointer.lptdesc = &targets_.emplace_back(target);
        return pointer;
    }

    // The result is valid only within current_, so it has to be asked for again in each type. A
    // name that was neither imported nor declared ends the writing.
    HREFTYPE Reference(const std::string& name) {
        const auto found = known_.find(name);
        if (found == known_.end()) throw std::runtime_error(subject_ + ": there is no type " + name);
        HREFTYPE reference = 0;
        Check(current_->AddRefTypeInfo(found->second.Get(), &reference));
        return reference;
    }

    // The pointer stays good for the writer's life, so several texts can be collected before one
    // call uses them.
    LPOLESTR Wide(std::string_view text) { return texts_.emplace_back(ToWide(text)).data(); }

    void Check(HRESULT result) const {
        if (FAILED(result)) throw std::runtime_error(subject_ + ": the system answers " + std::to_string(result));
    }

    ComPtr<ICreateTypeLib2> library_;
    std::map<std::string, ComPtr<ITypeInfo>> known_;
    // The type being declared or filled; Create and Write move it on.
    ComPtr<ICreateTypeInfo> current_;
    UINT functionCount_ = 0;
    // What a failure message names; the library itself until the first type is created.
    std::string subject_ = kLibraryName;
    // What the system is given pointers to.
    std::deque<WideString> texts_;
    std::deque<TYPEDESC> targets_;
};

// In a library's file a dispatch interface counts one base but names none, which stands for IDispatch, and counts
// slots for its own functions only. Wine's writer cannot say that: it makes the methods of IDispatch members of the
// interface. So the base is left out, and the two counts are set in the finished file.
void CorrectDispatchInterfaces(const std::string& path) {
    // Positions within the file format, fixed by it and not by this program.
    constexpr int kTypeCountOffset = 0x20, kHeaderSize = 0x54;
    constexpr int kTypeSize = 0x64, kFunctionCountOffset = 0x18, kCountsOffset = 0x4C, kKindMask = 0xF;

    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const auto numberAt = [&](int offset) {
        int32_t number = 0;
        file.seekg(offset).read(reinterpret_cast<char*>(&number), sizeof number);
        return number;
    };
    const int count = numberAt(kTypeCountOffset);
    // After the header comes a table with one 32-bit entry per type, and the number right behind
    // it tells where the type records begin. For 10 types it is read at 0x54 + 40 = 0x7C.
    const int firstType = numberAt(kHeaderSize + count * static_cast<int>(sizeof(int32_t)));
    for (int type = firstType; type < firstType + count * kTypeSize; type += kTypeSize) {
        const bool hasBase = LOWORD(numberAt(type + kCountsOffset)) != 0;
        // Other kinds of type, and dispatch interfaces that already count a base, are left as they
        // are.
        if ((numberAt(type) & kKindMask) != TKIND_DISPATCH || hasBase) continue;
        // Five functions take 40 bytes when the writing program is 64-bit.
        const auto slotBytes = static_cast<WORD>(LOWORD(numberAt(type + kFunctionCountOffset)) * sizeof(void*));
        // The two words overlay the number read at kCountsOffset: the base count is its low word,
        // the slot bytes its high word.
        const WORD counts[] = {1, slotBytes};
        // A stream open for both needs a seek between reading and writing. This line and numberAt
        // each start with one.
        file.seekp(type + kCountsOffset).write(reinterpret_cast<const char*>(counts), sizeof counts);
    }
    // A stream that has failed stays failed, so this one test also covers the opening and every
    // read and write above. After a failed read the number is 0, and with a count of 0 the loop
    // does not run.
    if (!file.flush()) throw std::runtime_error(path + " cannot be completed");
}

}  // namespace

void WriteTypeLibrary(const std::string& path, std::span<const LibraryType> types) {
    // The writer is a temporary, so it has released the library before the file is opened again
    // for correction.
    Writer(path).Write(types);
    CorrectDispatchInterfaces(path);
}

}  // namespace lattix
