#include "platform/desktop.h"

#include "platform/accelerator_table.h"
#include "platform/library.h"
#include "platform/mouse_hook.h"
#include "platform/thread_timer.h"
#include "platform/win32/global_text.h"

namespace lattix {
namespace {

class ClipboardScope {
public:
    explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner)) {}
    ClipboardScope(const ClipboardScope&) = delete;
    ~ClipboardScope() {
        if (open_) CloseClipboard();
    }

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

std::optional<MSG> Peek(HWND window, UINT first, UINT last, UINT flags) {
    MSG message{};
    if (!PeekMessageA(&message, window, first, last, flags)) return std::nullopt;
    if (message.message != WM_QUIT) return message;
    // It passes every filter, but is meant for the host's loop.
    if (flags & PM_REMOVE) PostQuitMessage(static_cast<int>(message.wParam));
    return std::nullopt;
}

LRESULT CALLBACK OfferMouseEvent(int code, WPARAM message, LPARAM details) {
    if (code == HC_ACTION) {
        const auto& mouse = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(details);
        const MouseEvent event{static_cast<UINT>(message), mouse.pt, mouse.hwnd, mouse.wHitTestCode};
        if (MouseHook::Offer(event) == MouseHook::Verdict::Swallow) return 1;
    }
    return CallNextHookEx(nullptr, code, message, details);
}

void CALLBACK TickThreadTimer(HWND, UINT, UINT_PTR id, DWORD) {
    ThreadTimer::Tick(id);
}

}  // namespace

int desktop::Metric(int index) {
    return GetSystemMetrics(index);
}

SIZE desktop::ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

SIZE desktop::PixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const SIZE resolution{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return resolution;
}

desktop::SystemVersion desktop::Version() {
    const DWORD version = GetVersion();
    return {LOBYTE(version), HIBYTE(LOWORD(version))};
}

COLORREF desktop::SystemColor(int index) {
    return GetSysColor(index);
}

std::optional<COLORREF> desktop::TranslateColor(OLE_COLOR color) {
    COLORREF translated = 0;
    if (FAILED(OleTranslateColor(color, nullptr, &translated))) return std::nullopt;
    return translated;
}

bool desktop::IsKeyDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

bool desktop::IsKeyDownNow(int virtualKey) {
    return GetAsyncKeyState(virtualKey) < 0;
}

std::optional<desktop::KeyStroke> desktop::KeyForCharacter(char character) {
    const SHORT scan = VkKeyScanA(character);
    if (scan == -1) return std::nullopt;
    return KeyStroke{LOBYTE(scan), (HIBYTE(scan) & 1) != 0};
}

POINT desktop::CursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return point;
}

HCURSOR desktop::SystemCursor(LPCSTR id) {
    return LoadCursorA(nullptr, id);
}

HCURSOR desktop::ResourceCursor(int id) {
    return LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(id));
}

HCURSOR desktop::CurrentCursor() {
    return GetCursor();
}

HCURSOR desktop::ShowPointer(HCURSOR cursor) {
    return SetCursor(cursor);
}

std::optional<int> desktop::WheelScrollLines() {
    int lines = 0;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return std::nullopt;
    return lines;
}

DWORD desktop::TickCount() {
    return GetTickCount();
}

DWORD desktop::MessageTime() {
    return GetMessageTime();
}

DWORD desktop::DoubleClickTime() {
    return GetDoubleClickTime();
}

void desktop::Beep(UINT type) {
    MessageBeep(type);
}

std::optional<std::string> desktop::ClipboardText() {
    const ClipboardScope clipboard(nullptr);
    return clipboard.IsOpen() ? ReadGlobalText(GetClipboardData(CF_TEXT)) : std::nullopt;
}

bool desktop::SetClipboardText(WindowRef owner, std::string_view text) {
    const ClipboardScope clipboard(owner.Handle());
    GlobalBlock block = MakeGlobalText(text);
    if (!clipboard.IsOpen() || !block || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.get())) return false;
    static_cast<void>(block.release());
    return true;
}

int desktop::ShowMessageBox(WindowRef owner, const std::string& text, const std::string& caption, UINT style) {
    return MessageBoxA(owner.Exists() ? owner.Handle() : nullptr, text.c_str(), caption.c_str(), style);
}

UINT desktop::RegisterMessage(const std::string& name) {
    return RegisterWindowMessageA(name.c_str());
}

WindowRef desktop::FindTopLevelWindow(const std::string& className, const std::string& title) {
    return FindWindowA(className.c_str(), title.c_str());
}

std::optional<MSG> desktop::PeekWaiting(HWND window, UINT first, UINT last) {
    return Peek(window, first, last, PM_NOREMOVE);
}

std::optional<MSG> desktop::TakeWaiting(HWND window, UINT first, UINT last) {
    return Peek(window, first, last, PM_REMOVE);
}

void desktop::AwaitMessage(UINT milliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

void desktop::Translate(const MSG& message) {
    TranslateMessage(&message);
}

void desktop::Dispatch(const MSG& message) {
    DispatchMessageA(&message);
}

HHOOK MouseHook::HookThread() {
    return SetWindowsHookExA(WH_MOUSE, &OfferMouseEvent, nullptr, GetCurrentThreadId());
}

void MouseHook::UnhookThread(HHOOK hook) {
    UnhookWindowsHookEx(hook);
}

UINT_PTR ThreadTimer::StartSystemTimer(UINT milliseconds) {
    return SetTimer(nullptr, 0, milliseconds, &TickThreadTimer);
}

void ThreadTimer::StopSystemTimer(UINT_PTR id) {
    KillTimer(nullptr, id);
}

AcceleratorTable::AcceleratorTable(std::vector<ACCEL> entries) {
    if (!entries.empty()) handle_ = CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
    if (handle_) entries_ = std::move(entries);
}

AcceleratorTable::~AcceleratorTable() {
    if (handle_) DestroyAcceleratorTable(handle_);
}

}  // namespace lattix
