// Window classes, the life of a window, and what a window does with a message that nobody else wants.
#include "platform/headless/window_table.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/combo_box.h"
#include "platform/desktop.h"
#include "platform/headless/update_area.h"
#include "platform/text.h"
#include "platform/window_binding.h"

namespace lattix {
namespace headless {
namespace {

RecordPtr MakePlainWindow() {
    return std::make_shared<WindowRecord>();
}

struct WindowClass {
    std::string name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    RecordPtr (*make)() = &MakePlainWindow;
};

std::vector<WindowClass> SystemClasses() {
    return {{"Edit", CS_DBLCLKS, desktop::SystemCursor(IDC_IBEAM), &MakeEditWindow},
            {"ComboBox", CS_DBLCLKS, desktop::SystemCursor(IDC_ARROW), &MakeComboWindow},
            {ComboBox::kListClass, CS_DBLCLKS, desktop::SystemCursor(IDC_ARROW), &MakeComboListWindow},
            {"ScrollBar", CS_DBLCLKS, desktop::SystemCursor(IDC_ARROW), &MakeScrollBarWindow},
            {"Static"},
            {kDialogClass}};
}

std::mutex classesMutex;

// Never destroyed: classes are unregistered while statics are.
std::vector<WindowClass>& Classes() {
    static auto* classes = new std::vector(SystemClasses());
    return *classes;
}

std::optional<WindowClass> FindClass(const std::string& name) {
    const std::lock_guard lock(classesMutex);
    for (const WindowClass& candidate : Classes()) {
        if (EqualsIgnoringCase(candidate.name, name)) return candidate;
    }
    return std::nullopt;
}

void AddClass(const WindowClass& windowClass) {
    if (FindClass(windowClass.name)) return;
    const std::lock_guard lock(classesMutex);
    Classes().push_back(windowClass);
}

HWND NewHandle() {
    static std::atomic<uintptr_t> next = 0x10000;
    return reinterpret_cast<HWND>(next += 2);
}

LRESULT ProcessByClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const RecordPtr record = RecordOf(window);
    return record ? record->Process({message, wParam, lParam}) : 0;
}

RecordPtr AddRecord(const WindowOptions& options) {
    const auto windowClass = FindClass(options.className);
    const bool isChild = options.style & WS_CHILD;
    if (!windowClass || ((isChild || options.parent.Handle()) && !options.parent.Exists())) return nullptr;

    RecordPtr record = windowClass->make();
    record->handle = NewHandle();
    record->parent = isChild ? options.parent.Handle() : nullptr;
    record->owner = isChild ? nullptr : TopLevelOf(options.parent.Handle());
    record->className = windowClass->name;
    record->classStyle = windowClass->style;
    record->classCursor = windowClass->cursor;
    record->style = options.style & ~WS_VISIBLE;
    record->extendedStyle = options.extendedStyle;
    record->id = isChild ? options.id : 0;
    record->rect = options.rect;
    record->rect.right = std::max(options.rect.left, options.rect.right);
    record->rect.bottom = std::max(options.rect.top, options.rect.bottom);
    record->text = options.title;

    Windows().records[record->handle] = record;
    auto& siblings = ChildrenOf(record->parent);
    siblings.insert(isChild ? siblings.end() : siblings.begin(), record->handle);
    return record;
}

void AnnounceDestruction(HWND window) {
    const RecordPtr record = RecordOf(window);
    if (!record) return;
    record->destroying = true;
    record->Ref().Send(WM_DESTROY);
    for (const WindowRef child : record->Ref().Children()) {
        const RecordPtr childRecord = RecordOf(child.Handle());
        if (childRecord && !childRecord->destroying) AnnounceDestruction(child.Handle());
    }
}

void RemoveRecord(HWND window) {
    const RecordPtr record = RecordOf(window);
    if (!record) return;
    record->destroying = true;
    while (!record->children.empty()) RemoveRecord(record->children.front());
    record->Ref().Send(WM_NCDESTROY);

    WindowTable& table = Windows();
    if (!table.records.erase(window)) return;
    if (!record->parent || RecordOf(record->parent)) std::erase(ChildrenOf(record->parent), window);
    for (HWND* role : {&table.focus, &table.active, &table.capture}) {
        if (*role == window) *role = nullptr;
    }
}

bool AnnounceCreation(const RecordPtr& record, bool show) {
    const WindowRef window = record->Ref();
    if (!window.Send(WM_NCCREATE) || window.Send(WM_CREATE) == -1) {
        RemoveRecord(record->handle);
        return false;
    }
    const RECT client = window.ClientRect();
    window.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    window.Send(WM_MOVE, 0, PackPoint({record->rect.left, record->rect.top}));
    if (show) window.Show();
    return window.Exists();
}

LRESULT CopyText(const std::string& text, WPARAM capacity, LPARAM buffer) {
    if (capacity == 0) return 0;
    auto* characters = reinterpret_cast<char*>(buffer);
    const size_t length = text.copy(characters, capacity - 1);
    characters[length] = '\0';
    return static_cast<LRESULT>(length);
}

void AnnounceNewPosition(const WindowRecord& record, const WINDOWPOS& position) {
    const WindowRef window = record.Ref();
    if (!(position.flags & SWP_NOMOVE)) window.Send(WM_MOVE, 0, PackPoint({record.rect.left, record.rect.top}));
    const RECT client = window.ClientRect();
    if (!(position.flags & SWP_NOSIZE)) window.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

LRESULT HitTest(WindowRef window, POINT screenPoint) {
    if (Contains(window.ClientRect(), window.FromScreen(screenPoint))) return HTCLIENT;
    return Contains(window.ScreenRect(), screenPoint) ? HTBORDER : HTNOWHERE;
}

LRESULT ShowClassCursor(const Message& message) {
    const RecordPtr under = RecordOf(reinterpret_cast<HWND>(message.wParam));
    HCURSOR cursor =
        under && LOWORD(message.lParam) == HTCLIENT ? under->classCursor : desktop::SystemCursor(IDC_ARROW);
    if (cursor) desktop::ShowPointer(cursor);
    return FALSE;
}

}  // namespace

void KeepReachable(void* state) {
    static std::mutex mutex;
    static auto* states = new std::vector<void*>();
    const std::lock_guard lock(mutex);
    states->push_back(state);
}

RecordPtr RecordOf(HWND window) {
    const auto found = Windows().records.find(window);
    return found == Windows().records.end() ? nullptr : found->second;
}

std::vector<HWND>& ChildrenOf(HWND parent) {
    return parent ? RecordOf(parent)->children : Windows().topLevel;
}

HWND TopLevelOf(HWND window) {
    const RecordPtr record = RecordOf(window);
    if (!record) return nullptr;
    return record->parent ? TopLevelOf(record->parent) : window;
}

HWND CreatePlainWindow(const WindowOptions& options) {
    const RecordPtr record = AddRecord(options);
    return record && AnnounceCreation(record, options.style & WS_VISIBLE) ? record->handle : nullptr;
}

int WindowRecord::BorderWidth() const {
    return ((style & WS_BORDER) ? desktop::Metric(SM_CXBORDER) : 0) +
           ((extendedStyle & WS_EX_CLIENTEDGE) ? desktop::Metric(SM_CXEDGE) : 0);
}

void WindowRecord::Notify(int code) const {
    Ref().Parent().Send(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(handle));
}

LRESULT WindowRecord::Process(const Message& message) {
    switch (message.id) {
        case WM_NCCREATE: return TRUE;
        case WM_CLOSE: WindowBinding::DestroySystemWindow(handle); return 0;
        case WM_SETTEXT: text = message.lParam ? reinterpret_cast<const char*>(message.lParam) : ""; return TRUE;
        case WM_GETTEXT: return CopyText(text, message.wParam, message.lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text.size());
        case WM_SETFONT: font = reinterpret_cast<HFONT>(message.wParam); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
        case WM_SETREDRAW: style = message.wParam ? style | WS_VISIBLE : style & ~WS_VISIBLE; return 0;
        case WM_PAINT: TakeUpdateRect(handle); return 0;
        case WM_WINDOWPOSCHANGED: AnnounceNewPosition(*this, *reinterpret_cast<WINDOWPOS*>(message.lParam)); return 0;
        case WM_NCHITTEST: return HitTest(Ref(), UnpackPoint(message.lParam));
        case WM_SETCURSOR: return WindowRef(parent).Send(message) ? TRUE : ShowClassCursor(message);
        case WM_MOUSEWHEEL: return WindowRef(parent).Send(message);
        case WM_MOUSEACTIVATE: {
            const LRESULT answer = WindowRef(parent).Send(message);
            return answer ? answer : MA_ACTIVATE;
        }
        case WM_ACTIVATE:
            if (LOWORD(message.wParam) != WA_INACTIVE) Ref().TakeFocus();
            return 0;
        case WM_CANCELMODE:
            if (Ref().HasCapture()) WindowRef::ReleaseMouse();
            return 0;
        default: return 0;
    }
}

}  // namespace headless

bool Window::RegisterWindowClass(const std::string& name, UINT style, HCURSOR cursor) {
    headless::AddClass({name, style, cursor});
    return true;
}

bool Window::RegisterClassCopy(const std::string& name, const std::string& systemClass) {
    auto copy = headless::FindClass(systemClass);
    if (!copy) return false;
    copy->name = name;
    headless::AddClass(*copy);
    return true;
}

void Window::UnregisterWindowClasses() {
    const std::lock_guard lock(headless::classesMutex);
    headless::Classes() = headless::SystemClasses();
}

bool WindowBinding::CreateSystemWindow(Window& object, const WindowOptions& options) {
    const headless::RecordPtr record = headless::AddRecord(options);
    if (!record) return false;
    Attach(object, record->handle, &headless::ProcessByClass);
    return headless::AnnounceCreation(record, options.style & WS_VISIBLE);
}

void WindowBinding::DestroySystemWindow(HWND handle) {
    const headless::RecordPtr record = headless::RecordOf(handle);
    if (!record || std::exchange(record->destroying, true)) return;
    record->Ref().Hide();
    headless::PassOnFocusAndActivation(handle);
    for (HWND other : std::vector(headless::Windows().topLevel)) {
        const headless::RecordPtr owned = headless::RecordOf(other);
        if (owned && owned->owner == handle) DestroySystemWindow(other);
    }
    headless::AnnounceDestruction(handle);
    headless::RemoveRecord(handle);
}

void WindowBinding::RestoreClassProcedure(HWND, ClassProcedure) {}

LRESULT WindowBinding::CallClassProcedure(HWND handle, ClassProcedure classProcedure, const Message& message) {
    return classProcedure(handle, message.id, message.wParam, message.lParam);
}

}  // namespace lattix
