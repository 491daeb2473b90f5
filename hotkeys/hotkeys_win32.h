// The global hotkeys on Win32: registered on the main window, with the extra settings file they live
// in. What a key does when it arrives is the main window's (mainwindow/hotkey_press_win32).
#pragma once

#include <windows.h>

#include "core/save_report.h"
#include "hotkeys/hotkeys.h"
#include "core/core.h"

namespace bix {

// This run's hotkeys, registered on the main window, and the extra settings file they live in (main
// thread only). The main window's object owns the one set.
class Hotkeys {
public:
    // At start-up, once the main window exists and the extra settings file is read: registers the keys
    // that are on. A key another program holds is marked taken and stays on in the file, to be tried
    // next time.
    void start(Core& core, HWND window);

    // The row's new binding, registered at once when it is on. False when Windows refused the key: the
    // binding is then stored off and the key marked taken; the other rows are not touched.
    [[nodiscard]] bool set(HotkeyAction action, const HotkeyBinding& binding);

    // Writes the extra settings file when a setting in it changed since it was read. The file is this
    // run's one copy of BixExtra.txt, which the other settings kept there (the running counts) share.
    SaveResult save(Core& core);

    // At a save of the settings: the running counts written into the file, and the file saved when
    // anything in it changed.
    SaveResult saveExtraFile(Core& core);

    // The switch of the running counts, kept in the same file.
    void setResumeAfterRestart(Core& core, bool on);

    // Another setting of the same file changed: it is written at the next save.
    void markChanged() { state_.changed = true; }

    // At close: every key given back, the file saved when needed.
    SaveResult stop(Core& core);

    const HotkeyState& state() const { return state_; }

private:
    bool registerKey(uint32_t index, HotkeyKey key);
    void unregisterKey(uint32_t index);

    HotkeyState state_;
    HWND window_ = nullptr;
};

bool resumeAfterRestart(const Core& core);

// The common control's key (HKM_GETHOTKEY / HKM_SETHOTKEY) and the registered form.
HotkeyKey fromHotkeyControl(LRESULT value);
WPARAM toHotkeyControl(HotkeyKey key);

}  // namespace bix
