#include "platform/window.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/library.h"
#include "platform/scroll_bar.h"
#include "platform/window_binding.h"

namespace lattix {
namespace {

constexpr int kLongestClassName = 256;

// The library's classes. Plain data, because they are unregistered while its statics are being destroyed.
constexpr int kMostClasses = 32;
std::mutex classesMutex;
ATOM registeredClasses[kMostClasses];
int registeredClassCount = 0;

bool RegisterOnce(WNDCLASSA description, const std::string& name) {
    const std::lock_guard lock(classesMutex);
    description.hInstance = ModuleInstance();
    description.lpszClassName = name.c_str();
    if (registeredClassCount == kMostClasses) return false;
    const ATOM atom = RegisterClassA(&description);
    if (!atom) return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    registeredClasses[registeredClassCount++] = atom;
    return true;
}

LRESULT CALLBACK BoundProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* object = WindowBinding::Find(handle);
    if (!object) return DefWindowProcA(handle, message, wParam, lParam);
    return WindowBinding::Deliver(*object, {message, wParam, lParam});
}

struct Creation {
    Window* object = nullptr;
    HHOOK hook = nullptr;
    HWND handle = nullptr;
};

thread_local Creation* pendingCreation = nullptr;

// Only a hook meets a window of the system's classes before its first message.
LRESULT CALLBACK AttachNewWindow(int code, WPARAM wParam, LPARAM lParam) {
    Creation* creation = code == HCBT_CREATEWND ? std::exchange(pendingCreation, nullptr) : nullptr;
    if (creation) {
        creation->handle = reinterpret_cast<HWND>(wParam);
        const LONG_PTR previous =
            SetWindowLongPtrA(creation->handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoundProcedure));
        WindowBinding::Attach(*creation->object, creation->handle, reinterpret_cast<ClassProcedure>(previous));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct LateRepaint {
    HWND window;
    UINT delay;
    HMODULE library;
};

DWORD WINAPI RepaintLater(void* parameter) {
    const LateRepaint repaint = *std::unique_ptr<LateRepaint>(static_cast<LateRepaint*>(parameter));
    Sleep(repaint.delay);
    WindowRef(repaint.window).Invalidate(false);
    FreeLibraryAndExitThread(repaint.library, 0);
}

}  // namespace

WindowRef WindowRef::Focused() {
    return GetFocus();
}

WindowRef WindowRef::Capturing() {
    return GetCapture();
}

WindowRef WindowRef::Active() {
    return GetActiveWindow();
}

WindowRef WindowRef::At(POINT screenPoint) {
    return WindowFromPoint(screenPoint);
}

void WindowRef::ReleaseMouse() {
    ReleaseCapture();
}

bool WindowRef::Exists() const {
    return handle_ && IsWindow(handle_);
}

LRESULT WindowRef::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return handle_ ? SendMessageA(handle_, message, wParam, lParam) : 0;
}

bool WindowRef::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return handle_ && PostMessageA(handle_, message, wParam, lParam);
}

WindowRef WindowRef::Parent() const {
    return handle_ ? GetParent(handle_) : nullptr;
}

void WindowRef::SetParent(WindowRef parent) const {
    if (handle_) ::SetParent(handle_, parent.handle_);
}

WindowRef WindowRef::Child(int id) const {
    return handle_ ? GetDlgItem(handle_, id) : nullptr;
}

std::vector<WindowRef> WindowRef::Children() const {
    std::vector<WindowRef> children;
    if (!handle_) return children;
    for (HWND child = GetWindow(handle_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.emplace_back(child);
    }
    return children;
}

int WindowRef::Id() const {
    return handle_ ? GetDlgCtrlID(handle_) : 0;
}

bool WindowRef::IsAncestorOf(WindowRef other) const {
    return handle_ && other.handle_ && IsChild(handle_, other.handle_);
}

std::string WindowRef::ClassName() const {
    char name[kLongestClassName + 1] = {};
    if (handle_) GetClassNameA(handle_, name, sizeof name);
    return name;
}

DWORD WindowRef::Style() const {
    return handle_ ? GetWindowLongA(handle_, GWL_STYLE) : 0;
}

void WindowRef::SetStyle(DWORD style) const {
    if (handle_) SetWindowLongA(handle_, GWL_STYLE, static_cast<LONG>(style));
}

RECT WindowRef::ClientRect() const {
    RECT rect{};
    return handle_ && GetClientRect(handle_, &rect) ? rect : RECT{};
}

RECT WindowRef::ScreenRect() const {
    RECT rect{};
    return handle_ && GetWindowRect(handle_, &rect) ? rect : RECT{};
}

POINT WindowRef::ToScreen(POINT point) const {
    if (handle_) ClientToScreen(handle_, &point);
    return point;
}

void WindowRef::Move(const RECT& rect, bool repaint) const {
    if (handle_) MoveWindow(handle_, rect.left, rect.top, Width(rect), Height(rect), repaint);
}

void WindowRef::SetPosition(HWND insertAfter, const RECT& rect, UINT flags) const {
    if (handle_) SetWindowPos(handle_, insertAfter, rect.left, rect.top, Width(rect), Height(rect), flags);
}

void WindowRef::Show(int command) const {
    if (handle_) ShowWindow(handle_, command);
}

bool WindowRef::IsVisible() const {
    return handle_ && IsWindowVisible(handle_);
}

void WindowRef::Enable(bool enable) const {
    if (handle_) EnableWindow(handle_, enable);
}

bool WindowRef::IsEnabled() const {
    return Exists() && IsWindowEnabled(handle_);
}

void WindowRef::Invalidate(bool erase) const {
    if (handle_) InvalidateRect(handle_, nullptr, erase);
}

void WindowRef::Invalidate(const RECT& rect, bool erase) const {
    if (handle_) InvalidateRect(handle_, &rect, erase);
}

void WindowRef::InvalidateLater(UINT milliseconds) const {
    if (!handle_) return;
    auto repaint = std::make_unique<LateRepaint>(LateRepaint{handle_, milliseconds, nullptr});
    const auto* address = reinterpret_cast<LPCSTR>(ModuleInstance());
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &repaint->library)) return;
    if (HANDLE thread = CreateThread(nullptr, 0, &RepaintLater, repaint.get(), 0, nullptr)) {
        static_cast<void>(repaint.release());
        CloseHandle(thread);
    } else {
        FreeLibrary(repaint->library);
    }
}

