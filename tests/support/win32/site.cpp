// The site of the Windows builds: real OLE interfaces around a control of the registered library.
#include "support/site.h"

#include "framework/inner_object.h"
#include "platform/stream.h"
#include "platform/task_memory.h"
#include "support/win32/ole.h"

namespace lattix::test {
namespace {

constexpr DWORD kStorageMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// TRUE ties the memory to the object, so the last release frees it. Empty input is not written,
// since an empty vector may have no data pointer.
ComPtr<ILockBytes> LockBytesOf(const std::vector<uint8_t>& bytes) {
    ComPtr<ILockBytes> lockBytes;
    Check(CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.Put()), "CreateILockBytesOnHGlobal");
    if (!bytes.empty())
        Check(lockBytes->WriteAt({}, bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), "WriteAt");
    return lockBytes;
}

// Writes a compound file in memory and returns its raw bytes, which LoadFromStorage can open
// again.
std::vector<uint8_t> SaveToStorage(IPersistStorage& control) {
    const auto lockBytes = LockBytesOf({});
    ComPtr<IStorage> storage;
    Check(StgCreateDocfileOnILockBytes(lockBytes.Get(), STGM_CREATE | kStorageMode, 0, storage.Put()), "Storage");
    Check(OleSave(&control, storage.Get(), TRUE), "OleSave");
    // After a save the control must not write until it hears that the save is complete. Null tells
    // it to keep the storage that it already has.
    Check(control.SaveCompleted(nullptr), "SaveCompleted");
    // Released before the bytes are read, so that no open storage stands between the control's
    // data and the bytes.
    storage.Reset();

    STATSTG status{};
    Check(lockBytes->Stat(&status, STATFLAG_NONAME), "Stat");
    std::vector<uint8_t> bytes(status.cbSize.LowPart);
    Check(lockBytes->ReadAt({}, bytes.data(), status.cbSize.LowPart, nullptr), "ReadAt");
    return bytes;
}

// Trouble with the storage itself throws here, while the control's own answer goes back to the
// caller to be checked.
HRESULT LoadFromStorage(IPersistStorage& control, const std::vector<uint8_t>& bytes) {
    ComPtr<IStorage> storage;
    Check(StgOpenStorageOnILockBytes(LockBytesOf(bytes).Get(), nullptr, kStorageMode, nullptr, 0, storage.Put()),
          "Storage");
    return control.Load(storage.Get());
}

// Plays the container for one control. Calls from a test go out through As, which asks the control
// for the OLE interface in question; calls from the control come in through client_ and change the
// state of the site. Embed has to come first, as the other calls need control_.
class OleTestSite final : public Site {
public:
    OleTestSite(WindowRef form, const FormOptions& options, const std::string& name) : Site(form, options, name) {}

    ComPtr<IDispatch> Embed(ControlType type) override {
        control_ = CreateRegisteredControl(type);
        // The control gets its site before InitNew or Load, so it can already ask for ambient
        // properties while it sets itself up.
        Check(As<IOleObject>()->SetClientSite(&client_), "SetClientSite");
        return As<IDispatch>();
    }

    // The order matters: the control first closes without saving, while it can still reach its
    // site, then gives up its pointer to client_, and is released last.
    void Close() override {
        const auto object = As<IOleObject>();
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
        control_.Reset();
    }

    void InitNew() override { Check(As<IPersistStreamInit>()->InitNew(), "InitNew"); }

    void Load(const SavedControl& saved) override {
        // A copy, because IPersistMemory::Load wants writable memory and the saved state is const.
        std::vector<uint8_t> bytes = saved.bytes;
        switch (saved.medium) {
            case Medium::Stream: return Check(As<IPersistStreamInit>()->Load(CreateMemoryStream(bytes).Get()), "Load");
            case Medium::Storage: return Check(LoadFromStorage(*As<IPersistStorage>(), bytes), "Load");
            case Medium::Memory:
                return Check(As<IPersistMemory>()->Load(bytes.data(), static_cast<ULONG>(bytes.size())), "Load");
            case Medium::Bag: return Check(As<IPersistPropertyBag>()->Load(saved.bag.Get(), nullptr), "Load");
        }
    }

