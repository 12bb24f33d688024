// A control's stock properties, its size, and the loading and saving of both.
#include "framework/control.h"

#include <cmath>

#include "framework/font_holder.h"
#include "framework/property_exchange.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr double kHimetricPerInch = 2540;

}  // namespace

const MemberCatalog& Control::StockMembers() {
    static const MemberCatalog catalog{
        Property(DISPID_BACKCOLOR, "BackColor", &Control::GetBackColor, &Control::SetBackColor, "Background color.")
            .Bindable()
            .RequestEdit(),
        Property(DISPID_FORECOLOR, "ForeColor", &Control::GetForeColor, &Control::SetForeColor, "Color of the text.")
            .Bindable()
            .RequestEdit(),
        Property(DISPID_ENABLED, "Enabled", &Control::GetEnabled, &Control::SetEnabled,
                 "Whether the control responds to the user.")
            .Bindable()
            .RequestEdit(),
        Property(DISPID_FONT, "Font", &Control::GetFont, &Control::SetFont, "Font of the text.").Bindable(),
        Property(DISPID_CAPTION, "Caption", &Control::GetText, &Control::SetText, "Title of the control.")
            .Bindable()
            .RequestEdit(),
        Property(DISPID_TEXT, "Text", &Control::GetText, &Control::SetText, "Text that the control holds.")
            .Bindable()
            .RequestEdit(),
        ReadOnly(DISPID_HWND, "hWnd", &Control::GetHwnd, "Handle of the control's window.").As("OLE_HANDLE"),
        Method(DISPID_DOCLICK, "DoClick", &Control::DoClick, "Fires the Click event."),
    };
    return catalog;
}

template <class T>
void Control::PutStockProperty(DISPID id, T& field, const T& value, void (Control::*onChanged)()) {
    if (field == value) return;
    if (!BoundPropertyRequestEdit(id)) SetNotPermitted();
    field = value;
    modified_ = true;
    (this->*onChanged)();
    BoundPropertyChanged(id);
}

void Control::SetBackColor(OLE_COLOR color) {
    PutStockProperty(DISPID_BACKCOLOR, backColor_, color, &Control::OnBackColorChanged);
}

void Control::SetForeColor(OLE_COLOR color) {
    PutStockProperty(DISPID_FORECOLOR, foreColor_, color, &Control::OnForeColorChanged);
}

void Control::SetEnabled(bool enabled) {
    PutStockProperty(DISPID_ENABLED, enabled_, enabled, &Control::OnEnabledChanged);
}

// The hook runs for an unchanged text too: a control may show something else in its place meanwhile.
void Control::SetText(const std::string& text) {
    if (text == text_) return OnTextChanged();
    PutStockProperty(TextId(), text_, text, &Control::OnTextChanged);
}

DISPID Control::TextId() const {
    return Table().Find(DISPID_TEXT) ? DISPID_TEXT : DISPID_CAPTION;
}

FontHolder& Control::Font() const {
    if (font_->IsEmpty()) font_->Initialize({}, AmbientFont().Get());
    return *font_;
}

ComPtr<IFontDisp> Control::GetFont() const {
    return Font().Dispatch();
}

void Control::SetFont(const ComPtr<IFontDisp>& font) {
    font_->Initialize({}, font ? font.Get() : AmbientFont().Get());
    NotifyFontChanged();
}

void Control::NotifyFontChanged() {
    if (loading_ || finalReleased_) return;
    const ComPtr<Control> keepAlive = this;
    modified_ = true;
    OnFontChanged();
    BoundPropertyChanged(DISPID_FONT);
}

// Window handles have 32 significant bits on every system.
int Control::GetHwnd() const {
    return static_cast<int>(reinterpret_cast<intptr_t>(Handle()));
}

void Control::DoClick() {
    FireClick();
}

void Control::OnBackColorChanged() {
    InvalidateControl();
}

void Control::OnForeColorChanged() {
    InvalidateControl();
}

void Control::OnEnabledChanged() {
    Enable(enabled_);
    InvalidateControl();
}

void Control::OnTextChanged() {
    InvalidateControl();
}

void Control::OnFontChanged() {
    InvalidateControl();
}

bool Control::BoundPropertyRequestEdit(DISPID id) {
    return loading_ || finalReleased_ || notifier_.RequestEdit(id);
}

void Control::BoundPropertyChanged(DISPID id) {
    if (!loading_ && !finalReleased_) notifier_.Changed(id);
}

SIZE Control::GetControlSize() const {
    const SIZE resolution = desktop::PixelsPerInch();
    return {static_cast<LONG>(std::lround(extent_.cx / kHimetricPerInch * resolution.cx)),
            static_cast<LONG>(std::lround(extent_.cy / kHimetricPerInch * resolution.cy))};
}

bool Control::SetExtent(SIZE himetric) {
    if (!OnSetExtent(himetric)) return false;
    if (himetric == extent_) return true;
    extent_ = himetric;
    modified_ = true;
    // The container itself moves a window that is shown.
    if (!shown_) {
        const SIZE size = GetControlSize();
        Move({0, 0, size.cx, size.cy});
    }
    InvalidateControl();
    return true;
}

template <class Body>
void Control::WhileLoading(Body body) {
    const ComPtr<Control> keepAlive = this;
    {
        const ScopedValue loading(loading_, true);
        modified_ = false;
        body();
    }
    Enable(enabled_);
    InvalidateControl();
    BoundPropertyChanged(DISPID_UNKNOWN);
}

void Control::InitNew() {
    WhileLoading([this] { OnResetState(); });
}

// Data that fails half way, such as another kind of control's, would leave values that no put allows, and a control
// brought back from a copy of before is not the one that its host and its user knew: its rows, its place and its edit
// would be new. So a control of the same class that nobody sees reads all of the data first, and only data that it has
// taken is applied here, read again from what the exchange kept of it.
void Control::Load(PropertyExchange& exchange) {
    if (const ComPtr<Control> checker = CreateLoadChecker()) {
        // At design time it makes no windows.
        checker->userMode_ = false;
        checker->WhileLoading([&] { checker->DoPropExchange(exchange); });
        exchange.ReadAgain();
    }
    WhileLoading([&] { DoPropExchange(exchange); });
}

void Control::Save(PropertyExchange& exchange, bool clearModified) {
    const ComPtr<Control> keepAlive = this;
    DoPropExchange(exchange);
    if (clearModified) modified_ = false;
}

void Control::OnResetState() {
    LoadDefaults([this](PropertyExchange& exchange) { DoPropExchange(exchange); });
}

void Control::ExchangeVersion(PropertyExchange& exchange, uint32_t current) {
    exchange.ExchangeVersion(current);
    if (exchange.IsLoading()) loadedVersion_ = exchange.Version();
}

void Control::DoPropExchange(PropertyExchange& exchange) {
    // The size has no default: it is always saved, and data without one leaves it alone.
    const SIZE absent = exchange.IsLoading() ? extent_ : SIZE{-1, -1};
    exchange.Long("_ExtentX", extent_.cx, absent.cx);
    exchange.Long("_ExtentY", extent_.cy, absent.cy);

    if (const Member* text = Table().Find(TextId())) exchange.Text(text->name, text_);
    exchange.Bool("Enabled", enabled_, true);
    exchange.Font("Font", exchange.IsLoading() ? *font_ : Font(), {}, AmbientFont().Get());
    exchange.Color("BackColor", backColor_, AmbientBackColor());
    exchange.Color("ForeColor", foreColor_, AmbientForeColor());
}

}  // namespace lattix
