#pragma once

#include <windows.h>

#include <string>

#include "automation.h"

namespace sample {

// A rectangle of the form, in pixels.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// A top-level window that hosts controls in the container of the system's atl.dll.
class Form {
public:
    Form(const std::string& title, int width, int height);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() { DestroyWindow(window_); }

    void AddLabel(const std::string& text, const Place& place);

    // Activates a control. Set beforehand the properties that it reads when its window is made.
    void AddControl(const Value& control, const Place& place);

    // Shows the form and returns when the user has closed it.
    void Run();

private:
    HWND AddChild(const std::string& text, DWORD style, const Place& place);

    HWND window_;
};

}  // namespace sample
