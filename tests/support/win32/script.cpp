/*
 * Runs VBScript in the test's own process, with the test's objects as named items. The engine
 * calls back into Host, which hands out those objects and keeps the error of a failed script.
 * Parse then throws that error once the engine has returned.
 */
#include "support/win32/script.h"

#include <activscp.h>

#include "support/win32/ole.h"

namespace lattix::test {

class Script::Host final : public ComObject<IActiveScriptSite> {
public:
    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

    // The engine asks for a named object when it needs it. Only a request for the object alone is
    // answered; one that also wants type information fails. The engine gets a reference of its
    // own.
    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** object, ITypeInfo**) override {
        const auto found = objects.find(ToNarrow(name));
        if (found == objects.end() || wanted != SCRIPTINFO_IUNKNOWN) return TYPE_E_ELEMENTNOTFOUND;
        *object = found->second.As<IUnknown>().Detach();
        return S_OK;
    }

    // Keeps the error for Parse, as an exception must not pass through the engine's frames.
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO exception{};
        error->GetExceptionInfo(&exception);
        // The receiver owns all three strings, so the unused ones are adopted too, in order to be
        // freed.
        const Bstr texts[] = {Bstr::Adopt(exception.bstrDescription), Bstr::Adopt(exception.bstrSource),
                              Bstr::Adopt(exception.bstrHelpFile)};
        failure.emplace("The script", exception.scode, texts[0].Text());
        return S_OK;
    }

    std::map<std::string, Value> objects;
    std::optional<CallFailed> failure;
};

Script::Script(std::map<std::string, Value> objects) : host_(MakeCom<Host>()) {
    // Filled before the engine starts, because GetItemInfo looks the names up here.
    host_->objects = std::move(objects);
    StartOle();
    CLSID language{};
    Check(CLSIDFromProgID(L"VBScript", &language), "Finding VBScript");
    Check(CreateComObject(language, IidOf<IActiveScript>(), engine_.PutVoid()), "Starting VBScript");
    Check(engine_->SetScriptSite(host_.Get()), "SetScriptSite");
    // The engine needs its site and its initialisation before it takes named items, and it runs
    // code only once started.
    Check(Query<IActiveScriptParse>(engine_)->InitNew(), "InitNew");
    for (const auto& [name, object] : host_->objects) {
        Check(engine_->AddNamedItem(ToWide(name).c_str(), SCRIPTITEM_ISVISIBLE), "AddNamedItem");
    }
    Check(engine_->SetScriptState(SCRIPTSTATE_STARTED), "SetScriptState");
}

Script::~Script() {
    // Makes the engine let go of the site and the named objects, which a mere release need not do.
    engine_->Close();
}

Value Script::Parse(const std::string& text, bool isExpression) {
    // Stays Empty for statements, which get no place for a result.
    Variant result;
    const HRESULT outcome = Query<IActiveScriptParse>(engine_)->ParseScriptText(
        ToWide(text).c_str(), nullptr, nullptr, nullptr, 0, 0, isExpression ? SCRIPTTEXT_ISEXPRESSION : 0,
        isExpression ? result.Put() : nullptr, nullptr);
    // Looked at before the outcome, because it carries the script's own description. Taking it out
    // leaves nothing behind for the next call.
    if (const auto failure = std::exchange(host_->failure, std::nullopt)) throw CallFailed(*failure);
    Check(outcome, "The script");
    return result;
}

Value Script::Globals() const {
    ComPtr<IDispatch> globals;
    // No item name means the global namespace of the script.
    Check(engine_->GetScriptDispatch(nullptr, globals.Put()), "GetScriptDispatch");
    return globals;
}

}  // namespace lattix::test
