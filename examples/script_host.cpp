// Runs a VBScript file with a grid, a combo and a drop-down that sit in a container, as a form's controls do. The
// script knows them as Grid1, Combo1 and DropDown1, and the constants of their library by name. The form is never
// shown, and no event reaches the script.
//
//   lattix_script FILE.vbs
//
// An error that the script does not handle ends the run with status 1, and its number, line and text on stderr.
#include <activscp.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "automation.h"
#include "form.h"

namespace sample {
namespace {

std::wstring Widen(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; text && *text; ++text) narrow += static_cast<char>(*text);
    return narrow;
}

// The script's site: it hands the engine the controls by name, and prints the first error.
class ScriptSite final : public IActiveScriptSite {
public:
    explicit ScriptSite(std::map<std::wstring, IDispatch*> controls) : controls_(std::move(controls)) {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        *object = id == IID_IUnknown || id == IID_IActiveScriptSite ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The site lives on the stack of the run, longer than the engine.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** object, ITypeInfo** type) override {
        if (type) *type = nullptr;
        const auto found = controls_.find(name);
        if (found == controls_.end() || !(wanted & SCRIPTINFO_IUNKNOWN)) return TYPE_E_ELEMENTNOTFOUND;
        found->second->AddRef();
        *object = found->second;
        return S_OK;
    }

    STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO exception{};
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        error->GetExceptionInfo(&exception);
        error->GetSourcePosition(&context, &line, &column);
        // A control's error arrives as 0x800A0000 plus its number, as Err.Number shows it.
        const long number = exception.wCode ? exception.wCode : HRESULT_CODE(exception.scode);
        std::fprintf(stderr, "Error %ld on line %lu: %s\n", number, line + 1,
                     Narrow(exception.bstrDescription).c_str());
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
        failed = true;
        return S_OK;
    }

    bool failed = false;

private:
    std::map<std::wstring, IDispatch*> controls_;
};

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("Cannot read ") + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The constants of the control's type library, as VBScript declares them: a script has no type library of its own.
std::string ConstantsOf(IDispatch* control) {
    IProvideClassInfo* provider = nullptr;
    ITypeInfo* classInfo = nullptr;
    ITypeLib* library = nullptr;
    Check(control->QueryInterface(IID_PPV_ARGS(&provider)), "Asking for the class information");
    const HRESULT found = provider->GetClassInfo(&classInfo);
    provider->Release();
    Check(found, "Reading the class information");
    UINT index = 0;
    const HRESULT contained = classInfo->GetContainingTypeLib(&library, &index);
    classInfo->Release();
    Check(contained, "Finding the type library");

    std::ostringstream constants;
    for (UINT type = 0; type < library->GetTypeInfoCount(); ++type) {
        TYPEKIND kind;
        ITypeInfo* info = nullptr;
        if (FAILED(library->GetTypeInfoType(type, &kind)) || kind != TKIND_ENUM) continue;
        if (FAILED(library->GetTypeInfo(type, &info))) continue;
        TYPEATTR* attributes = nullptr;
        info->GetTypeAttr(&attributes);
        for (WORD member = 0; attributes && member < attributes->cVars; ++member) {
            VARDESC* description = nullptr;
            if (FAILED(info->GetVarDesc(member, &description))) continue;
            BSTR name = nullptr;
            UINT count = 0;
            info->GetNames(description->memid, &name, 1, &count);
            VARIANT value{};
            VariantChangeType(&value, description->lpvarValue, 0, VT_I4);
            constants << "Const " << Narrow(name) << " = " << value.lVal << "\n";
            SysFreeString(name);
            info->ReleaseVarDesc(description);
        }
        if (attributes) info->ReleaseTypeAttr(attributes);
        info->Release();
    }
    library->Release();
    return constants.str();
}

bool RunScript(const std::string& text, ScriptSite& site, const std::map<std::wstring, IDispatch*>& controls) {
    CLSID language;
    Check(CLSIDFromProgID(L"VBScript", &language), "Finding VBScript");
    IActiveScript* engine = nullptr;
    Check(CoCreateInstance(language, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&engine)), "Starting VBScript");
    IActiveScriptParse* parser = nullptr;
    HRESULT result = engine->QueryInterface(IID_PPV_ARGS(&parser));
    if (SUCCEEDED(result)) result = engine->SetScriptSite(&site);
    if (SUCCEEDED(result)) result = parser->InitNew();
    for (const auto& [name, control] : controls) {
        if (SUCCEEDED(result)) result = engine->AddNamedItem(name.c_str(), SCRIPTITEM_ISVISIBLE);
    }
    if (SUCCEEDED(result)) result = engine->SetScriptState(SCRIPTSTATE_STARTED);
    for (const std::string& part : {ConstantsOf(controls.at(L"Grid1")), text}) {
        if (FAILED(result) || site.failed) break;
        result = parser->ParseScriptText(Widen(part).c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    }
    if (parser) parser->Release();
    engine->Close();
    engine->Release();
    if (!site.failed) Check(result, "Running the script");
    return !site.failed;
}

bool RunWithControls(const char* path) {
    // Each control has a window of the form for its site; a control that no container holds has none.
    Form form("Lattix script", 640, 480);
    const Value grid = Value::Create("QVLattix.QVOleDBGridCtrlApt.3");
    form.AddControl(grid, {0, 0, 640, 400});
    const Value combo = Value::Create("QVLattix.QVOleDBComboCtrlApt.3");
    form.AddControl(combo, {0, 400, 320, 22});
    const Value dropDown = Value::Create("QVLattix.QVOleDBDropDownCtrlApt.3");
    form.AddControl(dropDown, {0, 0, 0, 0});

    const std::map<std::wstring, IDispatch*> controls = {
        {L"Grid1", grid.Object()}, {L"Combo1", combo.Object()}, {L"DropDown1", dropDown.Object()}};
    ScriptSite site(controls);
    return RunScript(ReadFile(path), site, controls);
}

}  // namespace
}  // namespace sample

int main(int count, char** arguments) {
    if (count != 2) {
        std::fprintf(stderr, "usage: lattix_script FILE.vbs\n");
        return EXIT_FAILURE;
    }
    int status = EXIT_SUCCESS;
    OleInitialize(nullptr);
    try {
        if (!sample::RunWithControls(arguments[1])) status = EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = EXIT_FAILURE;
    }
    OleUninitialize();
    return status;
}
