// What `user.h` needs of each platform.
#pragma once

#include "support/user.h"

namespace lattix::test::devices {

// Neither sends a message. Only a modifier, for which Esc can pass, shows in mouse messages and in the state of the
// moment.
void HoldKey(int virtualKey, bool down);
void HoldModifier(int virtualKey, bool down);

// Queues a move, a press, a double click or a release.
void QueueMouse(UINT message, POINT screenPoint);
void ReleaseButtonsAndPark(POINT screenPoint);
// Keeps from the windows, while the work runs, any mouse input that `QueueMouse` did not make.
void Undisturbed(const std::function<void()>& work);

void LetMomentPass();
void WatchMessageBoxes(bool watch);
Spot EntrySpot(WindowRef comboBox, int index);

}  // namespace lattix::test::devices
