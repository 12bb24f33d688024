#include "controls/win32/property_page.h"

#include <algorithm>
#include <vector>

#include "controls/designer_launcher.h"
#include "framework/win32/control_call.h"
#include "platform/library.h"

namespace lattix {
namespace {

bool KnowsName(IUnknown* object, const char* name) {
    const auto dispatch = Query<IDispatch>(object);
    WideString wide = ToWide(name);
    LPOLESTR names = wide.data();
    DISPID id = DISPID_UNKNOWN;
    return dispatch && SUCCEEDED(dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_NEUTRAL, &id));
}

class PropertyPage final : public ComObject<IPropertyPage> {
public:
    explicit PropertyPage(const PageIdentity& identity) : identity_(identity) {}
    ~PropertyPage() override { Deactivate(); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override {
        site_ = site;
        return S_OK;
    }

    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override {
        if (count > 0 && !objects) return E_POINTER;
        return CatchAsResult([&] {
            objects_.assign(objects, objects + count);
            return S_OK;
        });
    }

    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override {
        if (!info) return E_POINTER;
        return CatchAsResult([&] {
            *info = {
                .cb = sizeof *info, .pszTitle = TaskMemoryText(BuiltInString(identity_.dialog)), .size = Measure()};
            return S_OK;
        });
    }

    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL) override {
        if (!rect) return E_POINTER;
        if (window_.Exists()) return E_UNEXPECTED;
        const ComPtr<IPropertyPage> keepAlive = this;
        if (!CreateDialogIn(parent, &Procedure)) return E_FAIL;
        window_.Move(*rect);
        return S_OK;
    }

    STDMETHODIMP Deactivate() override {
        if (window_.Exists()) DestroyWindow(window_.Handle());
        return S_OK;
    }

    STDMETHODIMP Show(UINT command) override {
        window_.Show(static_cast<int>(command));
        return window_.Exists() ? S_OK : E_UNEXPECTED;
    }

    STDMETHODIMP Move(LPCRECT rect) override {
        if (!rect) return E_POINTER;
        window_.Move(*rect);
        return S_OK;
    }

    // With a single button, the page leaves the keys that move the focus or close the sheet to the frame.
    STDMETHODIMP TranslateAccelerator(MSG* message) override { return message ? S_FALSE : E_POINTER; }
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return S_OK; }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
        if (id == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
        const ComPtr page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrA(window, DWLP_USER));
        return page && CatchAsResult([&] { return page->HandleMessage(window, id, wParam) ? S_OK : S_FALSE; }) == S_OK;
    }

    bool HandleMessage(HWND window, UINT id, WPARAM wParam) {
        switch (id) {
            case WM_INITDIALOG: window_ = window; return !CQVPropPageXferWnd::QVPropPageStartDesigner(window_);
            case WM_COMMAND:
                if (LOWORD(wParam) != kOpenDesignerButton) return false;
                OnOpenDesigner();
                return true;
            case WM_DESTROY:
                SetWindowLongPtrA(window, DWLP_USER, 0);
                window_ = {};
                CQVPropPageXferWnd::QVPropPageDesignerDone();
                return false;
            default: return false;
        }
    }

    HWND CreateDialogIn(HWND parent, DLGPROC procedure) {
        return CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(identity_.dialog), parent, procedure,
                                  reinterpret_cast<LPARAM>(this));
    }

    // The size in pixels depends on the dialog's font, so a copy is made to measure.
    SIZE Measure() {
        Window holder;
        holder.Create({.className = "STATIC", .style = WS_POPUP});
        const RECT rect = WindowRef(CreateDialogIn(holder.Handle(), nullptr)).ClientRect();
        return {Width(rect), Height(rect)};
    }

    // The verb without a message starts the designer directly.
    void OnOpenDesigner() const {
        const std::vector<ComPtr<IUnknown>> objects = objects_;
        const auto control = std::ranges::find_if(
            objects, [this](const auto& object) { return KnowsName(object.Get(), identity_.probeProperty); });
        if (const auto embedded = control == objects.end() ? nullptr : Query<IOleObject>(*control)) {
            embedded->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, window_.Parent().Handle(), nullptr);
        }
    }

    const PageIdentity& identity_;
    ComPtr<IPropertyPageSite> site_;
    std::vector<ComPtr<IUnknown>> objects_;
    WindowRef window_;
};

}  // namespace

ComPtr<IUnknown> MakePropertyPage(const PageIdentity& identity) {
    return MakeCom<PropertyPage>(identity);
}

}  // namespace lattix
