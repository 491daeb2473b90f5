// Global hotkeys: the actions, their suggested keys, how a key is written in the extra settings file,
// and which command each action sends in each mode (the same as the menu's, and nothing where the menu
// would not offer it). The Win32 side registers the keys and carries the decisions out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/core.h"
#include "core/extra_settings.h"

namespace bix {

enum class HotkeyAction : uint32_t { StartStop, Reset, StartAll, StopAll, ShowHide, QuickSet };
constexpr uint32_t kHotkeyCount = 6;

// Modifier bits as RegisterHotKey numbers them.
constexpr uint32_t kModAlt = 1, kModControl = 2, kModShift = 4, kModWin = 8;

struct HotkeyKey {
    uint32_t modifiers = 0;
    uint32_t key = 0;  // a virtual-key code; 0: no key chosen
    bool operator==(const HotkeyKey&) const = default;
};

struct HotkeyBinding {
    bool on = false;
    HotkeyKey key;
    bool operator==(const HotkeyBinding&) const = default;
};
using HotkeySettings = std::array<HotkeyBinding, kHotkeyCount>;

struct HotkeyRow {
    HotkeyAction action;
    const char* name;   // the setting's name in the extra settings file
    const char* label;  // the row's text on the Keys page
    HotkeyKey suggested;
};
std::span<const HotkeyRow> hotkeyTable();

// Every action off, with its suggested key filled in.
HotkeySettings defaultHotkeys();

// "Ctrl+Alt+S", "Shift+F9", "Ctrl+0x6A" for a key without a name; empty for no key.
std::string keyText(HotkeyKey key);
std::optional<HotkeyKey> parseKeyText(std::string_view text);

// A binding in the file: "on Ctrl+Alt+S", "off Ctrl+Alt+S", or "off" alone for no key.
std::string bindingText(const HotkeyBinding& binding);
std::optional<HotkeyBinding> parseBinding(std::string_view text);

// The settings from the file; an action without a line keeps its default, and a line whose value is not
// understood is turned into a comment in the file (seen there at the next save) and the default used.
HotkeySettings readHotkeys(ExtraSettings& file);
void writeHotkeys(ExtraSettings& file, const HotkeySettings& settings);

// What decides whether an action may run now (mainwindow/hotkey_press fills it from the program).
struct HotkeyContext {
    uint32_t specialMode = 0;
    uint32_t lastViewIndex = 0;
    bool mutEx = false;
    bool series = false;
    bool randomOn = false;
    uint32_t selectedState = 0;
    // One of the program's modal windows is open (the options sheet, About, a notice or a question, a
    // chess or Work-Rest dialog, the Quick Set popup): the tray's rule.
    bool modalOpen = false;
};

enum class HotkeyEffect {
    Nothing,
    Command,     // the command carried out at once, as the menu entry's would be
    ShowOrHide,  // bring the window back and to the front, or minimise it when it is in front already
    ShowModal,   // bring the open modal window to the front, as a click on the tray icon does
    QuickSet,    // the Quick Set popup at the pointer, then its choice applied
};

struct HotkeyDecision {
    HotkeyEffect effect = HotkeyEffect::Nothing;
    uint32_t command = 0;
    bool operator==(const HotkeyDecision&) const = default;
};

// A key does what the menus offer in that state and nothing else: under a modal window only the
// show/hide key acts (on the modal window); in a chess game and in Work-Rest the mode's menu offers no
// Start, Stop, Reset, Start All or Stop All, so those keys do nothing there.
HotkeyDecision decideHotkey(HotkeyAction action, const HotkeyContext& context);

// The hotkeys of this run: the settings (kept in core.extra), and what Windows said to each.
struct HotkeyState {
    HotkeySettings settings = defaultHotkeys();
    std::array<bool, kHotkeyCount> registered{};
    std::array<bool, kHotkeyCount> taken{};  // refused: another program holds the key
    bool changed = false;                     // the file is written only when a setting changed
};

}  // namespace bix
