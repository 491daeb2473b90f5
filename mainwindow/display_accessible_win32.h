// The display as screen readers see it: the main window's client object is a clock whose name is what
// the display shows, with one child per shown view and then the control strip's windows.
#pragma once

#include <windows.h>

#include "display/renderer_win32.h"
#include "platform/app_win32.h"

namespace bix {

// WM_GETOBJECT on the main window, whose display has geometry (the window's own, which outlives the
// object): true with the answer for OBJID_CLIENT, false for the system to answer.
bool answerDisplayObject(App& app, HWND window, const DisplayGeometry& geometry, WPARAM wParam, LPARAM lParam,
                         LRESULT& result);

// Main thread: tells screen readers that the display's name changed (bit v: view v; any bit: the
// display itself).
void notifyNameChanges(HWND window, uint32_t changed);

// Main thread, at creation: the names of the strip's time boxes.
void nameTimeBoxes(HWND window);

}  // namespace bix
