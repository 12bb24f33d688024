// The windows of this thread, with its focus, activation and capture.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace lattix {
class DropSite;
}

namespace lattix::headless {

// What the system knows of a window. Whoever sends a message holds the record, which outlives the window.
class WindowRecord {
public:
    virtual ~WindowRecord() = default;

    // Processing by the window's class.
    virtual LRESULT Process(const Message& message);

    WindowRef Ref() const { return handle; }
    int BorderWidth() const;
    // Sends WM_COMMAND to the parent.
    void Notify(int code) const;

    HWND handle = nullptr;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // topmost first
    std::string className;
    UINT classStyle = 0;
    HCURSOR classCursor = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    int id = 0;
    RECT rect{};  // in the parent's client coordinates
    RECT invalid{};
    bool destroying = false;
    std::string text;
    HFONT font = nullptr;
    std::shared_ptr<DropSite> dropSite;
};

using RecordPtr = std::shared_ptr<WindowRecord>;

struct WindowTable {
    std::map<HWND, RecordPtr> records;
    std::vector<HWND> topLevel;  // topmost first
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

// This thread's instance of some state. It is never destroyed, because other objects of the thread may be destroyed
// after it and still have windows.
void KeepReachable(void* state);
template <class State>
State& ThreadState() {
    thread_local State* state = nullptr;
    if (!state) KeepReachable(state = new State());
    return *state;
}

inline WindowTable& Windows() {
    return ThreadState<WindowTable>();
}

// Null for a window that does not exist.
RecordPtr RecordOf(HWND window);
// The top-level windows for none.
std::vector<HWND>& ChildrenOf(HWND parent);
HWND TopLevelOf(HWND window);
// A window without an object behind it; null when the class is unknown or the window refuses to be created.
HWND CreatePlainWindow(const WindowOptions& options);

// Takes null, too.
void MoveFocus(HWND window);
// For a window that is hidden or destroyed.
void PassOnFocusAndActivation(HWND window);
// The first of these windows and their descendants that is due a WM_PAINT.
HWND FirstToPaint(const std::vector<HWND>& windows);

RecordPtr MakeEditWindow();
RecordPtr MakeComboWindow();
RecordPtr MakeComboListWindow();
RecordPtr MakeScrollBarWindow();

constexpr int kComboEntryHeight = 16;
constexpr char kDialogClass[] = "#32770";

}  // namespace lattix::headless
