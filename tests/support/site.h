// One control's place in the test container: all that the container offers it, and all that it can do to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "support/property_bag.h"
#include "support/value.h"

namespace lattix::test {

enum class ControlType { Grid, Combo, DropDown };

struct FormOptions {
    enum class Units { Pixels, Twips };
    // How the container shows that it is a web browser: by a bind host on the site itself, or by services that lead to
    // a page with the first or also the second document interface.
    enum class Browser { None, BindHostOnly, Document, Document2 };

    bool designMode = false;
    Units units = Units::Pixels;
    bool ambients = true;             // without them the site converts no coordinates either
    bool convertsCoordinates = true;  // false answers as a container that does not implement the conversion
    bool extendedControl = true;
    bool formatting = false;
    Browser browser = Browser::None;
};

// The headless build has no storages or memory blocks, and takes a stream in their place.
enum class Medium { Stream, Storage, Memory, Bag };

struct SavedControl {
    Medium medium = Medium::Stream;
    std::vector<uint8_t> bytes;
    ComPtr<PropertyBag> bag;
};

// Named values behind IDispatch.
class PropertyTable : public ComObject<IDispatch> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

    void Define(DISPID id, const std::string& name, const Value& value) { properties_[id] = {name, value.Raw()}; }
    // Answers `iid` with this object from now on; null takes the interface away.
    void Offer(const IID& iid, ComPtr<IUnknown> object);
    // Passes the names that it does not know on to this object, as an extended control does.
    void Extend(ComPtr<IDispatch> inner) { inner_ = std::move(inner); }

protected:
    IUnknown* FindInterface(REFIID iid) override;

private:
    std::map<DISPID, std::pair<std::string, Variant>> properties_;
    std::vector<std::pair<IID, ComPtr<IUnknown>>> offered_;
    ComPtr<IDispatch> inner_;
};

// Its own properties are the ambient ones. Each build derives the rest: the headless one holds the control itself, and
// on Windows it is an OLE site to a control of the registered library. What fails throws `CallFailed`.
class Site : public PropertyTable {
public:
    static ComPtr<Site> Make(WindowRef form, const FormOptions& options, const std::string& name);

    // Creates the control and gives it this site.
    virtual ComPtr<IDispatch> Embed(ControlType type) = 0;
    // Closes the control, takes the site away and lets go of it.
    virtual void Close() = 0;

    virtual void InitNew() = 0;
    virtual void Load(const SavedControl& saved) = 0;
    virtual SavedControl Save(Medium medium) = 0;
    virtual bool IsDirty() = 0;

    virtual SIZE Extent() = 0;  // in HIMETRIC
    virtual void SetExtent(SIZE himetric) = 0;
    // Moves and sizes the control, in pixels of the form.
    void Place(const RECT& position);
    // Activates the control in place.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Makes it the active control, with the focus.
    virtual void Focus() = 0;
    virtual void DeactivateUi() = 0;
    virtual bool TranslateKey(MSG& message) = 0;

    virtual void FreezeEvents(bool freeze) = 0;
    virtual void AnnounceAmbient(DISPID id) = 0;
    virtual CONTROLINFO ControlInfo() = 0;
    virtual void SendMnemonic(MSG message) = 0;
    virtual std::optional<std::string> DisplayString(DISPID id) = 0;
    // Each text with the value that choosing it gives.
    virtual std::vector<std::pair<std::string, Value>> PredefinedChoices(DISPID id) = 0;

    // It adds Name, Visible, Align and HelpContextID to the control. Null when the form has no extended controls.
    PropertyTable* Extended() const { return extended_.Get(); }

    bool uiActive = false;
    int controlInfoChanges = 0;
    int modalDepth = 0;
    // Runs when the control becomes the active one.
    std::function<void()> onUiActivate;
    // Sees the keys that the control offers to the container; true takes the key.
    std::function<bool(MSG&)> onKey;

protected:
    Site(WindowRef form, const FormOptions& options, const std::string& name);

    virtual void MoveWindow() = 0;
    bool ConvertCoordinates(POINTL& himetric, POINTF& container, DWORD flags) const;
    void NoteUiActive();
    HRESULT OfferKey(MSG& message) const { return onKey && onKey(message) ? S_OK : S_FALSE; }

    WindowRef form_;
    RECT position_{};

private:
    FormOptions options_;
    ComPtr<PropertyTable> extended_;
};

}  // namespace lattix::test
