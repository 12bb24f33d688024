/*
 * Makes a top-level window of fixed size and fills it with static child windows, which serve as
 * labels or as hosts for ActiveX controls. A control enters its host through AtlAxAttachControl,
 * found in atl.dll at run time. Run then pumps messages until the window is destroyed.
 */
#include "form.h"

#include <stdexcept>

namespace sample {
namespace {

constexpr char kFormClass[] = "LattixSampleForm";
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The default handling of WM_CLOSE destroys the window, which leads here; the quit message
    // then ends the loop in Run.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

HRESULT AttachControl(IUnknown* control, HWND host) {
    using Attach = HRESULT(WINAPI*)(IUnknown * control, HWND host, IUnknown * *container);
    // Looked up once, on the first call. The library stays loaded, so the pointer remains valid
    // for later calls.
    static const auto attach = reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("atl.dll"), "AtlAxAttachControl"));
    if (!attach) throw std::runtime_error("This system has no atl.dll");

    // The host window keeps its own reference to the container.
    IUnknown* container = nullptr;
    const HRESULT result = reinterpret_cast<Attach>(attach)(control, host, &container);
    if (container) container->Release();
    return result;
}

}  // namespace

Form::Form(const std::string& title, int width, int height) {
    const WNDCLASSA formClass{.lpfnWndProc = FormProcedure,
                              .hInstance = GetModuleHandleA(nullptr),
                              .hCursor = LoadCursor(nullptr, IDC_ARROW),
                              .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                              .lpszClassName = kFormClass};
    // A second form registers the class again, which fails without harm because the class exists.
    // A real failure shows up when the window is made.
    RegisterClassA(&formClass);

    // Width and height are those of the client area. AdjustWindowRect grows the rectangle
    // outwards, so left and top turn negative and the outer size has to be taken as differences.
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, kFormStyle, FALSE);
    window_ =
        CreateWindowA(kFormClass, title.c_str(), kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, formClass.hInstance, nullptr);
    if (!window_) throw std::runtime_error("The form's window cannot be made");
}

void Form::AddLabel(const std::string& text, const Place& place) {
    const HWND label = AddChild(text, SS_CENTERIMAGE, place);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void Form::AddControl(const Value& control, const Place& place) {
    // A static window without SS_NOTIFY lets mouse hits fall through to its parent.
    // WS_CLIPCHILDREN keeps the host from painting over the control's window.
    Check(AttachControl(control.Object(), AddChild("", SS_NOTIFY | WS_CLIPCHILDREN, place)), "Activating a control");
}

void Form::Run() {
    ShowWindow(window_, SW_SHOWNORMAL);
    MSG message;
    // GetMessage returns 0 for the quit message and -1 for an error, and both end the loop. The
    // null window lets messages for the controls' windows through as well.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND Form::AddChild(const std::string& text, DWORD style, const Place& place) {
    return CreateWindowA("STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
                         place.height, window_, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace sample
