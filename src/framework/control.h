// The base of a control: an automation object with a window, which lives in a container.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/automation.h"
#include "framework/control_site.h"
#include "framework/events.h"
#include "framework/inner_object.h"
#include "platform/window.h"

namespace lattix {

class Canvas;
class FontHolder;
class PropertyExchange;

// What is the same for all controls of one class.
struct ControlClass {
    CLSID classId;
    int userTypeNameId;  // in the string table
    DWORD miscStatus;    // OLEMISC_ flags
    std::span<const CLSID> propertyPages;
};

// One of the choices that a property browser offers for a property.
struct PredefinedString {
    std::string text;
    DWORD cookie = 0;
};

inline constexpr OLE_COLOR kWindowColor = 0x80000000 | COLOR_WINDOW;
inline constexpr OLE_COLOR kWindowTextColor = 0x80000000 | COLOR_WINDOWTEXT;

// The Shift argument of the key and mouse events is a sum of these, and so is the Button argument.
inline constexpr int16_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
inline constexpr int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

// The Shift argument for the message being handled.
int16_t QVGetShiftState();

// A `ComPtr<Control>` is an external reference: where the container has aggregated the control it holds the outer
// object. Every window message and every call from the host holds one. Everything here is safe without a site.
class Control : public AutomationObject, public Window {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    virtual const ControlClass& Class() const = 0;
    virtual const EventTable& GetEventMap() const = 0;

    // Raises error 383.
    void RefusePut(const Member& property) const override;

    // The container

    ControlSite* Site() const { return site_; }
    IUnknown* GetClientSite() const { return site_ ? site_->ClientSite() : nullptr; }
    ComPtr<IDispatch> GetExtendedControl() const;
    // Converted to `type`, unless that is VT_EMPTY.
    std::optional<Variant> GetAmbientProperty(DISPID id, VARTYPE type) const;
    // True at run time, and when the container does not tell.
    bool AmbientUserMode() const;
    LCID AmbientLocaleID() const;
    std::string AmbientDisplayName() const;
    std::string AmbientScaleUnits() const;
    OLE_COLOR AmbientBackColor() const;
    OLE_COLOR AmbientForeColor() const;
    ComPtr<IFontDisp> AmbientFont() const;
    // `flags` holds XFORMCOORDS_ flags. Where the container cannot convert, the numbers pass through, truncated.
    void TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) const;
    // Black for a value that is no colour.
    static COLORREF TranslateColor(OLE_COLOR color);
    // Tells the container to ask for the mnemonics again.
    void ControlInfoChanged();
    void PreModalDialog();
    void PostModalDialog();

    // Stock properties and methods. A put asks the container, stores, calls its hook and notifies.

    // BackColor, ForeColor, Enabled, Font, Caption, Text, hWnd and DoClick, with their standard ids.
    static const MemberCatalog& StockMembers();
    OLE_COLOR GetBackColor() const { return backColor_; }
    void SetBackColor(OLE_COLOR color);
    OLE_COLOR GetForeColor() const { return foreColor_; }
    void SetForeColor(OLE_COLOR color);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Caption and Text are one property under two names.
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    // Starts as the ambient font.
    FontHolder& Font() const;
    ComPtr<IFontDisp> GetFont() const;
    void SetFont(const ComPtr<IFontDisp>& font);
    int GetHwnd() const;
    void DoClick();

    // Events. Each may run any host code, so the caller holds a reference on the control.

    // Gives what `EventArgument` takes: a short as int16_t, a pointer for an argument by reference.
    template <class... Arguments>
    void FireEvent(DISPID id, const Arguments&... arguments) {
        if (!finalReleased_) events_.Fire(id, arguments...);
    }
    EventSource& Events() { return events_; }
    bool HasEventSinks() const { return events_.HasSinks(); }
    bool HasEvent(DISPID id) const { return GetEventMap().Find(id) != nullptr; }

