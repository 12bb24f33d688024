#include "control_host.h"

#include <cmath>
#include <cstring>

#include "common/messages.h"
#include "common/units.h"
#include "common/variants.h"
#include "framework/automation_error.h"
#include "framework/library_ids.h"
#include "platform/desktop.h"

namespace lattix::designer {
namespace {

// The launcher has the file open for a moment whenever it takes a save.
constexpr int kSaveAttempts = 5;
constexpr DWORD kMillisecondsBetweenAttempts = 100;

// It has no ambient properties, which puts the control in run mode. Its unit is the pixel.
class Site final : public ComObject<IOleClientSite, IOleInPlaceSite, IOleControlSite> {
public:
    explicit Site(WindowRef pane) : pane_(pane) {}

    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* window) override {
        *window = pane_.Handle();
        return S_OK;
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO*) override {
        *position = *clip = pane_.ClientRect();
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return E_NOTIMPL; }

    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* pixels, DWORD flags) override {
        if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
            *himetric = {QVPixelsToHimetricX(std::lround(pixels->x)), QVPixelsToHimetricY(std::lround(pixels->y))};
        } else {
            *pixels = {static_cast<float>(QVHimetricToPixelsX(himetric->x)),
                       static_cast<float>(QVHimetricToPixelsY(himetric->y))};
        }
        return S_OK;
    }
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtendedControl(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

private:
    WindowRef pane_;
};

void Require(bool succeeded, const char* complaint) {
    if (!succeeded) throw AutomationError(E_FAIL, complaint);
}

}  // namespace

ControlHost::ControlHost(const CLSID& classId, WindowRef pane, const std::string& path)
    : header_(QV_DESIGNER_HEADER::For(path)), path_(path), site_(MakeCom<Site>(pane)) {
    Require(SUCCEEDED(CreateComObject(classId, IID_IOleObject, control_.PutVoid())), "The control is not registered.");
    control_->SetClientSite(site_.Get());
    Query<IPersistStreamInit>(control_)->InitNew();
    const HRESULT shown = control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, pane.Handle(), nullptr);
    Require(SUCCEEDED(shown), "The control cannot be shown.");
    Require(Send(QVM_LoadFromGlobal, 1, &header_) == 0, "The control's properties cannot be read.");
    unedited_ = OwnSpecialProps();

    // The control's extent is never set, because it goes back to the form with the other properties.
    if (SIZE extent{}; classId == kClsidCombo && SUCCEEDED(control_->GetExtent(DVASPECT_CONTENT, &extent))) {
        const RECT place{0, 0, QVHimetricToPixelsX(extent.cx), QVHimetricToPixelsY(extent.cy)};
        Query<IOleInPlaceObject>(control_)->SetObjectRects(&place, nullptr);
    }
    if (classId == kClsidDropDown) pane.SetText("A drop-down shows itself only beneath a cell of a grid.");
}

ControlHost::~ControlHost() {
    control_->Close(OLECLOSE_NOSAVE);
    control_->SetClientSite(nullptr);
}

std::string ControlHost::Name() const {
    const std::string name(header_.controlName, strnlen(header_.controlName, sizeof header_.controlName));
    return name.empty() ? "Control" : name;
}

LRESULT ControlHost::Send(const char* message, WPARAM wParam, void* record) const {
    HWND window = nullptr;
    Query<IOleInPlaceObject>(control_)->GetWindow(&window);
    return WindowRef(window).Send(desktop::RegisterMessage(message), wParam, ToLParam(record));
}

QV_SPECIAL_PROPS ControlHost::OwnSpecialProps() const {
    const auto numberOf = [this](const char* name) {
        return static_cast<int16_t>(ToInt(QVGetPropertyByName(control_.Get(), name).value_or(Variant())).value_or(0));
    };
    return {.enabled = numberOf("Enabled"), .borderStyle = numberOf("BorderStyle")};
}

// A container may keep these two itself. It gets what the user has edited, and otherwise its own values back.
void ControlHost::UpdateSpecialProps() {
    const QV_SPECIAL_PROPS own = OwnSpecialProps();
    QV_SPECIAL_PROPS special;
    Send(QVM_GetSpecialProps, 0, &special);
    if (own.enabled != unedited_.enabled) special.enabled = own.enabled;
    if (own.borderStyle != unedited_.borderStyle) special.borderStyle = own.borderStyle;
    Send(QVM_SetSpecialProps, 0, &special);
    unedited_ = own;
}

void ControlHost::Save() {
    UpdateSpecialProps();
    auto header = QV_DESIGNER_HEADER::For(path_);
    for (int attempt = 1; Send(QVM_SaveToGlobal, 1, &header) == 0; ++attempt) {
        Require(attempt < kSaveAttempts, "The control's properties cannot be saved.");
        Sleep(kMillisecondsBetweenAttempts);
    }
}

}  // namespace lattix::designer
