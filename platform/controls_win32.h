// The small control operations that the main window and the dialogs share, and the one tooltip window.
#pragma once

#include <windows.h>

namespace bix {

void showControl(HWND parent, int id, int showCommand);
void placeControl(HWND parent, int id, int x, int y, int width, int height);
void enableControl(HWND parent, int id, bool enable);
// Registers control id of window with the tooltip window; the tooltip follows the control by itself.
void addTooltip(HWND tooltip, HINSTANCE instance, HWND window, int id, const char* text);
// Sets a control's text only when it differs, so a caption refreshed every tick does not flicker.
void setControlText(HWND parent, int id, const char* text);
// Takes the tooltip of control id of window off the tooltip window again (when a dialog closes).
void removeTooltip(HWND tooltip, HWND window, int id);

}  // namespace bix