    // The eight stock events, for a `MemberCatalog::Pick`. Firing one that the control lacks does nothing.
    static const MemberCatalog& StockEvents();
    void FireClick();
    void FireDblClick();
    void FireKeyDown(int16_t* keyCode, int16_t shift);
    void FireKeyUp(int16_t* keyCode, int16_t shift);
    void FireKeyPress(int16_t* character);
    void FireMouseDown(int16_t button, int16_t shift, POINT point);
    void FireMouseMove(int16_t button, int16_t shift, POINT point);
    void FireMouseUp(int16_t button, int16_t shift, POINT point);

    // Properties and their persistence

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    // While the properties are being loaded the container is neither asked nor told.
    bool BoundPropertyRequestEdit(DISPID id);
    void BoundPropertyChanged(DISPID id);
    // The version of the data that the control was last loaded from; the highest there is before any.
    uint32_t LoadedVersion() const { return loadedVersion_; }

    // Size and painting

    SIZE Extent() const { return extent_; }  // in HIMETRIC
    SIZE GetControlSize() const;             // in pixels
    // Repaints the window, or has the container ask for a new picture while the control is not shown in one.
    void InvalidateControl(const RECT* rect = nullptr, bool erase = true);
    // Draws into `bounds` of any device, with or without a window.
    virtual void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) = 0;
    virtual void OnDrawMetafile(Canvas& canvas, const RECT& bounds);
    // Gives a control that has no window a hidden one, which it keeps when it is shown later.
    void RecreateControlWindow();

    // Runs a message as if it had been sent to the window, which need not exist.
    LRESULT Deliver(const Message& message) { return HandleMessage(message); }

    // What the container does to the control

    // Makes a new control a part of `outer`, which may be null, and gives the IUnknown that counts its own references.
    static ComPtr<IUnknown> Aggregate(ComPtr<Control> control, IUnknown* outer);
    void SetEmbedding(std::unique_ptr<ControlEmbedding> embedding) { embedding_ = std::move(embedding); }
    void SetSite(ControlSite* site);
    void InitNew();
    void Load(PropertyExchange& exchange);
    void Save(PropertyExchange& exchange, bool clearModified);
    // False when the control refuses the size.
    bool SetExtent(SIZE himetric);
    // Shows the window at this place of `parent`, creating it if need be.
    bool ShowIn(WindowRef parent, const RECT& position);
    // Takes the window off the screen. It lives on, with all that hangs on it, until `DestroyControlWindow`.
    void Withdraw();
    bool IsShown() const { return shown_; }
    void DestroyControlWindow();
    // The first look at a key message while the control is the active one. True when the key was used.
    bool TranslateKey(MSG& message);
    void AmbientPropertyChanged(DISPID id);

    virtual void OnFreezeEvents(bool /*freeze*/) {}
    // Fills in the mnemonics. The control keeps the accelerator table.
    virtual void OnGetControlInfo(CONTROLINFO& /*info*/) {}
    virtual void OnMnemonic(const MSG& /*message*/) {}
    // The Properties verb; shows the property pages unless overridden.
    virtual bool OnProperties(const MSG* message, HWND parent);
    // For property browsers. Each gives nothing for a property without a text or choices of its own.
    virtual std::optional<std::string> OnGetDisplayString(DISPID /*id*/) { return std::nullopt; }
    virtual std::optional<std::vector<PredefinedString>> OnGetPredefinedStrings(DISPID /*id*/) { return std::nullopt; }
    virtual std::optional<Variant> OnGetPredefinedValue(DISPID /*id*/, DWORD /*cookie*/) { return std::nullopt; }

