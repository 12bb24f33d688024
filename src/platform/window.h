// Windows: operations on any window by its handle, and the base of the windows whose messages we handle.
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/geometry.h"

namespace lattix {

struct Message {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Any window, not owned. On a null or destroyed one every operation does nothing and answers zero, so a null handle
// never means "all windows" or "the screen" as it does to the system.
class WindowRef {
public:
    WindowRef(HWND handle = nullptr) : handle_(handle) {}

    static WindowRef Focused();
    static WindowRef Capturing();
    static WindowRef Active();
    static WindowRef At(POINT screenPoint);
    static void ReleaseMouse();

    HWND Handle() const { return handle_; }
    bool Exists() const;
    bool operator==(const WindowRef& other) const { return handle_ == other.handle_; }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT Send(const Message& message) const { return Send(message.id, message.wParam, message.lParam); }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    WindowRef Parent() const;
    void SetParent(WindowRef parent) const;
    WindowRef Child(int id) const;
    // Topmost first.
    std::vector<WindowRef> Children() const;
    int Id() const;
    bool IsAncestorOf(WindowRef other) const;
    std::string ClassName() const;
    DWORD Style() const;
    void SetStyle(DWORD style) const;

    RECT ClientRect() const;
    RECT ScreenRect() const;
    POINT ToScreen(POINT point) const;
    RECT ToScreen(const RECT& rect) const;
    POINT FromScreen(POINT point) const;
    RECT FromScreen(const RECT& rect) const;
    void Move(const RECT& rect, bool repaint = true) const;
    // `flags` holds SWP_ flags.
    void SetPosition(HWND insertAfter, const RECT& rect, UINT flags) const;

    void Show(int command = SW_SHOW) const;
    void Hide() const { Show(SW_HIDE); }
    bool IsVisible() const;
    void Enable(bool enable) const;
    bool IsEnabled() const;

    void Invalidate(bool erase = true) const;
    void Invalidate(const RECT& rect, bool erase = true) const;
    // From another thread, after a pause; the library stays loaded until then.
    void InvalidateLater(UINT milliseconds) const;
    void Validate(const RECT& rect) const;
    void Update() const;
    void Scroll(int dx, int dy, const RECT& area, const RECT& clip) const;

    void Activate() const;
    void TakeFocus() const;
    bool HasFocus() const;
    void CaptureMouse() const;
    bool HasCapture() const;

    void StartTimer(UINT id, UINT milliseconds) const;
    void StopTimer(UINT id) const;

    std::string Text() const;
    void SetText(std::string_view text) const;
    void SetFont(HFONT font, bool redraw = true) const;

protected:
    HWND handle_;
};

struct WindowOptions {
    std::string className;
    std::string title{};
    DWORD style = 0;
    DWORD extendedStyle = 0;
    RECT rect{};
    WindowRef parent{};
    int id = 0;
};

using ClassProcedure = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// A window of our own. The object may outlive its window and create another; it destroys the window when it goes.
// A handler may destroy the window or the object: nothing here touches either after `HandleMessage` returns, and no
// exception gets past it.
class Window : public WindowRef {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Registers a class without icon or brush, once for the life of the library. `style` holds CS_ flags.
    static bool RegisterWindowClass(const std::string& name, UINT style, HCURSOR cursor = nullptr);
    // Registers a copy of one of the system's classes. False when there is no such class.
    static bool RegisterClassCopy(const std::string& name, const std::string& systemClass);
    // Due when the library is unloaded: the system would keep its classes.
    static void UnregisterWindowClasses();
    // The object behind a window of this library on this thread, or null.
    static Window* FromHandle(HWND handle);

    // The class may be one of the system's: we then see its messages first. A window that the object still has is
    // destroyed without its hearing of it.
    bool Create(const WindowOptions& options);
    void Destroy();
    // Processing by this window's class alone, whichever message is being handled.
    LRESULT SendToClass(const Message& message) const;

    // The message that the innermost `HandleMessage` of this thread is handling, and its processing by the window's
    // class. Safe after the object has gone.
    static Message CurrentMessage();
    static LRESULT Default();
    static LRESULT Default(const Message& message);

protected:
    // WM_NCDESTROY arrives when the object has already let go of the handle.
    virtual LRESULT HandleMessage(const Message& message);

private:
    friend class WindowBinding;

    ClassProcedure classProcedure_ = nullptr;
    std::thread::id thread_;
    bool destroying_ = false;
    Window* next_ = nullptr;
};

}  // namespace lattix
