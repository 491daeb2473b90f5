// The options sheet (pages Timer, Quick Set, Misc, Keys) and the Quick Set popup.
#pragma once

#include <windows.h>

#include <cstdint>

#include "hotkeys/hotkeys_win32.h"
#include "platform/app_win32.h"

namespace bix {

// Runs the whole sheet modally over the main window; saves the settings file when it closes.
void runOptionsSheet(App& app, HWND mainWindow, Hotkeys& hotkeys);

// The popup of the left click, over the main window; returns a preset button 1201..1212, or 2 for
// Cancel, Escape or a popup that could not be shown.
uint32_t openQuickSetPopup(App& app, HWND mainWindow);

INT_PTR CALLBACK timerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK quickSetPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK keysPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace bix
