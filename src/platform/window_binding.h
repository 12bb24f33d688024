#pragma once

#include "platform/roster.h"
#include "platform/window.h"

namespace lattix {

// Ties a window of the system to the object that handles its messages. For the platform's own use.
class WindowBinding {
public:
    static void Attach(Window& object, HWND handle, ClassProcedure classProcedure);
    // Hands the object's window back to its class and destroys it.
    static void Discard(Window& object);
    static Window* Find(HWND handle);
    static LRESULT Deliver(Window& object, const Message& message);

    // The system's side of it.
    static bool CreateSystemWindow(Window& object, const WindowOptions& options);
    static void DestroySystemWindow(HWND handle);
    static void RestoreClassProcedure(HWND handle, ClassProcedure classProcedure);
    static LRESULT CallClassProcedure(HWND handle, ClassProcedure classProcedure, const Message& message);

private:
    static void Detach(Window& object);

    static inline Roster<Window, &Window::next_> attached_;
};

}  // namespace lattix