protected:
    explicit Control(const IID& eventsId);
    ~Control() override;

    // Answers further interfaces, and adds no reference.
    virtual IUnknown* GetInterfaceHook(REFIID /*iid*/) { return nullptr; }
    // The last reference is going and the control is still whole; destroys the window. No event is fired any more.
    virtual void OnFinalRelease();
    virtual void OnSetClientSite() {}
    virtual void OnEventAdvise(bool /*advise*/) {}
    // Gives every property its default by running `DoPropExchange`.
    virtual void OnResetState();
    // A new control of this class, with no site, that reads stored data as this one does now. A load runs it over the
    // data first, so that data that it refuses changes nothing here. Null where no load can fail half way.
    virtual ComPtr<Control> CreateLoadChecker() const { return nullptr; }
    // Exchanges the extent and the stock properties.
    virtual void DoPropExchange(PropertyExchange& exchange);
    // Exchanges the format's version, and keeps a loaded one for `LoadedVersion`.
    void ExchangeVersion(PropertyExchange& exchange, uint32_t current);
    // May change the size that it is offered, in HIMETRIC.
    virtual bool OnSetExtent(SIZE& /*extent*/) { return true; }

    // Each repaints the control; `OnEnabledChanged` also enables or disables the window.
    virtual void OnBackColorChanged();
    virtual void OnForeColorChanged();
    virtual void OnEnabledChanged();
    virtual void OnTextChanged();
    virtual void OnFontChanged();
    // What the control's font holders report to: a host has changed one of the fonts in place.
    void NotifyFontChanged();

    virtual void PreCreateWindow(WindowOptions& /*options*/) {}
    // True when the message has been dealt with and is not to be dispatched.
    virtual bool PreTranslateMessage(MSG& /*message*/) { return false; }
    // Paints, tracks the focus and fires the stock key and mouse events; the rest gets default processing. An override
    // calls this where it wants that handling, before or after its own.
    virtual LRESULT WindowProc(const Message& message);
    // Forgets the mouse buttons that are down and lets go of the mouse, so that no MouseUp or Click follows.
    void CancelButtons();
    // These follow KeyDown and KeyPress with what the host left of the key, unless it left 0.
    virtual void OnKeyDownEvent(int /*key*/, int /*shift*/) {}
    virtual void OnKeyPressEvent(int /*character*/) {}

private:
    class OwnUnknown final : public IUnknown {
    public:
        explicit OwnUnknown(Control& control) : control_(control) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;

    private:
        Control& control_;
    };

    class Connections final : public InnerObject<IConnectionPointContainer> {
    public:
        explicit Connections(Control& control) : InnerObject(control), points_{&control.events_, &control.notifier_} {}

        HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
        HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    private:
        ConnectionPoint* points_[2];
    };

    IUnknown* FindInterface(REFIID iid) final;
    LRESULT HandleMessage(const Message& message) final;

    template <class T>
    void PutStockProperty(DISPID id, T& field, const T& value, void (Control::*onChanged)());
    DISPID TextId() const;
    template <class Body>
    void WhileLoading(Body body);
    template <class... Arguments>
    void FireStockEvent(DISPID id, const Arguments&... arguments);

    bool CreateControlWindow(WindowRef parent, const RECT& position);
    WindowRef HiddenParent();
    void Paint(HDC given);
    LRESULT HandleKey(const Message& message);
    LRESULT HandleButtonDown(const Message& message, int16_t button, bool isDoubleClick);
    LRESULT HandleButtonUp(const Message& message, int16_t button);
    LRESULT DefaultIfAlive(HWND window, const Message& message);

    IUnknown* outer_ = nullptr;
    OwnUnknown ownUnknown_{*this};
    bool finalReleased_ = false;
    ControlSite* site_ = nullptr;
    mutable std::optional<bool> userMode_;
    EventSource events_;
    PropertyNotifier notifier_{*this};
    Connections connections_{*this};
    std::unique_ptr<ControlEmbedding> embedding_;

    OLE_COLOR backColor_;
    OLE_COLOR foreColor_;
    bool enabled_ = true;
    std::string text_;
    std::unique_ptr<FontHolder> font_;
    SIZE extent_;
    bool modified_ = false;
    bool loading_ = false;
    uint32_t loadedVersion_ = UINT32_MAX;

    Window holder_;  // the parent of a hidden control whose container offers no window
    bool shown_ = false;
    int16_t buttonsDown_ = 0;
    int16_t buttonsDoubleClicked_ = 0;
};

}  // namespace lattix
