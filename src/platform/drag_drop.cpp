#include "platform/drag_drop.h"

#include <utility>

#include "platform/desktop.h"
#include "platform/drop_site.h"

namespace lattix {
namespace {

constexpr int kDragDistance = 2;
constexpr DWORD kDragDelay = 200;

DWORD AllowedEffect(DWORD wanted, DWORD allowed) {
    const DWORD scroll = wanted & DROPEFFECT_SCROLL;
    const DWORD action = wanted & ~scroll;
    if (action == DROPEFFECT_NONE || (action & allowed) != 0) return wanted;
    return scroll | (allowed & DROPEFFECT_COPY);
}

bool GivesUpDrag(const MSG& input) {
    return input.message == WM_LBUTTONUP || input.message == WM_RBUTTONDOWN ||
           (input.message == WM_KEYDOWN && input.wParam == VK_ESCAPE);
}

// Tells a drag from a click.
bool AwaitDragStart(WindowRef source) {
    const POINT start = desktop::CursorPosition();
    const RECT restingZone = Inflate({start.x, start.y, start.x + 1, start.y + 1}, kDragDistance, kDragDistance);
    const DWORD pressedAt = desktop::TickCount();
    while (source.HasCapture()) {
        auto input = desktop::TakeWaiting(nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK);
        if (!input) input = desktop::TakeWaiting(nullptr, WM_KEYDOWN, WM_KEYLAST);
        if (input) {
            if (GivesUpDrag(*input)) return false;
            if (!Contains(restingZone, input->pt)) return true;
        } else if (const auto tick = desktop::TakeWaiting(nullptr, WM_TIMER, WM_TIMER)) {
            desktop::Dispatch(*tick);
        } else if (const DWORD rested = desktop::TickCount() - pressedAt; rested < kDragDelay) {
            desktop::AwaitMessage(kDragDelay - rested);
        } else {
            return true;
        }
    }
    return false;
}

}  // namespace

bool TextDropTarget::Register(WindowRef window) {
    Revoke();
    auto site = std::make_shared<DropSite>(*this, window);
    if (!window.Exists() || !DropSite::Register(site)) return false;
    site_ = std::move(site);
    return true;
}

void TextDropTarget::Revoke() {
    if (const auto site = std::exchange(site_, nullptr)) {
        site->Disconnect();
        DropSite::Revoke(site->Host());
    }
}

DWORD DropSite::Enter(bool offersText, DWORD keys, POINT point, DWORD allowed) {
    accepting_ = offersText;
    if (!IsAccepting()) return DROPEFFECT_NONE;
    return AllowedEffect(target_->OnDragEnter(keys, window_.FromScreen(point)), allowed);
}

DWORD DropSite::Over(DWORD keys, POINT point, DWORD allowed) {
    if (!IsAccepting()) return DROPEFFECT_NONE;
    return AllowedEffect(target_->OnDragOver(keys, window_.FromScreen(point)), allowed);
}

void DropSite::Leave() {
    if (std::exchange(accepting_, false) && target_) target_->OnDragLeave();
}

DWORD DropSite::Drop(const std::optional<std::string>& text, DWORD keys, POINT point, DWORD allowed) {
    const DWORD effect = Over(keys, point, allowed);
    if (!text || !IsAccepting()) {
        Leave();
        return DROPEFFECT_NONE;
    }
    accepting_ = false;
    return target_->OnDrop(*text, effect, window_.FromScreen(point)) ? effect : DWORD{DROPEFFECT_NONE};
}

DWORD DragText(WindowRef source, std::string_view text, DWORD allowedEffects) {
    const std::string ownText(text);
    source.CaptureMouse();
    const bool started = AwaitDragStart(source);
    if (source.HasCapture()) WindowRef::ReleaseMouse();
    return started ? DropSite::RunDrag(source, ownText, allowedEffects) : DWORD{DROPEFFECT_NONE};
}

}  // namespace lattix