    SavedControl Save(Medium medium) override {
        // The bag is made for each medium, but only Medium::Bag fills it; the others fill the
        // bytes.
        SavedControl saved{.medium = medium, .bag = MakeCom<PropertyBag>()};
        if (medium == Medium::Stream) {
            const auto stream = CreateMemoryStream();
            Check(As<IPersistStreamInit>()->Save(stream.Get(), TRUE), "Save");
            saved.bytes = StreamBytes(*stream);
        } else if (medium == Medium::Storage) {
            saved.bytes = SaveToStorage(*As<IPersistStorage>());
        } else if (medium == Medium::Memory) {
            // The control names an upper limit, not the exact size. If it writes less, the rest of
            // the bytes stay 0.
            ULONG size = 0;
            Check(As<IPersistMemory>()->GetSizeMax(&size), "GetSizeMax");
            saved.bytes.resize(size);
            Check(As<IPersistMemory>()->Save(saved.bytes.data(), TRUE, size), "Save");
        } else {
            // TRUE clears the control's dirty flag, as in the other branches that pass it to Save.
            // FALSE allows the control to leave out properties that have their default value.
            Check(As<IPersistPropertyBag>()->Save(saved.bag.Get(), TRUE, FALSE), "Save");
        }
        return saved;
    }

    // S_OK means changed and S_FALSE unchanged, so a test with SUCCEEDED would take both for
    // dirty.
    bool IsDirty() override { return As<IPersistStreamInit>()->IsDirty() == S_OK; }

    SIZE Extent() override {
        SIZE extent{};
        Check(As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent), "GetExtent");
        return extent;
    }

    // The result is not checked. Extent tells what size the control really has afterwards.
    void SetExtent(SIZE himetric) override { As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &himetric); }
    // In-place activation gives the control its window without making it UI active; the verb in
    // Focus does both.
    void Show() override { DoVerb(OLEIVERB_INPLACEACTIVATE); }
    void Hide() override { DoVerb(OLEIVERB_HIDE); }
    void Focus() override { DoVerb(OLEIVERB_UIACTIVATE); }
    void DeactivateUi() override { As<IOleInPlaceObject>()->UIDeactivate(); }
    // True when the control has used the key up; otherwise the caller still has to deal with it.
    bool TranslateKey(MSG& message) override {
        return As<IOleInPlaceActiveObject>()->TranslateAccelerator(&message) == S_OK;
    }
    void FreezeEvents(bool freeze) override { Check(As<IOleControl>()->FreezeEvents(freeze), "FreezeEvents"); }
    void AnnounceAmbient(DISPID id) override { As<IOleControl>()->OnAmbientPropertyChange(id); }
    void SendMnemonic(MSG message) override { Check(As<IOleControl>()->OnMnemonic(&message), "OnMnemonic"); }

    CONTROLINFO ControlInfo() override {
        CONTROLINFO info{.cb = sizeof info};
        Check(As<IOleControl>()->GetControlInfo(&info), "GetControlInfo");
        return info;
    }

    // S_FALSE is a success code too, so the comparison is with S_OK: a property without a display
    // string gives nullopt and not an empty text.
    std::optional<std::string> DisplayString(DISPID id) override {
        Bstr text;
        if (As<IPerPropertyBrowsing>()->GetDisplayString(id, text.Put()) != S_OK) return std::nullopt;
        return text.Text();
    }

    std::vector<std::pair<std::string, Value>> PredefinedChoices(DISPID id) override {
        const auto browsing = As<IPerPropertyBrowsing>();
        CALPOLESTR texts{};
        CADWORD cookies{};
        Check(browsing->GetPredefinedStrings(id, &texts, &cookies), "GetPredefinedStrings");
        // The caller has to free both arrays and, separately, each text in the first one. The
        // arrays are owned here and each text inside the loop.
        const TaskMemory<void> arrays[] = {TaskMemory<void>(texts.pElems), TaskMemory<void>(cookies.pElems)};
        std::vector<std::pair<std::string, Value>> choices;
        for (ULONG i = 0; i < texts.cElems; ++i) {
            const TaskMemory<OLECHAR> text(texts.pElems[i]);
            Variant value;
            // A cookie stands for the text at the same index, and the control turns it into the
            // value that choosing this text would set.
            browsing->GetPredefinedValue(id, cookies.pElems[i], value.Put());
            choices.emplace_back(ToNarrow(text.get()), value);
        }
        return choices;
    }

