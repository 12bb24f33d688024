// Balloon help: a popup window, laid over a cell, that shows the cell's whole text.
#pragma once

#include <string>

#include "framework/control.h"
#include "resources/enumerations.h"

namespace lattix {

// The window exists only while the balloon is shown. A click on it removes it and goes to the owner beneath.
class CQVBalloonWnd final : public Window {
public:
    // `cell` is in the owner's client coordinates. The balloon keeps that corner and grows to the right and downwards.
    bool Show(Control& owner, const FontHolder& font, const RECT& cell, const std::string& text,
              CaptionAlignment alignment);
    void Hide();

private:
    LRESULT HandleMessage(const Message& message) override;
    void OnPaint() const;
    void ForwardClick(const Message& message);

    Control* owner_ = nullptr;
    const FontHolder* font_ = nullptr;
    UINT textFormat_ = 0;
};

}  // namespace lattix