void WindowRef::Validate(const RECT& rect) const {
    if (handle_) ValidateRect(handle_, &rect);
}

void WindowRef::Update() const {
    if (handle_) UpdateWindow(handle_);
}

void WindowRef::Scroll(int dx, int dy, const RECT& area, const RECT& clip) const {
    if (handle_) ScrollWindow(handle_, dx, dy, &area, &clip);
}

void WindowRef::Activate() const {
    if (Exists()) SetActiveWindow(handle_);
}

void WindowRef::TakeFocus() const {
    if (Exists()) SetFocus(handle_);
}

void WindowRef::CaptureMouse() const {
    if (Exists()) SetCapture(handle_);
}

void WindowRef::StartTimer(UINT id, UINT milliseconds) const {
    if (handle_) SetTimer(handle_, id, milliseconds, nullptr);
}

void WindowRef::StopTimer(UINT id) const {
    if (handle_) KillTimer(handle_, id);
}

void ScrollBar::SetThumb(int position, bool redraw) const {
    const auto thumb = [this]() -> std::optional<std::pair<int, int>> {
        SCROLLBARINFO info{.cbSize = sizeof info};
        if (!GetScrollBarInfo(handle_, OBJID_CLIENT, &info)) return std::nullopt;
        return std::pair{info.xyThumbTop, info.xyThumbBottom};
    };
    const auto before = redraw ? thumb() : std::nullopt;
    const LRESULT previous = Send(SBM_SETPOS, position, false);
    if (!redraw || (before && thumb() == before)) return;
    // Back and forth, so that the bar draws itself as it would have for the one step.
    Send(SBM_SETPOS, previous, false);
    Send(SBM_SETPOS, position, true);
}

void ScrollBar::EnableArrows(UINT flags) const {
    if (handle_) EnableScrollBar(handle_, SB_CTL, flags);
}

bool Window::RegisterWindowClass(const std::string& name, UINT style, HCURSOR cursor) {
    return RegisterOnce({.style = style, .lpfnWndProc = &DefWindowProcA, .hCursor = cursor}, name);
}

bool Window::RegisterClassCopy(const std::string& name, const std::string& systemClass) {
    WNDCLASSA description{};
    if (!GetClassInfoA(nullptr, systemClass.c_str(), &description)) return false;
    description.style &= ~CS_GLOBALCLASS;
    return RegisterOnce(description, name);
}

void Window::UnregisterWindowClasses() {
    const std::lock_guard lock(classesMutex);
    while (registeredClassCount > 0) {
        UnregisterClassA(MAKEINTRESOURCEA(registeredClasses[--registeredClassCount]), ModuleInstance());
    }
}

bool WindowBinding::CreateSystemWindow(Window& object, const WindowOptions& options) {
    Creation creation{&object, SetWindowsHookExA(WH_CBT, &AttachNewWindow, nullptr, GetCurrentThreadId())};
    if (!creation.hook) return false;
    Creation* outer = std::exchange(pendingCreation, &creation);
    const RECT& rect = options.rect;
    const INT_PTR id = (options.style & WS_CHILD) ? options.id : 0;
    HWND handle = CreateWindowExA(options.extendedStyle, options.className.c_str(), options.title.c_str(),
                                  options.style, rect.left, rect.top, Width(rect), Height(rect),
                                  options.parent.Handle(), reinterpret_cast<HMENU>(id), ModuleInstance(), nullptr);
    pendingCreation = outer;
    UnhookWindowsHookEx(creation.hook);
    // A creation that another hook refuses ends without WM_NCDESTROY.
    if (Window* stranded = handle ? nullptr : Find(creation.handle)) Discard(*stranded);
    return handle != nullptr;
}

void WindowBinding::DestroySystemWindow(HWND handle) {
    DestroyWindow(handle);
}

void WindowBinding::RestoreClassProcedure(HWND handle, ClassProcedure classProcedure) {
    SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProcedure));
}

LRESULT WindowBinding::CallClassProcedure(HWND handle, ClassProcedure classProcedure, const Message& message) {
    return CallWindowProcA(classProcedure, handle, message.id, message.wParam, message.lParam);
}

}  // namespace lattix
