#include "controls/list_windows.h"

#include "common/thread_state.h"
#include "controls/list_control.h"
#include "platform/canvas.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr DWORD kPopupExtendedStyle = WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY;
constexpr int kListWindowId = 100;

// It has no pointer of its own: the engine chooses one at every move.
std::string ListWindowClass() {
    std::string name = "QVDropDownWndClass";
    Window::RegisterWindowClass(name, CS_SAVEBITS | CS_PARENTDC);
    return name;
}

bool CreatePopup(Window& window, const char* title) {
    return window.Create(
        {.className = ListWindowClass(), .title = title, .style = WS_POPUP, .extendedStyle = kPopupExtendedStyle});
}

struct ThreadParking {
    std::weak_ptr<const Window> window;
};

}  // namespace

std::shared_ptr<const Window> QVAcquireParkingWindow() {
    ThreadParking& parking = QVGetThreadState().Get<ThreadParking>();
    if (auto existing = parking.window.lock()) return existing;

    auto window = std::make_shared<Window>();
    CreatePopup(*window, "QVParking");
    parking.window = window;
    return window;
}

bool CQVChildDropDown::CreateIn(WindowRef parkingWindow) {
    return Create({.className = ListWindowClass(),
                   .title = "QVChildDropDown",
                   .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                   .parent = parkingWindow,
                   .id = kListWindowId});
}

LRESULT CQVChildDropDown::HandleMessage(const Message& message) {
    const ComPtr<Control> keepAlive = &owner_;
    switch (message.id) {
        case WM_PAINT: {
            PaintCanvas canvas(Handle());
            owner_.PaintList(canvas, ClientRect(), canvas.Invalid());
            return 0;
        }
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_RBUTTONDOWN:
        case WM_SETFOCUS: return 0;
        case WM_LBUTTONDOWN: CaptureMouse(); break;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            if (HasCapture()) {
                const ScopedValue releasing(releasing_, true);
                ReleaseMouse();
            }
            break;
        case WM_CAPTURECHANGED:
            if (releasing_ || reinterpret_cast<HWND>(message.lParam) == Handle()) return 0;
            return owner_.ListWindowProc({WM_CANCELMODE});
    }
    return owner_.ListWindowProc(message);
}

bool CQVDropDownFrame::CreateFrame() {
    return CreatePopup(*this, "QVDropDownFrame");
}

// The default handling of a press outside the client area would activate the frame.
LRESULT CQVDropDownFrame::HandleMessage(const Message& message) {
    if (message.id != WM_NCLBUTTONDOWN) return Window::HandleMessage(message);
    PassPressToList(UnpackPoint(message.lParam));
    return 0;
}

void CQVDropDownFrame::PassPressToList(POINT screenPoint) const {
    const WindowRef list = Child(kListWindowId);
    std::vector<WindowRef> candidates = list.Children();
    candidates.push_back(list);
    for (const WindowRef window : candidates) {
        if (window.Send(WM_NCHITTEST, 0, PackPoint(screenPoint)) != HTCLIENT) continue;
        window.Post(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(window.FromScreen(screenPoint)));
    }
}

RECT PlaceList(const RECT& owner, SIZE list, SIZE screen) {
    RECT place{0, owner.bottom, 0, owner.bottom + list.cy};
    if (place.bottom > screen.cy) {
        const bool moreRoomAbove = owner.top > screen.cy - owner.bottom;
        if (moreRoomAbove) place.top = std::max<int>(owner.top - list.cy, 0);
        place.bottom = moreRoomAbove ? owner.top : screen.cy;
    }

    place.left = std::max<int>(owner.left, 0);
    if (place.left + list.cx < owner.right) {
        place.left = owner.right - list.cx;
    } else if (place.left + list.cx > screen.cx) {
        place.left = screen.cx - list.cx;
    }
    place.right = place.left + list.cx;
    return place;
}

CQVDropDownHook& CQVDropDownHook::OfThread() {
    return QVGetThreadState().Get<CQVDropDownHook>();
}

void CQVDropDownHook::Install(const Window& owner, const RECT& list, const RECT& button) {
    if (owner_ && owner_ != &owner) owner_->Post(CB_SHOWDROPDOWN, FALSE);
    owner_ = &owner;
    list_ = list;
    button_ = button;
    if (!hook_.IsInstalled()) hook_.Install([this](const MouseEvent& event) { return HandleMouse(event); });
}

void CQVDropDownHook::Remove(const Window& owner) {
    if (owner_ != &owner) return;
    hook_.Remove();
    owner_ = nullptr;
}

// A press on the button is left to the button, which toggles the list.
MouseHook::Verdict CQVDropDownHook::HandleMouse(const MouseEvent& event) const {
    const UINT id = event.message;
    const bool isPress = id == WM_LBUTTONDOWN || id == WM_NCLBUTTONDOWN || id == WM_LBUTTONDBLCLK;
    if (!isPress || !owner_ || !owner_->Exists()) return MouseHook::Verdict::Pass;

    if (!Contains(list_, event.screenPoint) && !Contains(button_, event.screenPoint)) {
        owner_->Post(CB_SHOWDROPDOWN, FALSE);
    } else if (id == WM_NCLBUTTONDOWN) {
        // Sent from here, the press activates nothing.
        event.window.Send(id, event.hitTest, PackPoint(event.screenPoint));
        return MouseHook::Verdict::Swallow;
    }
    return MouseHook::Verdict::Pass;
}

}  // namespace lattix
