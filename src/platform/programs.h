// Starting another program, finding its window, and waiting for it.
#pragma once

#include <string>

#include "platform/window.h"

namespace lattix::desktop {

// ERROR_SUCCESS, or the system's reason for not starting it.
DWORD StartProgram(const std::string& commandLine);

// A mark is a named number on a top-level window, which every process can see. 0 is no mark. Setting it on a child
// marks the top-level window that holds the child.
void SetWindowMark(WindowRef window, const char* name, UINT value);
// Removes the mark, and answers whether there was one.
bool TakeWindowMark(WindowRef window, const char* name);
WindowRef FindMarkedWindow(const char* name, UINT value);

bool IsInForegroundThread(WindowRef window);
void BringToForeground(WindowRef window);

// Runs this thread's message loop for so long. False as soon as the thread is asked to quit; that request stays queued.
bool DispatchMessagesFor(UINT milliseconds);

}  // namespace lattix::desktop
