#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drag_drop.h"

namespace lattix {

// A registered target as the system's drag loop sees it; it outlives the target harmlessly. Points are in screen
// coordinates. For the platform's own use.
class DropSite {
public:
    DropSite(TextDropTarget& target, WindowRef window) : target_(&target), window_(window) {}

    WindowRef Host() const { return window_; }
    void Disconnect() { target_ = nullptr; }

    DWORD Enter(bool offersText, DWORD keys, POINT point, DWORD allowed);
    DWORD Over(DWORD keys, POINT point, DWORD allowed);
    void Leave();
    DWORD Drop(const std::optional<std::string>& text, DWORD keys, POINT point, DWORD allowed);

    // The system's side of it.
    static bool Register(const std::shared_ptr<DropSite>& site);
    static void Revoke(WindowRef window);
    static DWORD RunDrag(WindowRef source, std::string_view text, DWORD allowed);

private:
    bool IsAccepting() const { return target_ && accepting_; }

    TextDropTarget* target_;
    WindowRef window_;
    bool accepting_ = false;
};

}  // namespace lattix
