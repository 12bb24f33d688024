// A control's window: its life, its painting, and the keys and mouse actions that become the stock events.
#include "framework/control.h"

#include "platform/canvas.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

// Turns the messages of a control's window into its stock events and default processing.
// `HandleMessage` passes each message to `WindowProc`, which sends painting, keys and buttons to
// their handlers. Events run host code that may destroy or replace the window, so the key and
// button handlers note the handle first and compare it again before they go on. The window may be
// made hidden, under the container's window or a holder, and moved into view later. `shown_`
// decides whether a repaint goes to the window or to the embedding, and whether a press captures
// the mouse.
constexpr char kControlClassName[] = "QVLattixControl";
constexpr char kHolderClassName[] = "QVLattixHolder";

// The key code goes by reference: the host changes it in place, and `HandleKey` goes on with what
// comes back.
Member KeyEvent(DISPID id, const char* name, const char* help) {
    return Event<int16_t*, int16_t>(
        id, name,
        {{"KeyCode", "The key's virtual-key code; 0 drops the key, another code takes its place."},
         {"Shift", "Shift 1, Ctrl 2 and Alt 4, added."}},
        help);
}

Member MouseEvent(DISPID id, const char* name, const char* help) {
    return Event<int16_t, int16_t, int, int>(
        id, name,
        {{"Button", "Left 1, right 2 and middle 4, added."},
         {"Shift", "Shift 1, Ctrl 2 and Alt 4, added."},
         Parameter("X", "Distance from the control's left edge, in pixels.").As("OLE_XPOS_PIXELS"),
         Parameter("Y", "Distance from the control's top edge, in pixels.").As("OLE_YPOS_PIXELS")},
        help);
}

}  // namespace

// Shift and Alt held together give 1 + 4 = 5.
int16_t QVGetShiftState() {
    return static_cast<int16_t>((desktop::IsKeyDown(VK_SHIFT) ? kShiftMask : 0) |
                                (desktop::IsKeyDown(VK_CONTROL) ? kCtrlMask : 0) |
                                (desktop::IsKeyDown(VK_MENU) ? kAltMask : 0));
}

const MemberCatalog& Control::StockEvents() {
    static const MemberCatalog catalog{
        Event(DISPID_CLICK, "Click", "The control has been clicked."),
        Event(DISPID_DBLCLICK, "DblClick", "The control has been double-clicked."),
        KeyEvent(DISPID_KEYDOWN, "KeyDown", "A key has been pressed."),
        Event<int16_t*>(DISPID_KEYPRESS, "KeyPress",
                        {{"KeyAscii", "The character; 0 drops it, another character takes its place."}},
                        "A character has been typed."),
        KeyEvent(DISPID_KEYUP, "KeyUp", "A key has been released."),
        MouseEvent(DISPID_MOUSEDOWN, "MouseDown", "A mouse button has been pressed."),
        MouseEvent(DISPID_MOUSEMOVE, "MouseMove", "The mouse has moved."),
        MouseEvent(DISPID_MOUSEUP, "MouseUp", "A mouse button has been released."),
    };
    return catalog;
}

template <class... Arguments>
void Control::FireStockEvent(DISPID id, const Arguments&... arguments) {
    // The message handlers need not know which events a control offers: one that is missing from
    // its map is dropped here.
    if (HasEvent(id)) FireEvent(id, arguments...);
}

void Control::FireClick() {
    FireStockEvent(DISPID_CLICK);
}

void Control::FireDblClick() {
    FireStockEvent(DISPID_DBLCLICK);
}

void Control::FireKeyDown(int16_t* keyCode, int16_t shift) {
    FireStockEvent(DISPID_KEYDOWN, keyCode, shift);
}

void Control::FireKeyUp(int16_t* keyCode, int16_t shift) {
    FireStockEvent(DISPID_KEYUP, keyCode, shift);
}

void Control::FireKeyPress(int16_t* character) {
    FireStockEvent(DISPID_KEYPRESS, character);
}

void Control::FireMouseDown(int16_t button, int16_t shift, POINT point) {
    FireStockEvent(DISPID_MOUSEDOWN, button, shift, point.x, point.y);
}

void Control::FireMouseMove(int16_t button, int16_t shift, POINT point) {
    FireStockEvent(DISPID_MOUSEMOVE, button, shift, point.x, point.y);
}

void Control::FireMouseUp(int16_t button, int16_t shift, POINT point) {
    FireStockEvent(DISPID_MOUSEUP, button, shift, point.x, point.y);
}

