// The display as screen readers see it: the main window's client object is a clock whose name is what
// the display shows, with one child per shown view and then the control strip's windows.
#pragma once

#include <windows.h>

#include "platform/app_win32.h"

namespace bix {

// WM_GETOBJECT on the main window: true with the answer for OBJID_CLIENT, false for the system to answer.
bool answerDisplayObject(App& s, HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Any thread: has the main thread tell screen readers that the display's name changed (bit v: view v).
void announceDisplay(App& s, uint32_t changedViews);

// Main thread, at creation: the names of the strip's time boxes.
void nameTimeBoxes(HWND window);

}  // namespace bix
