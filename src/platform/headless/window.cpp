/*
 * Carries out window operations on records found by handle, and sends the messages that go with
 * them. Moving, sizing, stacking and showing all go through SetPosition, while activation, focus
 * and capture are handed over by functions of their own. Nothing is drawn: changes gather as an
 * invalid area in each record, from which paint messages are made. Sending a message runs window
 * code that may destroy windows or change the state, so handles and state are looked at again
 * afterwards.
 */
#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "platform/headless/update_area.h"
#include "platform/headless/window_table.h"
#include "platform/window_binding.h"

namespace lattix {

using headless::ChildrenOf;
using headless::RecordOf;
using headless::RecordPtr;
using headless::TopLevelOf;
using headless::Windows;

namespace {

// Candidates are ordered from front to back, and the first visible one around the point decides. A
// disabled child is passed over in favour of what lies behind it, but a disabled top-level window
// is returned itself, without a look at its children.
HWND WindowAt(const std::vector<HWND>& candidates, POINT screenPoint) {
    for (const WindowRef window : candidates) {
        if (!(window.Style() & WS_VISIBLE) || !Contains(window.ScreenRect(), screenPoint)) continue;
        if (!window.IsEnabled() && (window.Style() & WS_CHILD)) continue;
        const bool reachesChildren =
            window.IsEnabled() && Contains(window.ClientRect(), window.FromScreen(screenPoint));
        HWND child = reachesChildren ? WindowAt(ChildrenOf(window.Handle()), screenPoint) : nullptr;
        return child ? child : window.Handle();
    }
    return nullptr;
}

// Puts the window right behind insertAfter: with A, B, C, moving C behind A gives A, C, B. A value
// that is no sibling, such as HWND_TOP, puts it in front.
void Restack(headless::WindowRecord& record, HWND insertAfter) {
    if (insertAfter == HWND_TOPMOST) record.extendedStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) record.extendedStyle &= ~WS_EX_TOPMOST;
    auto& siblings = ChildrenOf(record.parent);
    // Removed before the search, because inserting and erasing would make the place found invalid.
    std::erase(siblings, record.handle);
    const auto after = std::ranges::find(siblings, insertAfter);
    const auto place = after != siblings.end() ? after + 1 : siblings.begin();
    siblings.insert(insertAfter == HWND_BOTTOM ? siblings.end() : place, record.handle);
    if (record.parent) return;
    // Windows owned by this one go in front of it. Topmost windows come last in this order of
    // steps, or an owned window that is not topmost could end up before them. Both partitions are
    // stable and keep the order within the groups.
    std::ranges::stable_partition(siblings, [&](HWND other) { return RecordOf(other)->owner == record.handle; });
    std::ranges::stable_partition(siblings, [](HWND other) { return RecordOf(other)->extendedStyle & WS_EX_TOPMOST; });
}

void InvalidateArea(headless::WindowRecord& record, const RECT& area, bool throughClipping) {
    const RECT inside = Intersection(area, record.Ref().ClientRect());
    if (IsEmpty(inside) || !record.Ref().IsVisible()) return;
    // Only one rectangle is kept: {0,0,10,10} joined with {50,50,60,60} makes {0,0,60,60}.
    record.invalid = Union(record.invalid, inside);
    // Ordinary invalidation leaves out the children of a window that clips them. A window that
    // moved or appeared needs its children painted too, so Reposition goes through.
    if ((record.style & WS_CLIPCHILDREN) && !throughClipping) return;
    // Children have their own coordinates, so the area goes to them by way of the screen.
    const RECT onScreen = record.Ref().ToScreen(inside);
    for (const WindowRef child : record.children) {
        InvalidateArea(*RecordOf(child.Handle()), child.FromScreen(onScreen), throughClipping);
    }
}

// Applies the change and leaves in `position` only the flags of what really changed.
void Reposition(headless::WindowRecord& record, WINDOWPOS& position) {
    const RECT before = record.rect;
    const bool wasShown = record.style & WS_VISIBLE;
    // The move comes before the size, because the right and bottom edges are counted from the new
    // left and top.
    if (!(position.flags & SWP_NOMOVE)) record.rect = Offset(before, position.x - before.left, position.y - before.top);
    if (!(position.flags & SWP_NOSIZE)) {
        record.rect.right = record.rect.left + std::max(position.cx, 0);
        record.rect.bottom = record.rect.top + std::max(position.cy, 0);
    }
    // Receivers of WM_WINDOWPOSCHANGED get these flags, so a move to the same place reaches them
    // as no move.
    if (record.rect.left == before.left && record.rect.top == before.top) position.flags |= SWP_NOMOVE;
    if (Width(record.rect) == Width(before) && Height(record.rect) == Height(before)) position.flags |= SWP_NOSIZE;
    if (!(position.flags & SWP_NOZORDER)) Restack(record, position.hwndInsertAfter);
    if (position.flags & SWP_SHOWWINDOW) record.style |= WS_VISIBLE;
    if (position.flags & SWP_HIDEWINDOW) record.style &= ~WS_VISIBLE;

    const bool isShown = record.style & WS_VISIBLE;
    if ((position.flags & SWP_NOREDRAW) || (record.rect == before && isShown == wasShown)) return;
    // The old place was covered by this window and now shows the parent, so the parent repaints
    // it. If the window was hidden, nothing was covered.
    if (const RecordPtr parent = RecordOf(record.parent); parent && wasShown) InvalidateArea(*parent, before, true);
    InvalidateArea(record, record.Ref().ClientRect(), true);
}

// The new focus is stored before the old window hears of its loss. If its handler moves the focus
// elsewhere, the new window is no longer told that it has it.
void HandOverFocus(HWND window) {
    HWND previous = std::exchange(Windows().focus, window);
    if (previous == window) return;
    WindowRef(previous).Send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(window));
    if (Windows().focus == window) WindowRef(window).Send(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
}

void HandOverActivation(HWND window) {
    HWND previous = Windows().active;
    if (previous == window) return;
    WindowRef(previous).Send(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    // Looked up only after the old window's handler has run, which may have destroyed the new one.
    // Then no window is active.
    const RecordPtr record = RecordOf(window);
    Windows().active = record ? window : nullptr;
    if (record) Restack(*record, HWND_TOP);
    WindowRef(window).Send(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    // The focus follows unless it is already inside the active window, for example because the
    // WM_ACTIVATE handler gave it to a child.
    if (TopLevelOf(Windows().focus) != Windows().active) HandOverFocus(Windows().active);
}

// The owner comes first, so that closing a dialog leads back to its window. Otherwise it is the
// frontmost visible and enabled window, or null.
HWND NextToActivate(const headless::WindowRecord& leaving) {
    const auto canBeActive = [&](WindowRef other) {
        return other.Handle() != leaving.handle && other.IsVisible() && other.IsEnabled();
    };
    if (canBeActive(leaving.owner)) return leaving.owner;
    const auto found = std::ranges::find_if(Windows().topLevel, canBeActive);
    return found == Windows().topLevel.end() ? nullptr : *found;
}

// The capture has already changed when the old window is told, so its handler sees the new state.
void HandOverCapture(HWND window) {
    const WindowRef previous = std::exchange(Windows().capture, window);
    previous.Send(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
}

}  // namespace

void headless::MoveFocus(HWND window) {
    if (window == Windows().focus) return;
    // One disabled window among the ancestors is enough to refuse the focus. For a null window the
    // loop does nothing, and the focus is simply taken away.
    for (RecordPtr record = RecordOf(window); record; record = RecordOf(record->parent)) {
        if (record->style & WS_DISABLED) return;
    }
    if (window) {
        HandOverActivation(TopLevelOf(window));
        // Activation runs handlers. If they destroyed the window or activated another, the focus
        // is left as they put it.
        if (!RecordOf(window) || TopLevelOf(window) != Windows().active) return;
    }
    HandOverFocus(window);
}

// Activation goes first and may take the focus along. Only if the focus is still on or inside the
// window does it move to the parent.
void headless::PassOnFocusAndActivation(HWND window) {
    const RecordPtr record = RecordOf(window);
    if (!record) return;
    if (Windows().active == window) HandOverActivation(NextToActivate(*record));
    if (record->Ref().HasFocus() || record->Ref().IsAncestorOf(Windows().focus)) MoveFocus(record->parent);
}

// A window comes before its children, and a hidden one is skipped with everything in it.
HWND headless::FirstToPaint(const std::vector<HWND>& windows) {
    for (HWND window : windows) {
        const RecordPtr record = RecordOf(window);
        if (!record || !record->Ref().IsVisible()) continue;
        if (!IsEmpty(record->invalid)) return window;
        if (HWND child = FirstToPaint(record->children)) return child;
    }
    return nullptr;
}

RECT headless::TakeUpdateRect(HWND window) {
    const RecordPtr record = RecordOf(window);
    // The area is cut to the client area, because the window may have shrunk since it was marked.
    return record ? Intersection(std::exchange(record->invalid, {}), record->Ref().ClientRect()) : RECT{};
}

WindowRef WindowRef::Focused() {
    return Windows().focus;
}

WindowRef WindowRef::Capturing() {
    return Windows().capture;
}

WindowRef WindowRef::Active() {
    return Windows().active;
}

WindowRef WindowRef::At(POINT screenPoint) {
    return WindowAt(Windows().topLevel, screenPoint);
}

void WindowRef::ReleaseMouse() {
    HandOverCapture(nullptr);
}

bool WindowRef::Exists() const {
    return Windows().records.contains(handle_);
}

// A window with a bound object gets the message through that object, any other through its record.
// The RecordPtr keeps the record alive even if the message destroys the window.
LRESULT WindowRef::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    const RecordPtr record = RecordOf(handle_);
    if (!record) return 0;
    Window* object = WindowBinding::Find(handle_);
    return object ? WindowBinding::Deliver(*object, {message, wParam, lParam})
                  : record->Process({message, wParam, lParam});
}

// For a popup this is the owner, which is not in the chain of parents that the coordinates and
// IsAncestorOf follow.
WindowRef WindowRef::Parent() const {
    const RecordPtr record = RecordOf(handle_);
    if (!record) return nullptr;
    return (record->style & WS_POPUP) ? record->owner : record->parent;
}

void WindowRef::SetParent(WindowRef parent) const {
    const RecordPtr record = RecordOf(handle_);
    // A window put into itself or a descendant would make a circle, and climbing the parents would
    // never end.
    if (!record || parent == *this || IsAncestorOf(parent)) return;
    const bool wasShown = record->style & WS_VISIBLE;
    // Hiding hands on focus and activation while the old parent is still known. It also runs
    // handlers, so both windows are checked again.
    record->Ref().Hide();
    if (!record->Ref().Exists() || (parent.handle_ && !parent.Exists())) return;
    // The old list is found through record->parent, so this has to come before the new parent is
    // set.
    std::erase(ChildrenOf(record->parent), record->handle);
    record->parent = parent.handle_;
    Restack(*record, HWND_TOP);
    if (wasShown) record->Ref().Show();
}

WindowRef WindowRef::Child(int id) const {
    for (const WindowRef child : Children()) {
        if (child.Id() == id) return child;
    }
    return nullptr;
}

// A copy, so that callers can go through it while handlers add or destroy children.
std::vector<WindowRef> WindowRef::Children() const {
    const RecordPtr record = RecordOf(handle_);
    if (!record) return {};
    return {record->children.begin(), record->children.end()};
}

int WindowRef::Id() const {
    return Exists() ? RecordOf(handle_)->id : 0;
}

bool WindowRef::IsAncestorOf(WindowRef other) const {
    const RecordPtr record = RecordOf(other.handle_);
    // The check for a parent stops the climb at top-level windows, and keeps a null handle from
    // matching their null parent.
    return record && record->parent && (record->parent == handle_ || IsAncestorOf(record->parent));
}

std::string WindowRef::ClassName() const {
    return Exists() ? RecordOf(handle_)->className : std::string();
}

DWORD WindowRef::Style() const {
    return Exists() ? RecordOf(handle_)->style : 0;
}

void WindowRef::SetStyle(DWORD style) const {
    if (const RecordPtr record = RecordOf(handle_)) record->style = style;
}

RECT WindowRef::ClientRect() const {
    const RecordPtr record = RecordOf(handle_);
    if (!record) return {};
    // The border is taken from both sides: 100 by 50 with a border of 2 leaves 96 by 46.
    const RECT inside = Inflate(record->rect, -record->BorderWidth(), -record->BorderWidth());
    return {0, 0, std::max(Width(inside), 0), std::max(Height(inside), 0)};
}

RECT WindowRef::ScreenRect() const {
    const RecordPtr record = RecordOf(handle_);
    // The record's rectangle is in the parent's client coordinates. With no parent it is already
    // on the screen.
    return record ? WindowRef(record->parent).ToScreen(record->rect) : RECT{};
}

// Adds position and border of the window and each ancestor. For a borderless child at (10,10) in a
// window at (100,100) with a border of 3, the point (0,0) becomes (113,113).
POINT WindowRef::ToScreen(POINT point) const {
    for (RecordPtr record = RecordOf(handle_); record; record = RecordOf(record->parent)) {
        point.x += record->rect.left + record->BorderWidth();
        point.y += record->rect.top + record->BorderWidth();
    }
    return point;
}

void WindowRef::Move(const RECT& rect, bool repaint) const {
    SetPosition(nullptr, rect, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void WindowRef::SetPosition(HWND insertAfter, const RECT& rect, UINT flags) const {
    // The handlers may destroy the object that holds this reference, so the work goes on with a
    // copy.
    const WindowRef window = *this;
    WINDOWPOS position{handle_, insertAfter, rect.left, rect.top, Width(rect), Height(rect), flags};
    // The handler may change the position and the flags, and what it leaves is what gets applied.
    window.Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    const RecordPtr record = RecordOf(window.handle_);
    if (!record) return;
    Reposition(*record, position);
    if (!(position.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) window.Activate();
    window.Send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

void WindowRef::Show(int command) const {
    const WindowRef window = *this;
    const bool show = command != SW_HIDE;
    // Showing a window whose own flag is already set does nothing, so it is not activated either.
    if (show == ((Style() & WS_VISIBLE) != 0)) return;
    const bool activate = show && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA;
    window.Send(WM_SHOWWINDOW, show);
    window.SetPosition(nullptr, {},
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) |
                           (activate ? 0 : SWP_NOACTIVATE));
    // Comes after the hiding, when the window no longer counts as visible.
    if (!show) headless::PassOnFocusAndActivation(window.handle_);
}

// The window's own WS_VISIBLE is not enough, as one hidden ancestor hides it too.
bool WindowRef::IsVisible() const {
    const RecordPtr record = RecordOf(handle_);
    return record && (record->style & WS_VISIBLE) && (!record->parent || WindowRef(record->parent).IsVisible());
}

void WindowRef::Enable(bool enable) const {
    const WindowRef window = *this;
    if (enable == IsEnabled()) return;
    // Sent while the window is still enabled, so that it can end a drag or a capture before it
    // stops getting input.
    if (!enable) window.Send(WM_CANCELMODE);
    window.SetStyle(enable ? window.Style() & ~WS_DISABLED : window.Style() | WS_DISABLED);
    if (!enable && window.HasFocus()) headless::MoveFocus(nullptr);
    window.Send(WM_ENABLE, enable);
}

bool WindowRef::IsEnabled() const {
    return Exists() && !(Style() & WS_DISABLED);
}

void WindowRef::Invalidate(bool erase) const {
    Invalidate(ClientRect(), erase);
}

void WindowRef::Invalidate(const RECT& rect, bool) const {
    // The erase flag makes no difference here. Children are left out if the window clips them.
    if (const RecordPtr record = RecordOf(handle_)) InvalidateArea(*record, rect, false);
}

// Only the bounds are kept, so a part of them stays invalid with the rest.
void WindowRef::Validate(const RECT& rect) const {
    const RecordPtr record = RecordOf(handle_);
    if (record && Intersection(record->invalid, rect) == record->invalid) record->invalid = {};
}

// Sends WM_PAINT directly, ahead of anything that waits in the queue, and to the parent before its
// children.
void WindowRef::Update() const {
    const RecordPtr record = RecordOf(handle_);
    if (!record || !IsVisible()) return;
    if (!IsEmpty(record->invalid)) Send(WM_PAINT);
    for (const WindowRef child : record->Ref().Children()) child.Update();
}

void WindowRef::Scroll(int dx, int dy, const RECT& area, const RECT& clip) const {
    const RecordPtr record = RecordOf(handle_);
    if (!record) return;
    const RECT moved = Intersection(Intersection(area, clip), ClientRect());
    // What waits for painting inside the moved area moves along with the pixels, so its new place
    // is marked as well.
    Invalidate(Intersection(Offset(Intersection(record->invalid, moved), dx, dy), clip));
    const auto uncover = [&](const RECT& strip) { Invalidate(Intersection(strip, moved)); };
    // Two of these strips belong to each direction, and the one on the wrong side comes out empty.
    // With dy = -10 and an area 80 high, only the strip from 70 to 80 is marked.
    uncover({moved.left, moved.top, moved.left + dx, moved.bottom});
    uncover({moved.right + dx, moved.top, moved.right, moved.bottom});
    uncover({moved.left, moved.top, moved.right, moved.top + dy});
    uncover({moved.left, moved.bottom + dy, moved.right, moved.bottom});
}

void WindowRef::Activate() const {
    // Child windows cannot be active, so for them this does nothing.
    if (Exists() && !(Style() & WS_CHILD)) HandOverActivation(handle_);
}

void WindowRef::TakeFocus() const {
    if (Exists()) headless::MoveFocus(handle_);
}

void WindowRef::CaptureMouse() const {
    if (Exists()) HandOverCapture(handle_);
}

}  // namespace lattix
