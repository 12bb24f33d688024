#include "platform/programs.h"

#include "platform/desktop.h"

namespace lattix::desktop {
namespace {

constexpr UINT kFirstSuccess = 32;

struct MarkSearch {
    const char* name;
    HANDLE value;
    HWND found = nullptr;
};

BOOL CALLBACK NoteIfMarked(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<MarkSearch*>(context);
    if (GetPropA(window, search.name) == search.value) search.found = window;
    return !search.found;
}

}  // namespace

// The system's 0 means that it is out of resources, and has no number among its errors.
DWORD StartProgram(const std::string& commandLine) {
    const UINT result = WinExec(commandLine.c_str(), SW_SHOW);
    if (result >= kFirstSuccess) return ERROR_SUCCESS;
    return result == 0 ? ERROR_NOT_ENOUGH_MEMORY : result;
}

void SetWindowMark(WindowRef window, const char* name, UINT value) {
    if (window.Exists()) SetPropA(GetAncestor(window.Handle(), GA_ROOT), name, UIntToPtr(value));
}

bool TakeWindowMark(WindowRef window, const char* name) {
    return RemovePropA(window.Handle(), name) != nullptr;
}

WindowRef FindMarkedWindow(const char* name, UINT value) {
    MarkSearch search{name, UIntToPtr(value)};
    if (value != 0) EnumWindows(&NoteIfMarked, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsInForegroundThread(WindowRef window) {
    return window.Exists() && GetWindowThreadProcessId(window.Handle(), nullptr) ==
                                  GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
}

void BringToForeground(WindowRef window) {
    if (window.Exists()) SetForegroundWindow(window.Handle());
}

bool DispatchMessagesFor(UINT milliseconds) {
    const DWORD start = TickCount();
    for (DWORD passed = 0; passed < milliseconds; passed = TickCount() - start) {
        const std::optional<MSG> message = TakeWaiting();
        if (!message) {
            AwaitMessage(milliseconds - passed);
        } else if (message->message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message->wParam));
            return false;
        } else {
            Translate(*message);
            Dispatch(*message);
        }
    }
    return true;
}

}  // namespace lattix::desktop
