// Registering the hotkeys and keeping their settings.
#include "hotkeys/hotkeys_win32.h"

#include <commctrl.h>

#include "core/running_counts.h"
#include "resources/ids.h"

namespace bix {
namespace {

#ifndef MOD_NOREPEAT
// Keeps one binding per row in the shared HotkeyState and mirrors the enabled ones into
// system-wide registrations on the main window. startHotkeys loads the file and registers,
// setHotkey swaps a single row while the program runs, and stopHotkeys gives the keys back and
// saves. The registered flags record which ids this run holds, so only those are released.
// startHotkeys has to come first, since it fills the file object that saveHotkeys writes back.
#define MOD_NOREPEAT 0x4000
#endif

int hotkeyId(uint32_t index) { return BIX_HOTKEY_FIRST + static_cast<int>(index); }

}  // namespace

bool Hotkeys::registerKey(uint32_t index, HotkeyKey key) {
    const UINT modifiers = key.modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN);
    // A held key should not start and stop a view over and over; systems before Windows 7 do not know
    // that flag and refuse it, so they get the key without it.
    if (RegisterHotKey(window_, hotkeyId(index), modifiers | MOD_NOREPEAT, key.key)) return true;
    if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) return false;
    return RegisterHotKey(window_, hotkeyId(index), modifiers, key.key) != FALSE;
}

void Hotkeys::unregisterKey(uint32_t index) {
    if (!state_.registered[index]) return;
    UnregisterHotKey(window_, hotkeyId(index));
    state_.registered[index] = false;
}

void Hotkeys::start(Core& core, HWND window) {
    HotkeyState& h = state_;
    window_ = window;
    h.settings = readHotkeys(core.extra);
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        const HotkeyBinding& b = h.settings[i];
        if (!b.on || b.key.key == 0) continue;
        h.registered[i] = registerKey(i, b.key);
        h.taken[i] = !h.registered[i];
    }
}

bool Hotkeys::set(HotkeyAction action, const HotkeyBinding& binding) {
    HotkeyState& h = state_;
    const uint32_t i = static_cast<uint32_t>(action) % kHotkeyCount;
    unregisterKey(i);
    h.taken[i] = false;
    HotkeyBinding stored = binding;
    if (binding.on && binding.key.key != 0) {
        h.registered[i] = registerKey(i, binding.key);
        h.taken[i] = !h.registered[i];
        stored.on = h.registered[i];
    } else {
        stored.on = false;
    }
    if (!(stored == h.settings[i])) {
        h.settings[i] = stored;
        h.changed = true;
    }
    return !h.taken[i];
}

SaveResult Hotkeys::save(Core& core) {
    HotkeyState& h = state_;
    const std::string path = std::string(core.rt.dataFolder) + kExtraSettingsName;
    if (!h.changed) return {true, path, {}};
    // A file that could not be read was told of at start-up and is left as it is: no second notice.
    if (core.extra.origin == ExtraOrigin::Unreadable) return {true, path, {}};
    writeHotkeys(core.extra, h.settings);
    if (!saveExtraSettings(core, core.extra)) return saveFailure(core, path);
    h.changed = false;
    return {true, path, {}};
}

SaveResult Hotkeys::saveExtraFile(Core& core) {
    if (writeRunningCounts(core, core.extra, core.host.wallClockUtcMs())) state_.changed = true;
    return save(core);
}

bool resumeAfterRestart(const Core& core) { return resumeSwitchOn(core.extra); }

void Hotkeys::setResumeAfterRestart(Core& core, bool on) {
    if (resumeSwitchOn(core.extra) == on && core.extra.get(kResumeSwitchName)) return;
    setResumeSwitch(core.extra, on);
    state_.changed = true;
}

SaveResult Hotkeys::stop(Core& core) {
    for (uint32_t i = 0; i < kHotkeyCount; ++i) unregisterKey(i);
    return saveExtraFile(core);
}

// The low byte is the key and the high byte the flags: 0x0341 is key 0x41 (A) with Shift (1) and
// Control (2). The extended flag is dropped here, and toHotkeyControl works it out again from the
// key.
HotkeyKey fromHotkeyControl(LRESULT value) {
    const auto word = static_cast<UINT>(value);
    const UINT flags = HIBYTE(LOWORD(word));
    HotkeyKey key;
    key.key = LOBYTE(LOWORD(word));
    if ((flags & HOTKEYF_CONTROL) != 0) key.modifiers |= kModControl;
    if ((flags & HOTKEYF_ALT) != 0) key.modifiers |= kModAlt;
    if ((flags & HOTKEYF_SHIFT) != 0) key.modifiers |= kModShift;
    return key;
}

WPARAM toHotkeyControl(HotkeyKey key) {
    UINT flags = 0;
    if ((key.modifiers & kModControl) != 0) flags |= HOTKEYF_CONTROL;
    if ((key.modifiers & kModAlt) != 0) flags |= HOTKEYF_ALT;
    if ((key.modifiers & kModShift) != 0) flags |= HOTKEYF_SHIFT;
    // Page Up to Delete: without the extended flag the control names the number pad's keys instead.
    if (key.key >= VK_PRIOR && key.key <= VK_DELETE) flags |= HOTKEYF_EXT;
    return MAKEWORD(static_cast<BYTE>(key.key), static_cast<BYTE>(flags));
}

}  // namespace bix
