// A screen of 1024 x 768 pixels at 96 to the inch, with the classic colours and a wheel mouse.
#include "platform/desktop.h"

#include <array>
#include <map>
#include <mutex>
#include <utility>

#include "platform/accelerator_table.h"
#include "platform/headless/input.h"
#include "platform/headless/window_table.h"
#include "platform/text.h"
#include "platform/window_binding.h"

namespace lattix {
namespace {

constexpr SIZE kScreen{1024, 768};
constexpr SIZE kResolution{96, 96};
constexpr desktop::SystemVersion kVersion{6, 1};
constexpr int kScrollBarSize = 17;
constexpr int kIconSize = 32;
constexpr int kSlipDistance = 4;
constexpr int kWheelLines = 3;
constexpr DWORD kDoubleClickTime = 500;
// Windows keeps 0xC000 to 0xFFFF for messages registered by name.
constexpr UINT kFirstRegisteredMessage = 0xC000;
// A handler that posts a new message whenever it runs would otherwise keep DispatchWaiting busy
// for ever. Messages beyond this number stay in the queue.
constexpr int kMostMessagesInModalLoop = 300;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(10, 36, 106);
// By COLOR_ number.
constexpr std::array kSystemColors{kFace,
                                   RGB(58, 110, 165),
                                   kNavy,
                                   kGray,
                                   kFace,
                                   kWhite,
                                   kBlack,
                                   kBlack,
                                   kBlack,
                                   kWhite,
                                   kFace,
                                   kFace,
                                   kGray,
                                   kNavy,
                                   kWhite,
                                   kFace,
                                   kGray,
                                   kGray,
                                   kBlack,
                                   kFace,
                                   kWhite,
                                   RGB(64, 64, 64),
                                   kFace,
                                   kBlack,
                                   RGB(255, 255, 225)};

// The part of the desktop that changes at run time. The clipboard has no value until text is first
// put there, which is not the same as holding an empty text.
struct Shared {
    HCURSOR cursor = nullptr;
    std::optional<std::string> clipboard;
    headless::MessageBoxResponder responder;
    bool wheelMouse = true;
};

Shared& TheDesktop() {
    return headless::ThreadState<Shared>();
}

void DispatchWaiting() {
    for (int count = 0; count < kMostMessagesInModalLoop; ++count) {
        const auto message = desktop::TakeWaiting();
        if (!message) return;
        desktop::Dispatch(*message);
    }
}

}  // namespace

// With an empty responder, ShowMessageBox answers IDOK.
void headless::SetMessageBoxResponder(MessageBoxResponder responder) {
    TheDesktop().responder = std::move(responder);
}

// Changes just what Metric answers for SM_MOUSEWHEELPRESENT; WheelScrollLines gives its number
// either way.
void headless::SetWheelMouse(bool present) {
    TheDesktop().wheelMouse = present;
}

int desktop::Metric(int index) {
    switch (index) {
        case SM_CXSCREEN: return kScreen.cx;
        case SM_CYSCREEN: return kScreen.cy;
        case SM_CXVSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYHSCROLL:
        case SM_CXHTHUMB:
        case SM_CYVTHUMB: return kScrollBarSize;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return kIconSize;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
        case SM_CXDRAG:
        case SM_CYDRAG: return kSlipDistance;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_MOUSEWHEELPRESENT: return TheDesktop().wheelMouse ? 1 : 0;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        // An index not listed answers 0, as GetSystemMetrics does when it fails.
        default: return 0;
    }
}

SIZE desktop::ScreenSize() {
    return kScreen;
}

SIZE desktop::PixelsPerInch() {
    return kResolution;
}

desktop::SystemVersion desktop::Version() {
    return kVersion;
}

// Black stands in for a number out of range, so a caller that must tell the difference has to
// check first, as TranslateColor does.
COLORREF desktop::SystemColor(int index) {
    return index >= 0 && index < std::ssize(kSystemColors) ? kSystemColors[index] : kBlack;
}

// The top byte tells the kind. 0x80000005 is system colour 5, white, while 0x80000019 asks for
// number 25 of a table that ends at 24 and gets no value.
std::optional<COLORREF> desktop::TranslateColor(OLE_COLOR color) {
    enum Kind : BYTE { kPlain = 0, kPaletteIndex = 1, kPaletteColor = 2, kSystem = 0x80 };
    switch (HIBYTE(HIWORD(color))) {
        case kPlain:
        case kPaletteIndex:
        case kPaletteColor: return color;
        case kSystem:
            return LOWORD(color) < kSystemColors.size() ? std::optional(SystemColor(LOWORD(color))) : std::nullopt;
        default: return std::nullopt;
    }
}

// A cursor's handle is its number.
HCURSOR desktop::SystemCursor(LPCSTR id) {
    return reinterpret_cast<HCURSOR>(const_cast<char*>(id));
}

// Shares its numbering with SystemCursor, so equal numbers give equal handles.
HCURSOR desktop::ResourceCursor(int id) {
    return SystemCursor(MAKEINTRESOURCE(id));
}

HCURSOR desktop::CurrentCursor() {
    return TheDesktop().cursor;
}

HCURSOR desktop::ShowPointer(HCURSOR cursor) {
    return std::exchange(TheDesktop().cursor, cursor);
}

std::optional<int> desktop::WheelScrollLines() {
    return kWheelLines;
}

DWORD desktop::DoubleClickTime() {
    return kDoubleClickTime;
}

void desktop::Beep(UINT) {}

std::optional<std::string> desktop::ClipboardText() {
    return TheDesktop().clipboard;
}

bool desktop::SetClipboardText(WindowRef, std::string_view text) {
    TheDesktop().clipboard = text;
    return true;
}

// As a real box does, it takes the capture and the focus away and lets posted messages run.
int desktop::ShowMessageBox(WindowRef owner, const std::string& text, const std::string& caption, UINT style) {
    // A copy, so that a responder which installs another one does not destroy itself while it
    // runs.
    const auto responder = TheDesktop().responder;
    // The answer is settled before the box exists, so the responder still finds the owner enabled
    // and the capture in place.
    const int answer = responder ? responder(text, caption, style) : IDOK;
    const WindowRef topLevel = headless::TopLevelOf(owner.Handle());
    // An owner that was already disabled, say by an outer box, has to stay so afterwards.
    const bool wasEnabled = topLevel.IsEnabled();
    topLevel.Enable(false);
    // Tells a window in the middle of a mouse drag to give it up before the box takes over.
    WindowRef::Capturing().Send(WM_CANCELMODE);
    HWND box = headless::CreatePlainWindow(
        {.className = headless::kDialogClass, .title = caption, .style = WS_POPUP | WS_VISIBLE, .parent = topLevel});
    DispatchWaiting();
    // Comes before the box is destroyed, the usual Win32 order for modal windows, since a disabled
    // owner could not be activated in the box's place.
    if (wasEnabled) topLevel.Enable(true);
    WindowBinding::DestroySystemWindow(box);
    return answer;
}

UINT desktop::RegisterMessage(const std::string& name) {
    // One table serves all threads, hence the lock: the same name must give the same number on
    // each of them.
    static std::mutex mutex;
    static std::map<std::string, UINT> numbers;
    const std::lock_guard lock(mutex);
    // The size is read before the insertion, so the first name gets 0xC000 and the next new one
    // 0xC001. A known name, whatever its case, inserts nothing and keeps its number.
    return numbers.emplace(ToUpper(name), kFirstRegisteredMessage + numbers.size()).first->second;
}

// Both texts have to match, and an empty one is no wildcard. The first match in the list wins.
// Relies on each listed window having a record.
WindowRef desktop::FindTopLevelWindow(const std::string& className, const std::string& title) {
    for (HWND window : headless::Windows().topLevel) {
        const headless::RecordPtr record = headless::RecordOf(window);
        if (EqualsIgnoringCase(record->className, className) && EqualsIgnoringCase(record->text, title)) return window;
    }
    return nullptr;
}

AcceleratorTable::AcceleratorTable(std::vector<ACCEL> entries) : entries_(std::move(entries)) {
    // The address of the entries serves as the handle, so it holds good while the table lives and
    // entries_ is not resized. An empty table leaves handle_ at its initial value.
    if (!entries_.empty()) handle_ = reinterpret_cast<HACCEL>(entries_.data());
}

AcceleratorTable::~AcceleratorTable() = default;

}  // namespace lattix