private:
    // The interfaces that the control calls back on. It keeps no state of its own: what the
    // control reports goes into the site, where tests can see it. E_NOTIMPL marks services that
    // this container does not offer.
    class Client final : public InnerObject<IOleClientSite, IOleInPlaceSite, IOleControlSite, IOleInPlaceFrame> {
    public:
        explicit Client(OleTestSite& site) : InnerObject(site), site_(site) {}

        STDMETHODIMP SaveObject() override { return S_OK; }
        STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
        STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
        STDMETHODIMP ShowObject() override { return S_OK; }
        STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
        STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

        STDMETHODIMP GetWindow(HWND* window) override {
            *window = site_.form_.Handle();
            return S_OK;
        }
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
        STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
        // Sets the state that OnUIDeactivate takes back.
        STDMETHODIMP OnUIActivate() override {
            site_.NoteUiActive();
            return S_OK;
        }
        // The control asks for this while it activates in place. The frame is returned with a
        // reference that the control has to release. A null document window means that it is the
        // same as the frame. The whole client area of the form serves as the clip.
        STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                      RECT* clip, OLEINPLACEFRAMEINFO* info) override {
            *frame = ComPtr<IOleInPlaceFrame>(this).Detach();
            *document = nullptr;
            *position = site_.position_;
            *clip = site_.form_.ClientRect();
            info->hwndFrame = site_.form_.Handle();
            return S_OK;
        }
        STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
        STDMETHODIMP OnUIDeactivate(BOOL) override {
            site_.uiActive = false;
            return S_OK;
        }
        STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
        STDMETHODIMP DiscardUndoState() override { return S_OK; }
        STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
        // The control's wish for another rectangle is turned down; its place changes when the site
        // calls MoveWindow.
        STDMETHODIMP OnPosRectChange(LPCRECT) override { return E_NOTIMPL; }

        STDMETHODIMP OnControlInfoChanged() override {
            ++site_.controlInfoChanges;
            return S_OK;
        }
        STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
        // The returned reference belongs to the control. A site without an extended object answers
        // E_NOTIMPL and a null pointer.
        STDMETHODIMP GetExtendedControl(IDispatch** extended) override {
            *extended = ComPtr<IDispatch>(site_.Extended()).Detach();
            return *extended ? S_OK : E_NOTIMPL;
        }
        // Both points are passed by reference, as the flags decide which one is the source and
        // which the result.
        STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override {
            return site_.ConvertCoordinates(*himetric, *container, flags) ? S_OK : E_NOTIMPL;
        }
        // The version of IOleControlSite, told apart from the frame's by the DWORD. Here the
        // control offers a key to its container, and the site decides what becomes of it.
        STDMETHODIMP TranslateAccelerator(MSG* message, DWORD) override { return site_.OfferKey(*message); }
        STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
        STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

        // The frame has no room for toolbars, so a control that asks for border space has to do
        // without.
        STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
        STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
        STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
        STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
        STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
        // Counts the modal states that are open: FALSE adds one and TRUE takes one off. FALSE,
        // FALSE, TRUE thus leaves the depth one higher than before.
        STDMETHODIMP EnableModeless(BOOL enable) override {
            site_.modalDepth += enable ? -1 : 1;
            return S_OK;
        }
        // The version of IOleInPlaceFrame. S_FALSE says that the frame has no use for the key.
        STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    private:
        OleTestSite& site_;
    };

    // Throws E_NOINTERFACE for an interface that the control lacks, so callers can use the result
    // without testing it for null.
    template <class Interface>
    ComPtr<Interface> As() const {
        auto found = Query<Interface>(control_);
        Check(found ? S_OK : E_NOINTERFACE, "QueryInterface");
        return found;
    }

    // The container interfaces come from client_; what it does not offer is left to the base
    // class.
    IUnknown* FindInterface(REFIID iid) override {
        IUnknown* found = client_.Offer(iid);
        return found ? found : Site::FindInterface(iid);
    }

    // Hands over the same client, form and position as the rest of the site uses, so the control
    // activates inside the form. There is no message that caused the verb, hence the null.
    void DoVerb(LONG verb) {
        Check(As<IOleObject>()->DoVerb(verb, nullptr, &client_, 0, form_.Handle(), &position_), "DoVerb");
    }

    // Passes on the current position_, which has to be up to date before this call.
    void MoveWindow() override {
        const RECT clip = form_.ClientRect();
        As<IOleInPlaceObject>()->SetObjectRects(&position_, &clip);
    }

    // Declared before control_ and so destroyed after it: a control that is released with the site
    // can still call back into its client.
    Client client_{*this};
    ComPtr<IUnknown> control_;
};

}  // namespace

ComPtr<Site> Site::Make(WindowRef form, const FormOptions& options, const std::string& name) {
    // The site needs OLE on this thread before it can create storages or controls, and a failure
    // to start it is thrown before a site exists.
    StartOle();
    return MakeCom<OleTestSite>(form, options, name);
}

}  // namespace lattix::test
