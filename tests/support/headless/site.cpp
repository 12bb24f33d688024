// The site of the headless build, which holds the control itself.
#include "support/site.h"

#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"
#include "framework/property_exchange.h"
#include "platform/stream.h"

namespace lattix::test {
namespace {

// Whatever is neither a grid nor a combo becomes a drop-down.
ComPtr<Control> MakeControl(ControlType type) {
    if (type == ControlType::Grid) return MakeCom<CQVDBGrid>();
    if (type == ControlType::Combo) return MakeCom<CQVDBCombo>();
    return MakeCom<CQVDBDropDown>();
}

// Stands on both sides of the control: the test drives it through Site, and the control calls back
// through the private ControlSite. `control_` is set from Embed until Close, and calls that need
// the control throw outside that span.
class DirectSite final : public Site, private ControlSite {
public:
    DirectSite(WindowRef form, const FormOptions& options, const std::string& name) : Site(form, options, name) {}

    ComPtr<IDispatch> Embed(ControlType type) override {
        control_ = MakeControl(type);
        // The control has its site before InitNew or Load can run, so it can already ask for
        // ambient properties there.
        control_->SetSite(this);
        return control_;
    }

    // The local reference keeps the control alive to the end of the sequence. Its window is
    // destroyed while the site is still set, so calls made on the way down still find their
    // container. Once `control_` is empty, a second Close throws as any other call does.
    void Close() override {
        const auto control = Held();
        Hide();
        control->DestroyControlWindow();
        control->SetSite(nullptr);
        control_.Reset();
    }

    void InitNew() override {
        const auto control = Held();
        Run("InitNew", [&] { control->InitNew(); });
    }

    // The medium decides which half of `saved` is read: the bag, or the bytes through a stream
    // made for this call. Both ways end in the same exchange with the control.
    void Load(const SavedControl& saved) override {
        const auto control = Held();
        const auto load = [&](PropertyExchange& exchange) { control->Load(exchange); };
        Run("Load", [&] {
            if (saved.medium == Medium::Bag) return LoadFromBag(*saved.bag, nullptr, load);
            LoadFromStream(*CreateMemoryStream(saved.bytes), load);
        });
    }

    SavedControl Save(Medium medium) override {
        const auto control = Held();
        const auto save = [&](PropertyExchange& exchange) { control->Save(exchange, true); };
        // The bag is made for either medium, so it is never null; after a save to a stream it is
        // just empty.
        SavedControl saved{.medium = medium, .bag = MakeCom<PropertyBag>()};
        Run("Save", [&] {
            if (medium == Medium::Bag) return SaveToBag(*saved.bag, false, save);
            const auto stream = CreateMemoryStream();
            SaveToStream(*stream, save);
            saved.bytes = StreamBytes(*stream);
        });
        return saved;
    }

    bool IsDirty() override { return Held()->IsModified(); }
    SIZE Extent() override { return Held()->Extent(); }
    void SetExtent(SIZE himetric) override { Held()->SetExtent(himetric); }

    // Does nothing for a control that is already shown. A refusal by the control reaches the test
    // as a failed call.
    void Show() override {
        const auto control = Held();
        if (!control->IsShown() && !control->ShowIn(form_, position_)) throw CallFailed("Show", E_FAIL);
    }

    void Hide() override {
        DeactivateUi();
        Held()->Withdraw();
    }

    // Show comes first because ActivateUi ignores a control that is not shown. The focus is left
    // alone when a child window of the control has it, such as an open editor; taking it again
    // would pull it away from the child.
    void Focus() override {
        const auto control = Held();
        Show();
        ActivateUi();
        if (!control->HasFocus() && !control->IsAncestorOf(WindowRef::Focused())) control->TakeFocus();
    }

    void DeactivateUi() override { uiActive = false; }
    bool TranslateKey(MSG& message) override { return Held()->TranslateKey(message); }
    void FreezeEvents(bool freeze) override { Held()->OnFreezeEvents(freeze); }
    void AnnounceAmbient(DISPID id) override { Held()->AmbientPropertyChanged(id); }
    void SendMnemonic(MSG message) override { Held()->OnMnemonic(message); }
    std::optional<std::string> DisplayString(DISPID id) override { return Held()->OnGetDisplayString(id); }

    CONTROLINFO ControlInfo() override {
        CONTROLINFO info{.cb = sizeof info};
        Held()->OnGetControlInfo(info);
        return info;
    }

    // The control lists texts with cookies, and each cookie is then traded for its value. No list
    // gives an empty result, and a cookie without a value gives an empty Variant.
    std::vector<std::pair<std::string, Value>> PredefinedChoices(DISPID id) override {
        const auto control = Held();
        std::vector<std::pair<std::string, Value>> choices;
        for (const auto& [text, cookie] :
             control->OnGetPredefinedStrings(id).value_or(std::vector<PredefinedString>())) {
            choices.emplace_back(text, control->OnGetPredefinedValue(id, cookie).value_or(Variant()));
        }
        return choices;
    }

private:
    // Keeps the control for the length of the call, as a COM call would. A closed site has no control to call, and
    // refuses as a container's site does when it finds no interface on it.
    ComPtr<Control> Held() const {
        if (!control_) throw CallFailed("QueryInterface", E_NOINTERFACE);
        return control_;
    }

    // Turns whatever the body throws into a result code and a failing code into CallFailed with
    // the name of the call, so a test sees one kind of failure.
    static void Run(const char* name, const std::function<void()>& body) {
        const HRESULT result = CatchAsResult([&] {
            body();
            return S_OK;
        });
        if (FAILED(result)) throw CallFailed(name, result);
    }

    // A hidden control needs no move, since Show hands it the current position.
    void MoveWindow() override {
        const auto control = Held();
        if (control->IsShown()) control->Move(position_);
    }

    IUnknown* ClientSite() override { return this; }
    ComPtr<IDispatch> ExtendedControl() override { return Extended(); }
    HWND ContainerWindow() override { return form_.Handle(); }
    void OnFocus(bool) override {}
    // The opposite direction of the public TranslateKey: here the control offers a key to its
    // container.
    HRESULT TranslateKey(MSG& message, DWORD) override { return OfferKey(message); }
    void OnControlInfoChanged() override { ++controlInfoChanges; }
    // Counts nested requests: each disabling adds one and each enabling takes one away, so matched
    // pairs end where they began.
    void EnableModeless(bool enable) override { modalDepth += enable ? -1 : 1; }

    // Reads through the site's own Invoke, as a control does with a container's dispatch
    // interface. A property that the site does not answer comes back as nullopt, not as an empty
    // value.
    std::optional<Variant> Ambient(DISPID id) override {
        Variant value;
        const HRESULT result = Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, value.Put(), nullptr, nullptr);
        return SUCCEEDED(result) ? std::optional(value) : std::nullopt;
    }

    bool TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) override {
        return ConvertCoordinates(himetric, container, flags);
    }

    // Repeated calls are harmless: once `uiActive` is set, the activation is not noted again until
    // DeactivateUi clears it.
    void ActivateUi() override {
        if (!uiActive && Held()->IsShown()) NoteUiActive();
    }

    ComPtr<Control> control_;
};

}  // namespace

ComPtr<Site> Site::Make(WindowRef form, const FormOptions& options, const std::string& name) {
    return MakeCom<DirectSite>(form, options, name);
}

}  // namespace lattix::test
