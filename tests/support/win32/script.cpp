#include "support/win32/script.h"

#include <activscp.h>
#include <gtest/gtest.h>

#include "common/variants.h"

namespace lattix::test {
namespace {

// The system's interface, with its id where `ComObject` looks for it.
struct ScriptSiteInterface : IActiveScriptSite {
    static inline const IID& kIid = IID_IActiveScriptSite;
};

class ScriptSite final : public ComObject<ScriptSiteInterface> {
public:
    explicit ScriptSite(IDispatch& subject) : subject_(&subject) {}

    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR, DWORD wanted, IUnknown** object, ITypeInfo**) override {
        if (wanted != SCRIPTINFO_IUNKNOWN) return TYPE_E_ELEMENTNOTFOUND;
        *object = ComPtr<IUnknown>(subject_).Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO info{};
        error->GetExceptionInfo(&info);
        const Bstr source = Bstr::Adopt(info.bstrSource);
        const Bstr helpFile = Bstr::Adopt(info.bstrHelpFile);
        ADD_FAILURE() << "Script error " << std::hex << info.scode << ": " << Bstr::Adopt(info.bstrDescription).Text();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetLCID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

private:
    ComPtr<IDispatch> subject_;
};

}  // namespace

std::string RunScript(IDispatch& subject, std::string_view statements) {
    CLSID language{};
    ComPtr<IActiveScript> engine;
    ComPtr<IActiveScriptParse> parser;
    if (FAILED(CLSIDFromProgID(L"VBScript", &language)) ||
        FAILED(CreateComObject(language, IID_IActiveScript, engine.PutVoid())) ||
        FAILED(engine->QueryInterface(IID_IActiveScriptParse, parser.PutVoid()))) {
        ADD_FAILURE() << "VBScript is not available";
        return {};
    }

    parser->InitNew();
    engine->SetScriptSite(MakeCom<ScriptSite>(subject).Get());
    engine->AddNamedItem(L"Subject", SCRIPTITEM_ISVISIBLE);
    engine->SetScriptState(SCRIPTSTATE_STARTED);
    const WideString text = L"Dim Result\n" + ToWide(statements);
    parser->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);

    ComPtr<IDispatch> globals;
    engine->GetScriptDispatch(nullptr, globals.Put());
    const std::string result = QVVariantToString(QVGetPropertyByName(globals.Get(), "Result").value_or(Variant()));
    engine->Close();
    return result;
}

}  // namespace lattix::test
