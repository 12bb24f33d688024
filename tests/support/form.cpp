/*
 * Hosts controls on a real window for the tests and drives each one from embedding to release.
 * `Form::Create` makes a site, embeds the control and places it; `Add` then initializes it afresh,
 * while `Load` restores a saved state, and both end by showing it. The form also keeps at most the
 * control in use UI-active and passes keyboard messages to it. `Design` runs the same steps on a
 * temporary form in design mode to produce the state that `Load` takes.
 */
#include "support/form.h"

#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"

namespace lattix::test {
namespace {

constexpr char kFormClassName[] = "LattixTestForm";
constexpr RECT kFormRect{0, 0, 800, 600};
constexpr int kMargin = 10;

struct TypeDescription {
    const char* name;
    SIZE size;
    const DispatchTable& (*members)();
    const EventTable& (*events)();
};

// The type's numeric value is the index, so the entries must stay in the order of `ControlType`.
const TypeDescription& DescriptionOf(ControlType type) {
    static const TypeDescription descriptions[] = {
        {"Grid", {400, 200}, &CQVDBGrid::Members, &CQVDBGrid::EventMembers},
        {"Combo", {150, 24}, &CQVDBCombo::Members, &CQVDBCombo::EventMembers},
        {"DropDown", {200, 100}, &CQVDBDropDown::Members, &CQVDBDropDown::EventMembers},
    };
    return descriptions[static_cast<int>(type)];
}

void PutAll(const Value& control, const Properties& properties) {
    for (const auto& [name, value] : properties) control.Put(name, value);
}

}  // namespace

// The base is initialized before `site_`, so `Embed` still finds the site in the parameter that is
// moved from afterwards. The two logs hear nothing until `Connect`.
HostedControl::HostedControl(ComPtr<Site> site, ControlType type)
    : Value(site->Embed(type)),
      site_(std::move(site)),
      type_(type),
      events_(MakeCom<EventLog>(DescriptionOf(type).events())),
      changes_(MakeCom<PropertyLog>(DescriptionOf(type).members())) {
    if (site_->Extended()) site_->Extended()->Extend(Object());
}

void HostedControl::Connect() {
    // `Add` connects before it sets properties, and `Show` connects again; without this check each
    // event would arrive twice.
    if (!connections_.empty()) return;
    Advise(IID_IPropertyNotifySink, *changes_);
    Advise(DescriptionOf(type_).events().InterfaceId(), *events_);
}

void HostedControl::Advise(const IID& iid, IUnknown& sink) {
    const auto container = As<IConnectionPointContainer>();
    Connection connection;
    HRESULT result = container->FindConnectionPoint(iid, connection.point.Put());
    if (SUCCEEDED(result)) result = connection.point->Advise(&sink, &connection.cookie);
    if (FAILED(result)) throw CallFailed("Advise", result);
    // Kept only once advised, so `Release` has a valid cookie for each entry.
    connections_.push_back(connection);
}

void HostedControl::Show() {
    Connect();
    site_->Show();
    user::Pump();
}

void HostedControl::Focus() {
    site_->Focus();
    user::Pump();
}

// Can be called again, as the form's destructor does for controls that a test has released: an
// empty value marks them. The sinks are disconnected while the control is still held, and the site
// closes last.
void HostedControl::Release() {
    if (Type() == VT_EMPTY) return;
    for (const Connection& connection : std::exchange(connections_, {})) connection.point->Unadvise(connection.cookie);
    value_ = {};
    if (site_->Extended()) site_->Extended()->Extend(nullptr);
    site_->Close();
}

WindowRef HostedControl::Window() const {
    return Type() == VT_EMPTY ? nullptr : reinterpret_cast<HWND>(static_cast<intptr_t>(Get("hWnd").Int()));
}

Form::Form(const FormOptions& options) : options_(options) {
    lattix::Window::RegisterWindowClass(kFormClassName, 0);
    window_.Create({.className = kFormClassName, .style = WS_POPUP | WS_CLIPCHILDREN, .rect = kFormRect});
    // A form in design mode may be made in the middle of a test, and must not take the focus.
    window_.Show(options.designMode ? SW_SHOWNA : SW_SHOW);
    if (!options.designMode) TakeFocus();
}

Form::~Form() {
    // Done here, while the form's window still exists, because members are destroyed only after
    // this body.
    for (HostedControl& control : controls_) control.Release();
    user::Reset();
}

// `prepare` runs before the control is embedded, so it can set up what the control asks of its
// site from the start.
HostedControl& Form::Create(ControlType type, const std::function<void(Site&)>& prepare) {
    const TypeDescription& description = DescriptionOf(type);
    const auto site = Site::Make(Window(), options_, description.name + std::to_string(controls_.size() + 1));
    // Captures a plain pointer, as a counted one would make the site keep itself alive.
    site->onUiActivate = [this, active = site.Get()] { DeactivateAllBut(active); };
    if (prepare) prepare(*site);
    // A control below the form's edge is never painted, so an emptied form fills from the top again.
    if (std::ranges::all_of(controls_, [](const Value& control) { return control.Type() == VT_EMPTY; })) nextTop_ = 0;
    HostedControl& control = controls_.emplace_back(site, type);
    site->Place(Offset({0, 0, description.size.cx, description.size.cy}, kMargin, nextTop_ + kMargin));
    // After a first grid, 200 high and placed at 10, this is 210, so the next control starts at
    // 220.
    nextTop_ += kMargin + description.size.cy;
    return control;
}

// The logs are connected before the properties are set, so they also hear what setting them
// causes. `Load` connects only after the state is restored.
HostedControl& Form::Add(ControlType type, const Properties& properties) {
    HostedControl& control = Create(type);
    control.Host().InitNew();
    control.Connect();
    PutAll(control, properties);
    control.Show();
    return control;
}

HostedControl& Form::Load(ControlType type, const SavedControl& saved) {
    HostedControl& control = Create(type);
    control.Host().Load(saved);
    control.Show();
    return control;
}

// Sets the properties on a control in design mode and carries them over by a property bag, so the
// returned control receives them as saved state and its logs hear nothing of the setting.
HostedControl& Form::AddDesigned(ControlType type, const Properties& properties) {
    const auto design = [&](HostedControl& control) { PutAll(control, properties); };
    return Load(type, Design(type, design, Medium::Bag, options_));
}

void Form::TakeFocus() {
    window_.TakeFocus();
    // No site has a null address, so this deactivates whichever control is active.
    DeactivateAllBut(nullptr);
    user::Pump();
}

void Form::DeactivateAllBut(const Site* active) {
    for (HostedControl& control : controls_) {
        if (&control.Host() != active && control.Host().uiActive) control.Host().DeactivateUi();
    }
}

bool Form::Translate(MSG& message) {
    // This range spans the key and character messages, including the system ones sent with Alt.
    if (message.message < WM_KEYDOWN || message.message > WM_SYSCHAR) return false;
    for (HostedControl& control : controls_) {
        // The active control's answer is final; no other control is asked.
        if (control.Host().uiActive) return control.Host().TranslateKey(message);
    }
    return false;
}

SavedControl Design(ControlType type, const std::function<void(HostedControl&)>& design, Medium medium,
                    FormOptions options) {
    // The options are a copy, so the caller's form keeps its own mode.
    options.designMode = true;
    Form designer(options);
    HostedControl& control = designer.Add(type);
    design(control);
    // The state is saved before `designer` is destroyed, which releases the control.
    return control.Host().Save(medium);
}

}  // namespace lattix::test
