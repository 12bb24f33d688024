// The windows in which the combo and the drop-down show their list, and the mouse hook that closes it.
#pragma once

#include <memory>

#include "platform/mouse_hook.h"
#include "platform/window.h"

namespace lattix {

class CQVListControl;

// The thread's hidden window that holds the closed lists. It lasts for as long as somebody holds it.
std::shared_ptr<const Window> QVAcquireParkingWindow();

// The grid window of a list. It takes neither the focus nor the activation, and leaves the rest to its owner.
class CQVChildDropDown final : public Window {
public:
    explicit CQVChildDropDown(CQVListControl& owner) : owner_(owner) {}

    bool CreateIn(WindowRef parkingWindow);

private:
    LRESULT HandleMessage(const Message& message) override;

    CQVListControl& owner_;
    bool releasing_ = false;  // any other loss of the mouse ends what the user was doing with it
};

// The popup that holds the list window while the list is dropped.
class CQVDropDownFrame final : public Window {
public:
    bool CreateFrame();

private:
    LRESULT HandleMessage(const Message& message) override;
    void PassPressToList(POINT screenPoint) const;
};

// Below `owner`, or above it when the list does not fit below and there is more room above. The height is cut to the
// room there is.
RECT PlaceList(const RECT& owner, SIZE list, SIZE screen);

// Asks the owner of the thread's open list to close it when the user clicks elsewhere. Rectangles are on the screen.
class CQVDropDownHook {
public:
    static CQVDropDownHook& OfThread();

    // A list that is still open loses the hook, so it is asked to close. `owner` must call `Remove` before it goes.
    void Install(const Window& owner, const RECT& list, const RECT& button);
    // Does nothing for any but the present owner.
    void Remove(const Window& owner);
    // Of the list that was dropped last.
    RECT GetListRect() const { return list_; }

private:
    MouseHook::Verdict HandleMouse(const MouseEvent& event) const;

    MouseHook hook_;
    const Window* owner_ = nullptr;
    RECT list_{};
    RECT button_{};
};

}  // namespace lattix
