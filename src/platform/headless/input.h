// The outside world of the headless desktop, which tests play: keys, the mouse, the clock and whoever answers a message
// box. All of it belongs to the calling thread.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

namespace lattix::headless {

// Sends no message.
void SetKeyDown(int virtualKey, bool down);
// The MK_ flags of what is held.
UINT MouseKeys();

// Queues a move, a press or a release at a point of the screen. A double click that the window's class does not want
// arrives as a press.
void QueueMouseInput(UINT message, POINT screenPoint);
void PlaceCursor(POINT screenPoint);

void AdvanceClock(UINT milliseconds);

// Whether the system reports a wheel mouse, as it does until a test says otherwise.
void SetWheelMouse(bool present);

// Without one a box gets IDOK.
using MessageBoxResponder = std::function<int(const std::string& text, const std::string& caption, UINT style)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

}  // namespace lattix::headless
