/*
 * Runs a whole text drag inside one call, with each window's drop site kept in that window's
 * record. RunDrag polls the pointer and the buttons, asks SiteAt which site lies below, and tells
 * that site what happens, while AwaitNextStep passes the time between rounds and keeps other
 * messages flowing. A site that was entered hears either Leave or Drop in the end.
 */
#include <utility>

#include "platform/desktop.h"
#include "platform/drop_site.h"
#include "platform/headless/input.h"
#include "platform/headless/window_table.h"

namespace lattix {
namespace {

// How often a target hears of a pointer that rests.
constexpr UINT kPulse = 50;
// Nobody is going to end a drag that has lasted this long.
constexpr DWORD kLongestDrag = 60'000;

std::shared_ptr<DropSite> SiteAt(POINT screenPoint) {
    // The search climbs from the window under the pointer through its parents, so a child without
    // a site belongs to the nearest ancestor that has one.
    auto record = headless::RecordOf(WindowRef::At(screenPoint).Handle());
    while (record && !record->dropSite) record = headless::RecordOf(record->parent);
    return record ? record->dropSite : nullptr;
}

// Runs messages until the user has done something or a pulse is due. False for Esc.
bool AwaitNextStep() {
    // The unsigned subtraction still gives the right span when the tick count wraps round to 0.
    for (const DWORD start = desktop::TickCount(); desktop::TickCount() - start < kPulse;) {
        const auto message = desktop::TakeWaiting();
        if (!message) {
            desktop::AwaitMessage(kPulse - (desktop::TickCount() - start));
        } else if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
            // Key and mouse messages are taken here without being dispatched, so no window acts on
            // them during the drag.
            return message->wParam != VK_ESCAPE;
        } else if (message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST) {
            return true;
        } else {
            desktop::Dispatch(*message);
        }
    }
    return true;
}

}  // namespace

bool DropSite::Register(const std::shared_ptr<DropSite>& site) {
    const auto record = headless::RecordOf(site->Host().Handle());
    // A window has one site at a time: a second is refused and the first stays until Revoke.
    if (record->dropSite) return false;
    record->dropSite = site;
    return true;
}

void DropSite::Revoke(WindowRef window) {
    if (const auto record = headless::RecordOf(window.Handle())) record->dropSite = nullptr;
}

DWORD DropSite::RunDrag(WindowRef, std::string_view text, DWORD allowed) {
    // Without WS_VISIBLE this popup is not shown; it is there to hold the mouse capture.
    Window tracker;
    tracker.Create({.className = "Static", .style = WS_POPUP});
    tracker.CaptureMouse();

    std::shared_ptr<DropSite> current;
    const DWORD start = desktop::TickCount();
    do {
        const POINT point = desktop::CursorPosition();
        const DWORD keys = headless::MouseKeys();
        const auto previous = std::exchange(current, SiteAt(point));
        if (previous && previous != current) previous->Leave();
        if (keys & MK_RBUTTON) break;

        DWORD effect = DROPEFFECT_NONE;
        if (current)
            effect =
                previous == current ? current->Over(keys, point, allowed) : current->Enter(true, keys, point, allowed);
        // In a do loop, continue goes to the condition, so the wait and the time limit still
        // apply.
        if (keys & MK_LBUTTON) continue;
        if (effect == DROPEFFECT_NONE) break;
        // The capture is given up first, leaving the site free to take it during Drop. Here
        // current cannot be null, since without a site the effect is DROPEFFECT_NONE.
        WindowRef::ReleaseMouse();
        return current->Drop(std::string(text), keys, point, allowed);
    } while (AwaitNextStep() && desktop::TickCount() - start < kLongestDrag);

    if (current) current->Leave();
    return DROPEFFECT_NONE;
}

}  // namespace lattix
