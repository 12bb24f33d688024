/*
 * Plays the container's side of embedding a control. A table maps ids to named values and answers
 * GetIDsOfNames and Invoke from them, passing what it does not hold on to an inner object if one
 * is set. The site is itself such a table, filled with the ambient properties, and the extended
 * control is a second one beside it. Interfaces put on offer are looked up before those of the
 * base class, so the options can add or hide them.
 */
#include "support/site.h"

#include <cmath>

#include "framework/dispatch_table.h"
#include "platform/desktop.h"
#include "platform/font.h"
#include "support/host_services.h"

namespace lattix::test {
namespace {

constexpr double kHimetricPerInch = 2540;
constexpr LONG kTwipsPerInch = 1440;
constexpr DISPID kInnerIds = 0x100000;  // added to the ids of an extended object
constexpr int kEnglishLocale = 0x409;
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;

// Rounds to the nearest whole unit: 48 pixels at 96 per inch give 1270, and 1440 twips give 2540.
LONG ToHimetric(double length, LONG unitsPerInch) {
    return static_cast<LONG>(std::lround(length * kHimetricPerInch / unitsPerInch));
}

}  // namespace

// Looks up the first name only. The table's own names win over equal names of the inner object.
HRESULT PropertyTable::GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) {
    for (const auto& [id, property] : properties_) {
        if (!IsSameName(property.first, ToNarrow(*names))) continue;
        *ids = id;
        return S_OK;
    }
    if (!inner_ || FAILED(inner_->GetIDsOfNames(IID_NULL, names, 1, 0, ids))) return DISP_E_UNKNOWNNAME;
    *ids += kInnerIds;
    // The offset keeps the inner object's ids apart from the table's: its id 3 is handed out as
    // 0x100003, and Invoke subtracts the same amount again.
    return S_OK;
}

HRESULT PropertyTable::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                              EXCEPINFO* exception, UINT*) {
    const auto found = properties_.find(id);
    if (found == properties_.end()) {
        if (!inner_) return DISP_E_MEMBERNOTFOUND;
        return inner_->Invoke(id - kInnerIds, IID_NULL, locale, flags, arguments, result, exception, nullptr);
    }
    // A put replaces the stored value as it comes, without converting it to the former type. A get
    // hands out a copy, which the caller then owns.
    Variant& value = found->second.second;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        value = arguments->rgvarg[0];
    } else if (result) {
        *result = Variant(value).Detach();
    }
    return S_OK;
}

void PropertyTable::Offer(const IID& iid, ComPtr<IUnknown> object) {
    // Keeps one entry for each interface, so that a later offer replaces the earlier one.
    std::erase_if(offered_, [&](const auto& entry) { return entry.first == iid; });
    offered_.emplace_back(iid, std::move(object));
}

IUnknown* PropertyTable::FindInterface(REFIID iid) {
    for (const auto& [id, object] : offered_) {
        // A null entry ends the search too, which is how an interface that the base class has gets
        // hidden.
        if (id == iid) return object.Get();
    }
    return ComObject::FindInterface(iid);
}

Site::Site(WindowRef form, const FormOptions& options, const std::string& name) : form_(form), options_(options) {
    if (options.ambients) {
        Define(DISPID_AMBIENT_USERMODE, "UserMode", !options.designMode);
        Define(DISPID_AMBIENT_DISPLAYNAME, "DisplayName", name);
        Define(DISPID_AMBIENT_LOCALEID, "LocaleID", kEnglishLocale);
        Define(DISPID_AMBIENT_SCALEUNITS, "ScaleUnits", options.units == FormOptions::Units::Twips ? "Twip" : "Pixel");
        Define(DISPID_AMBIENT_BACKCOLOR, "BackColor", kButtonFace);
        Define(DISPID_AMBIENT_FORECOLOR, "ForeColor", kButtonText);
        Define(DISPID_AMBIENT_FONT, "Font", CreateStandardFont());
    } else {
        // Without ambients the site must not answer as a dispatch object at all.
        Offer(IID_IDispatch, nullptr);
    }
    if (options.extendedControl) {
        extended_ = MakeCom<PropertyTable>();
        const std::pair<const char*, Value> properties[] = {
            {"Name", name}, {"Visible", true}, {"Align", int16_t{0}}, {"HelpContextID", 0}};
        DISPID id = 0;
        // The ids run from 1 in the order of the list, so Name is 1 and HelpContextID is 4.
        for (const auto& [property, value] : properties) extended_->Define(++id, property, value);
    }
    OfferHostServices(*this, options);
}

void Site::Place(const RECT& position) {
    // Both calls below are virtual and may run code that lets go of the site, so a reference is
    // held until they are done.
    const ComPtr<Site> keepAlive = this;
    const SIZE resolution = desktop::PixelsPerInch();
    // MoveWindow takes no arguments, so the position has to be stored before it is called.
    position_ = position;
    SetExtent({ToHimetric(Width(position), resolution.cx), ToHimetric(Height(position), resolution.cy)});
    MoveWindow();
}

// On false neither point is touched. Without the container-to-HIMETRIC flag the conversion runs
// the other way.
bool Site::ConvertCoordinates(POINTL& himetric, POINTF& container, DWORD flags) const {
    if (!options_.ambients || !options_.convertsCoordinates) return false;
    const SIZE units =
        options_.units == FormOptions::Units::Twips ? SIZE{kTwipsPerInch, kTwipsPerInch} : desktop::PixelsPerInch();
    if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        himetric = {ToHimetric(container.x, units.cx), ToHimetric(container.y, units.cy)};
    } else {
        // This direction keeps fractions: at 96 pixels per inch, 100 HIMETRIC become about 3.78
        // pixels.
        container = {static_cast<float>(himetric.x / kHimetricPerInch * units.cx),
                     static_cast<float>(himetric.y / kHimetricPerInch * units.cy)};
    }
    return true;
}

void Site::NoteUiActive() {
    // Set before the callback, which can then already see the new state.
    uiActive = true;
    if (onUiActivate) onUiActivate();
}

}  // namespace lattix::test
