// The test container. It is the same to a test in every build:
//
//     Form form;
//     HostedControl& grid = form.Add(ControlType::Grid, {{"DataMode", 2}});
//     grid.On("Scroll", [](const FiredEvent& event) { event.Cancel(); });
//     user::Click(grid.At(40, 30));
//     EXPECT_EQ(grid.Events().TakeNames(), (Texts{"MouseDown", "MouseUp", "Click"}));
#pragma once

#include <list>

#include "support/event_log.h"
#include "support/site.h"
#include "support/user.h"

namespace lattix::test {

using Properties = std::vector<std::pair<std::string, Value>>;

// A control on a form. As a `Value` it is the control's automation object.
class HostedControl : public Value {
public:
    HostedControl(ComPtr<Site> site, ControlType type);
    HostedControl(const HostedControl&) = delete;
    ~HostedControl() { Release(); }

    // Saving, sizing, showing, hiding, freezing and the rest of what a container does.
    Site& Host() const { return *site_; }
    // Connects the two logs. A control that the form has shown has them.
    void Connect();
    // Activates the control and runs the message loop, so that it has been painted.
    void Show();
    void Focus();
    // Closes the control and drops every reference that the container has. Allowed in an event handler.
    void Release();

    EventLog& Events() const { return *events_; }
    void On(std::string_view event, EventLog::Handler handler) const { events_->On(event, std::move(handler)); }
    PropertyLog& Changes() const { return *changes_; }

    WindowRef Window() const;
    Spot At(int x, int y) const { return {Window(), {x, y}}; }

private:
    struct Connection {
        ComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
    };

    void Advise(const IID& iid, IUnknown& sink);

    ComPtr<Site> site_;
    ControlType type_;
    ComPtr<EventLog> events_;
    ComPtr<PropertyLog> changes_;
    std::vector<Connection> connections_;
};

// A window on the screen that owns its controls. Grids are 400 x 200 pixels, combos 150 x 24 and drop-downs 200 x 100,
// each below the one before; their names are Grid1, Combo2 and so on.
class Form {
public:
    explicit Form(const FormOptions& options = {});
    Form(const Form&) = delete;
    ~Form();

    // A new control, connected, given these properties, and then shown.
    HostedControl& Add(ControlType type, const Properties& properties = {});
    // The same for a control that is loaded.
    HostedControl& Load(ControlType type, const SavedControl& saved);
    // As a program starts: the properties are set on a form in design mode, saved, and loaded into this one.
    HostedControl& AddDesigned(ControlType type, const Properties& properties);
    // A control with its site and its place, neither initialised, connected nor shown. `prepare` sees the site before
    // the control does, to offer further interfaces or other ambient properties.
    HostedControl& Create(ControlType type, const std::function<void(Site&)>& prepare = {});

    WindowRef Window() const { return window_.Handle(); }
    // Takes the focus from the controls, as another control of the form would.
    void TakeFocus();

private:
    bool Translate(MSG& message);
    void DeactivateAllBut(const Site* active);

    FormOptions options_;
    lattix::Window window_;
    std::list<HostedControl> controls_;
    int nextTop_ = 0;
    MessageFilter filter_{[this](MSG& message) { return Translate(message); }};
};

// What a designer saves of a new control after `design` has run on it.
SavedControl Design(ControlType type, const std::function<void(HostedControl&)>& design, Medium medium = Medium::Bag,
                    FormOptions options = {});

}  // namespace lattix::test
