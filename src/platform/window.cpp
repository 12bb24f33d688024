#include "platform/window.h"

#include <utility>

#include "platform/window_binding.h"

namespace lattix {
namespace {

// All that default processing needs, kept on the stack because the handler may destroy its object.
struct Delivery {
    HWND handle = nullptr;
    ClassProcedure classProcedure = nullptr;
    Message message;
};

thread_local const Delivery* currentDelivery = nullptr;

}  // namespace

bool WindowRef::HasFocus() const {
    return handle_ && Focused() == *this;
}

bool WindowRef::HasCapture() const {
    return handle_ && Capturing() == *this;
}

RECT WindowRef::ToScreen(const RECT& rect) const {
    const POINT origin = ToScreen(POINT{});
    return Offset(rect, origin.x, origin.y);
}

POINT WindowRef::FromScreen(POINT point) const {
    const POINT origin = ToScreen(POINT{});
    return {point.x - origin.x, point.y - origin.y};
}

RECT WindowRef::FromScreen(const RECT& rect) const {
    const POINT origin = ToScreen(POINT{});
    return Offset(rect, -origin.x, -origin.y);
}

void WindowRef::SetText(std::string_view text) const {
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::string(text).c_str()));
}

std::string WindowRef::Text() const {
    const WindowRef window = *this;
    std::string text(window.Send(WM_GETTEXTLENGTH), '\0');
    text.resize(window.Send(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data())));
    return text;
}

void WindowRef::SetFont(HFONT font, bool redraw) const {
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

Window::~Window() {
    WindowBinding::Discard(*this);
}

Window* Window::FromHandle(HWND handle) {
    return WindowBinding::Find(handle);
}

bool Window::Create(const WindowOptions& options) {
    WindowBinding::Discard(*this);
    return WindowBinding::CreateSystemWindow(*this, options);
}

void Window::Destroy() {
    if (handle_ && !std::exchange(destroying_, true)) WindowBinding::DestroySystemWindow(handle_);
}

LRESULT Window::SendToClass(const Message& message) const {
    return handle_ ? WindowBinding::CallClassProcedure(handle_, classProcedure_, message) : 0;
}

Message Window::CurrentMessage() {
    return currentDelivery ? currentDelivery->message : Message{};
}

LRESULT Window::Default() {
    return Default(CurrentMessage());
}

LRESULT Window::Default(const Message& message) {
    if (!currentDelivery || !WindowRef(currentDelivery->handle).Exists()) return 0;
    return WindowBinding::CallClassProcedure(currentDelivery->handle, currentDelivery->classProcedure, message);
}

LRESULT Window::HandleMessage(const Message& message) {
    return Default(message);
}

void WindowBinding::Attach(Window& object, HWND handle, ClassProcedure classProcedure) {
    object.handle_ = handle;
    object.classProcedure_ = classProcedure;
    object.thread_ = std::this_thread::get_id();
    object.destroying_ = false;
    attached_.Add(object);
}

void WindowBinding::Detach(Window& object) {
    attached_.Remove(object);
    RestoreClassProcedure(std::exchange(object.handle_, nullptr), object.classProcedure_);
}

void WindowBinding::Discard(Window& object) {
    // Destroying a window can run code that gives the object another.
    while (HWND handle = object.handle_) {
        Detach(object);
        if (!object.destroying_) DestroySystemWindow(handle);
    }
}

Window* WindowBinding::Find(HWND handle) {
    const auto thread = std::this_thread::get_id();
    return attached_.Find([&](const Window& object) { return object.handle_ == handle && object.thread_ == thread; });
}

LRESULT WindowBinding::Deliver(Window& object, const Message& message) {
    const Delivery delivery{object.handle_, object.classProcedure_, message};
    if (message.id == WM_DESTROY) object.destroying_ = true;
    if (message.id == WM_NCDESTROY) Detach(object);

    const Delivery* outer = std::exchange(currentDelivery, &delivery);
    LRESULT result = 0;
    try {
        result = object.HandleMessage(message);
    } catch (...) {
        // A window left invalid would be asked to paint for ever.
        if (message.id == WM_PAINT) Window::Default();
        if (message.id == WM_CREATE) result = -1;
    }
    currentDelivery = outer;
    return result;
}

}  // namespace lattix