bool Control::CreateControlWindow(WindowRef parent, const RECT& position) {
    // Without CS_DBLCLKS Windows sends a second quick press as a plain one, and DblClick would not
    // fire.
    RegisterWindowClass(kControlClassName, CS_DBLCLKS, desktop::SystemCursor(IDC_ARROW));
    WindowOptions options{.className = kControlClassName,
                          .style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          .rect = position,
                          .parent = parent};
    if (!enabled_) options.style |= WS_DISABLED;
    // The hook comes last, so that it can change any of the options set above.
    PreCreateWindow(options);
    return Create(options);
}

// A child window needs a parent even while it is hidden. The holder is made when the container
// offers no window, and used again while it exists.
WindowRef Control::HiddenParent() {
    const WindowRef container = site_ ? site_->ContainerWindow() : nullptr;
    if (container.Exists()) return container;
    if (!holder_.Exists()) {
        RegisterWindowClass(kHolderClassName, 0);
        holder_.Create({.className = kHolderClassName, .style = WS_POPUP});
    }
    return holder_.Handle();
}

void Control::RecreateControlWindow() {
    const ComPtr<Control> keepAlive = this;
    // An extent of 5080 by 2540 at 96 pixels per inch makes a window of 192 by 96.
    const SIZE size = GetControlSize();
    CreateControlWindow(HiddenParent(), {0, 0, size.cx, size.cy});
}

bool Control::ShowIn(WindowRef parent, const RECT& position) {
    const ComPtr<Control> keepAlive = this;
    if (Exists()) {
        // The parent changes first, because the position is in the coordinates of the new one.
        if (Parent() != parent) SetParent(parent);
        Move(position);
    } else {
        CreateControlWindow(parent, position);
    }
    // Set before the window is shown, as showing it sends messages whose handlers may look at
    // `shown_`.
    shown_ = Exists();
    Show(SW_SHOWNA);
    // Has to follow the change of parent: destroying the holder earlier would destroy the
    // control's window with it.
    holder_.Destroy();
    return shown_;
}

void Control::Withdraw() {
    shown_ = false;
    Hide();
}

void Control::DestroyControlWindow() {
    const ComPtr<Control> keepAlive = this;
    Destroy();
    holder_.Destroy();
}

void Control::InvalidateControl(const RECT* rect, bool erase) {
    if (!shown_) {
        // Silent during a load; `WhileLoading` invalidates once when all values are in place.
        if (embedding_ && !loading_ && !finalReleased_) embedding_->OnViewChanged();
    } else if (rect) {
        Invalidate(*rect, erase);
    } else {
        Invalidate(erase);
    }
}

void Control::OnDrawMetafile(Canvas& canvas, const RECT& bounds) {
    OnDraw(canvas, bounds, bounds);
}

void Control::Paint(HDC given) {
    // WM_PRINTCLIENT brings a device and no invalid area, so everything is drawn. WM_PAINT comes
    // with null here.
    if (given) {
        Canvas canvas(given);
        OnDraw(canvas, ClientRect(), ClientRect());
    } else {
        PaintCanvas canvas(Handle());
        OnDraw(canvas, ClientRect(), canvas.Invalid());
    }
}

bool Control::TranslateKey(MSG& message) {
    const ComPtr<Control> keepAlive = this;
    if (PreTranslateMessage(message)) return true;
    // S_FALSE and failures both leave the key to be dispatched as usual.
    return site_ && site_->TranslateKey(message, QVGetShiftState()) == S_OK;
}

LRESULT Control::HandleMessage(const Message& message) {
    const ComPtr<Control> keepAlive = this;
    // A button held while the window dies gets no release here. Left set, it would show up in the
    // MouseMove events of the next window.
    if (message.id == WM_DESTROY) {
        shown_ = false;
        buttonsDown_ = buttonsDoubleClicked_ = 0;
    }
    return WindowProc(message);
}

