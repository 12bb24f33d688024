// Dragging text between windows and programs. Effects are DROPEFFECT_ flags.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace lattix {

class DropSite;

// Takes text that is dropped on a window. A drag that offers no text is refused without a call. Points are in the
// window's client coordinates and `keys` holds MK_ flags. A handler may revoke or destroy the target.
class TextDropTarget {
public:
    TextDropTarget() = default;
    TextDropTarget(const TextDropTarget&) = delete;
    TextDropTarget& operator=(const TextDropTarget&) = delete;
    virtual ~TextDropTarget() { Revoke(); }

    bool Register(WindowRef window);
    // Due before the window is destroyed.
    void Revoke();

    // These two answer the effect that a drop would have. One that the source does not allow becomes a copy.
    virtual DWORD OnDragEnter(DWORD keys, POINT point) { return OnDragOver(keys, point); }
    virtual DWORD OnDragOver(DWORD keys, POINT point) = 0;
    virtual void OnDragLeave() = 0;
    // Ends the drag in place of `OnDragLeave`. `effect` is what one more `OnDragOver` gave, so it may be neither copy
    // nor move; answer whether the text was taken.
    virtual bool OnDrop(const std::string& text, DWORD effect, POINT point) = 0;

private:
    std::shared_ptr<DropSite> site_;
};

// Runs a drag with the left button, which is down, and answers the effect of the drop. The drag begins once the
// pointer has moved or rested a moment; a release before that gives no effect. Modal: any host code can run meanwhile.
DWORD DragText(WindowRef source, std::string_view text, DWORD allowedEffects);

}  // namespace lattix
