/*
 * Runs programs as functions from a table and lets windows carry named numbers by which they can
 * be found. Marks are set on the top-level window, whichever of its children is given. Waiting for
 * messages moves the clock once and then dispatches until nothing is waiting.
 */
#include "platform/programs.h"

#include "platform/desktop.h"
#include "platform/headless/program_table.h"

namespace lattix {
namespace {

thread_local std::map<std::pair<HWND, std::string>, UINT> marks;

}  // namespace

std::map<std::string, std::function<void(const std::string&)>>& headless::Programs() {
    static std::map<std::string, std::function<void(const std::string&)>> programs;
    return programs;
}

DWORD desktop::StartProgram(const std::string& commandLine) {
    for (const auto& [path, run] : headless::Programs()) {
        // The blank after the path is required: a path alone is not found, and the program gets
        // what follows the blank.
        if (!commandLine.starts_with(path + " ")) continue;
        run(commandLine.substr(path.size() + 1));
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

void desktop::SetWindowMark(WindowRef window, const char* name, UINT value) {
    while (window.Style() & WS_CHILD) window = window.Parent();
    if (window.Exists()) marks[{window.Handle(), name}] = value;
}

bool desktop::TakeWindowMark(WindowRef window, const char* name) {
    // The mark is erased first, so it goes even if the window no longer exists. There is no
    // climbing to the parent here, unlike when setting.
    return marks.erase({window.Handle(), name}) && window.Exists();
}

WindowRef desktop::FindMarkedWindow(const char* name, UINT value) {
    for (const auto& [mark, number] : marks) {
        if (mark.second == name && number == value && WindowRef(mark.first).Exists()) return mark.first;
    }
    return {};
}

// One thread has all the windows, so no other program is ever in front.
bool desktop::IsInForegroundThread(WindowRef window) {
    return window.Exists();
}

void desktop::BringToForeground(WindowRef window) {
    window.Activate();
}

bool desktop::DispatchMessagesFor(UINT milliseconds) {
    AwaitMessage(milliseconds);
    while (const std::optional<MSG> message = TakeWaiting()) Dispatch(*message);
    return true;
}

}  // namespace lattix
