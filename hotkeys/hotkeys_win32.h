// The global hotkeys on Win32: registered on the main window, with the extra settings file they live
// in. What a key does when it arrives is the main window's (mainwindow/hotkey_press_win32).
#pragma once

#include <windows.h>

#include "core/save_report.h"
#include "hotkeys/hotkeys.h"
#include "platform/app_win32.h"

namespace bix {

// This run's hotkeys (main thread only).
HotkeyState& hotkeyState();

// At start-up, once the main window exists and the extra settings file is read: registers the keys that
// are on. A key another program holds is marked taken and stays on in the file, to be tried next time.
void startHotkeys(App& s);

// The row's new binding, registered at once when it is on. False when Windows refused the key: the
// binding is then stored off and the key marked taken; the other rows are not touched.
[[nodiscard]] bool setHotkey(App& s, HotkeyAction action, const HotkeyBinding& binding);

// Writes the extra settings file when a setting in it changed since it was read. The file is this run's
// one copy of BixExtra.txt, which the other settings kept there (the running counts) share.
SaveResult saveHotkeys(App& s);

// At a save of the settings: the running counts written into the file, and the file saved when anything
// in it changed.
SaveResult saveExtraFile(App& s);

// The switch of the running counts, kept in the same file.
bool resumeAfterRestart(const Core& core);
void setResumeAfterRestart(Core& core, bool on);

// At close: every key given back, the file saved when needed.
SaveResult stopHotkeys(App& s);

// The common control's key (HKM_GETHOTKEY / HKM_SETHOTKEY) and the registered form.
HotkeyKey fromHotkeyControl(LRESULT value);
WPARAM toHotkeyControl(HotkeyKey key);

}  // namespace bix