LRESULT Control::WindowProc(const Message& message) {
    const HWND window = Handle();
    // The focus messages name the other window in wParam. Focus that moves between the control and
    // its own child windows is not reported to the site.
    const auto isOutside = [this](WPARAM other) { return !IsAncestorOf(reinterpret_cast<HWND>(other)); };
    switch (message.id) {
        case WM_PAINT:
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(message.wParam)); return 0;
        // Keeps a dialog from using arrows and characters for itself; Tab still moves between
        // controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;

        case WM_MOUSEACTIVATE:
            if (site_ && AmbientUserMode()) site_->ActivateUi();
            break;
        case WM_SETFOCUS:
            if (site_ && AmbientUserMode()) site_->ActivateUi();
            // The site is tested again because `ActivateUi` runs container code.
            if (site_ && isOutside(message.wParam)) site_->OnFocus(true);
            break;
        case WM_KILLFOCUS:
            if (site_ && isOutside(message.wParam)) site_->OnFocus(false);
            break;

        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR: return HandleKey(message);

        case WM_LBUTTONDOWN: return HandleButtonDown(message, kLeftButton, false);
        case WM_RBUTTONDOWN: return HandleButtonDown(message, kRightButton, false);
        case WM_MBUTTONDOWN: return HandleButtonDown(message, kMiddleButton, false);
        case WM_LBUTTONDBLCLK: return HandleButtonDown(message, kLeftButton, true);
        case WM_RBUTTONDBLCLK: return HandleButtonDown(message, kRightButton, true);
        case WM_MBUTTONDBLCLK: return HandleButtonDown(message, kMiddleButton, true);
        case WM_LBUTTONUP: return HandleButtonUp(message, kLeftButton);
        case WM_RBUTTONUP: return HandleButtonUp(message, kRightButton);
        case WM_MBUTTONUP: return HandleButtonUp(message, kMiddleButton);
        // Reports the presses seen here: left and right held give 3, a drag begun elsewhere gives
        // 0.
        case WM_MOUSEMOVE: FireMouseMove(buttonsDown_, QVGetShiftState(), UnpackPoint(message.lParam)); break;
        case WM_CANCELMODE: CancelButtons(); break;
        default: break;
    }
    return DefaultIfAlive(window, message);
}

void Control::CancelButtons() {
    // Cleared before the capture goes, since releasing it sends a message at once.
    buttonsDown_ = buttonsDoubleClicked_ = 0;
    if (HasCapture()) ReleaseMouse();
}

// The host may have destroyed the window from an event.
LRESULT Control::DefaultIfAlive(HWND window, const Message& message) {
    return window && window == Handle() ? Default(message) : 0;
}

LRESULT Control::HandleKey(const Message& message) {
    const HWND window = Handle();
    const bool isDown = message.id == WM_KEYDOWN || message.id == WM_SYSKEYDOWN;
    const int16_t shift = QVGetShiftState();
    auto key = static_cast<int16_t>(message.wParam);
    if (message.id == WM_CHAR) {
        FireKeyPress(&key);
    } else if (isDown) {
        FireKeyDown(&key, shift);
    } else {
        FireKeyUp(&key, shift);
    }
    // Without a window both handles are null and equal, so a delivered key still reaches the hooks
    // below.
    if (key == 0 || window != Handle()) return 0;

    // Undoes the sign: 33089 is -32447 as int16_t, and becomes 33089 again.
    const auto code = static_cast<uint16_t>(key);
    if (message.id == WM_CHAR) OnKeyPressEvent(code);
    if (isDown) OnKeyDownEvent(code, shift);
    // Default processing gets the host's key: where KeyPress turned 97 into 65, it sees 65.
    return DefaultIfAlive(window, {message.id, code, message.lParam});
}

LRESULT Control::HandleButtonDown(const Message& message, int16_t button, bool isDoubleClick) {
    const HWND window = Handle();
    // With the capture, a release outside the control still arrives.
    if (shown_) CaptureMouse();
    buttonsDown_ |= button;
    buttonsDoubleClicked_ &= ~button;
    if (isDoubleClick) buttonsDoubleClicked_ |= button;

    // A left double click gives MouseDown, MouseUp, Click, DblClick, MouseUp. The other buttons
    // fire MouseDown for the second press too.
    if (isDoubleClick && button == kLeftButton) {
        FireDblClick();
    } else {
        FireMouseDown(button, QVGetShiftState(), UnpackPoint(message.lParam));
    }
    return DefaultIfAlive(window, message);
}

// A release counts only where the press was seen. It makes a click unless it ends a double click or has left the
// control.
LRESULT Control::HandleButtonUp(const Message& message, int16_t button) {
    const HWND window = Handle();
    if (buttonsDown_ & button) {
        const POINT point = UnpackPoint(message.lParam);
        // Decided before any event, as the host may resize the control in MouseUp.
        const bool isClick =
            button == kLeftButton && !(buttonsDoubleClicked_ & button) && Contains(ClientRect(), point);
        buttonsDown_ &= ~button;
        // The capture stays while another button is down: with left and right held, releasing left
        // takes 3 to 2.
        if (buttonsDown_ == 0 && HasCapture()) ReleaseMouse();
        FireMouseUp(button, QVGetShiftState(), point);
        if (isClick && window == Handle()) FireClick();
    }
    return DefaultIfAlive(window, message);
}

}  // namespace lattix
