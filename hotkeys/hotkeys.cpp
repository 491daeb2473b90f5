// The hotkey table, the key texts of the extra settings file, and the rule of what each action does.
#include "hotkeys/hotkeys.h"

#include <cctype>

#include "resources/ids.h"

namespace bix {
namespace {

// Ctrl+Alt with a letter: rarely taken by other programs, and one hand reaches it.
constexpr HotkeyRow kRows[] = {
    {HotkeyAction::StartStop, "hotkey.startStop", "Start/Stop the selected view", {kModControl | kModAlt, 'S'}},
    {HotkeyAction::Reset, "hotkey.reset", "Reset the selected view", {kModControl | kModAlt, 'R'}},
    {HotkeyAction::StartAll, "hotkey.startAll", "Start All", {kModControl | kModAlt, 'A'}},
    {HotkeyAction::StopAll, "hotkey.stopAll", "Stop All", {kModControl | kModAlt, 'X'}},
    {HotkeyAction::ShowHide, "hotkey.showHide", "Show or hide the window", {kModControl | kModAlt, 'B'}},
    {HotkeyAction::QuickSet, "hotkey.quickSet", "Quick Set popup at the pointer", {kModControl | kModAlt, 'Q'}},
};
// Settings arrays and loops all run to kHotkeyCount, so a row added or removed without changing
// the count stops the build here.
static_assert(sizeof kRows / sizeof kRows[0] == kHotkeyCount);

// Evaluated while compiling. hotkeyRow and the settings arrays use an action's number as the
// index, so two swapped rows would give one action the other's name and key.
constexpr bool rowsInActionOrder() {
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        if (static_cast<uint32_t>(kRows[i].action) != i) return false;
    }
    return true;
}
static_assert(rowsInActionOrder(), "row i is the row of action i");

struct Modifier {
    uint32_t bit;
    const char* name;
};
// keyText writes modifiers in this order, whatever order they were typed in; parseKeyText accepts
// them in any order.
constexpr Modifier kModifiers[] = {{kModControl, "Ctrl"}, {kModAlt, "Alt"}, {kModShift, "Shift"}, {kModWin, "Win"}};

struct NamedKey {
    uint32_t key;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {0x13, "Pause"}, {0x20, "Space"}, {0x21, "PageUp"}, {0x22, "PageDown"}, {0x23, "End"},    {0x24, "Home"},
    {0x25, "Left"},  {0x26, "Up"},    {0x27, "Right"},  {0x28, "Down"},     {0x2D, "Insert"}, {0x2E, "Delete"},
};
// The function keys have consecutive codes, so the number comes from a subtraction: 0x78 - 0x70 +
// 1 is F9.
constexpr uint32_t kKeyF1 = 0x70, kKeyF24 = 0x87;

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 can be,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string keyName(uint32_t key) {
    // For letters and digits the virtual-key code equals the ASCII code, so the code itself is the
    // text.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return {static_cast<char>(key)};
    if (key >= kKeyF1 && key <= kKeyF24) return "F" + std::to_string(key - kKeyF1 + 1);
    for (const NamedKey& k : kNamedKeys) {
        if (k.key == key) return k.name;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Writes exactly two digits, the form parseKeyName reads back; bits above the low eight are
    // dropped.
    return std::string("0x") + kHex[(key >> 4) & 0xF] + kHex[key & 0xF];
}

// The inverse of keyName, ignoring case. The length and first characters choose the form, and a
// name that fits none of them gives nullopt.
std::optional<uint32_t> parseKeyName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint32_t>(c);
        return std::nullopt;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (equalNoCase(name, k.name)) return k.key;
    }
    // At most two digits follow the F, so n stays below 100 and cannot overflow. "F9" gives 0x70 +
    // 9 - 1 = 0x78; "F0" and "F25" fail the range check below.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        uint32_t n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + static_cast<uint32_t>(c - '0');
        }
        if (n >= 1 && n <= kKeyF24 - kKeyF1 + 1) return kKeyF1 + n - 1;
        return std::nullopt;
    }
    // Needs exactly two hex digits: "0x6A" gives 6 * 16 + 10 = 0x6A. A code that has a name is
    // accepted too, but keyText writes it back by name, so "0x20" returns as "Space".
    if (name.size() == 4 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        uint32_t n = 0;
        for (char c : name.substr(2)) {
            // isxdigit runs first, so the later branches see only 0-9, A-F and a-f; -1 marks any
            // other character.
            const int d = std::isxdigit(static_cast<unsigned char>(c)) == 0 ? -1
                          : c <= '9'                                      ? c - '0'
                                                                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        // 0 is "no key", and the modifier keys themselves are no hotkey.
        if (n == 0 || (n >= 0x10 && n <= 0x12)) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

}  // namespace

std::span<const HotkeyRow> hotkeyTable() { return kRows; }

HotkeySettings defaultHotkeys() {
    HotkeySettings settings{};
    for (uint32_t i = 0; i < kHotkeyCount; ++i) settings[i] = {false, kRows[i].suggested};
    return settings;
}

std::string keyText(HotkeyKey key) {
    // Modifiers without a key also give empty text, which bindingText takes as "no key".
    if (key.key == 0) return {};
    std::string text;
    for (const Modifier& m : kModifiers) {
        if ((key.modifiers & m.bit) != 0) text += std::string(m.name) + "+";
    }
    return text + keyName(key.key);
}

// Takes modifiers off the front up to each plus sign, then reads what is left as the key.
// "Ctrl+Alt+S" sets bits 2 and 1, making 3, and leaves 'S'. A key without modifiers is accepted,
// and a repeated modifier changes nothing because the bits are ORed.
std::optional<HotkeyKey> parseKeyText(std::string_view text) {
    HotkeyKey key;
    while (true) {
        const size_t plus = text.find('+');
        // A last part of "+" alone would be the plus key, which has no name here: not understood.
        if (plus == std::string_view::npos) break;
        const std::string_view part = text.substr(0, plus);
        bool known = false;
        for (const Modifier& m : kModifiers) {
            if (equalNoCase(part, m.name)) {
                key.modifiers |= m.bit;
                known = true;
            }
        }
        // An empty part matches no modifier, so "Ctrl++S" is refused here.
        if (!known) return std::nullopt;
        text = text.substr(plus + 1);
    }
    // After a trailing plus, as in "Ctrl+", the text is empty and parseKeyName refuses it, as it
    // does for wholly empty input.
    const std::optional<uint32_t> k = parseKeyName(text);
    if (!k) return std::nullopt;
    key.key = *k;
    return key;
}

std::string bindingText(const HotkeyBinding& binding) {
    const std::string key = keyText(binding.key);
    // "on" without a key is written as "off", since parseBinding would refuse a bare "on" at the
    // next read.
    const char* state = binding.on && !key.empty() ? "on" : "off";
    return key.empty() ? std::string(state) : std::string(state) + " " + key;
}

std::optional<HotkeyBinding> parseBinding(std::string_view text) {
    const size_t space = text.find(' ');
    // Without a space, npos as the length takes the whole text as the state.
    const std::string_view state = text.substr(0, space);
    HotkeyBinding binding;
    if (equalNoCase(state, "on")) {
        binding.on = true;
    } else if (!equalNoCase(state, "off")) {
        return std::nullopt;
    }
    if (space == std::string_view::npos) {
        // "on" needs a key to be on with.
        if (binding.on) return std::nullopt;
        return binding;
    }
    std::string_view rest = text.substr(space + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // "off" followed only by spaces reaches this with empty text and is refused, unlike "off"
    // alone.
    const std::optional<HotkeyKey> key = parseKeyText(rest);
    if (!key) return std::nullopt;
    binding.key = *key;
    return binding;
}

HotkeySettings readHotkeys(ExtraSettings& file) {
    // Starting from the defaults means a missing or refused line needs no further work: only a
    // fully parsed binding replaces an entry.
    HotkeySettings settings = defaultHotkeys();
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        const std::optional<std::string> value = file.get(kRows[i].name);
        if (!value) continue;
        if (const std::optional<HotkeyBinding> binding = parseBinding(*value)) {
            settings[i] = *binding;
        } else {
            file.reject(kRows[i].name);
        }
    }
    return settings;
}

void writeHotkeys(ExtraSettings& file, const HotkeySettings& settings) {
    // Actions that are off are written too, with their key, so a chosen key survives being
    // switched off.
    for (uint32_t i = 0; i < kHotkeyCount; ++i) file.set(kRows[i].name, bindingText(settings[i]));
}

HotkeyDecision decideHotkey(HotkeyAction action, const HotkeyContext& c) {
    // A modal window takes the program's input: a key waits like the window's own keys and menus, but the
    // key that shows the window brings the modal window forward, which is where the user is wanted.
    if (c.modalOpen) return action == HotkeyAction::ShowHide ? HotkeyDecision{HotkeyEffect::ShowModal, 0} : HotkeyDecision{};
    const bool special = isSpecial(c.specialMode);
    switch (action) {
    case HotkeyAction::StartStop:
    case HotkeyAction::Reset:
        // The context menu's control section offers them outside the special modes; a game or a
        // Work-Rest cycle has its own commands (the turn, the switch, the notice's answers), and a
        // start, stop or reset from the boxes there would break its clocks.
        if (special) return {};
        return {HotkeyEffect::Command, action == HotkeyAction::StartStop ? uint32_t{CMD_START_STOP} : uint32_t{CMD_RESET}};
    case HotkeyAction::StartAll:
    case HotkeyAction::StopAll:
        // The context menu offers them with several independent views, outside the special modes.
        if (special || c.lastViewIndex == 0 || c.mutEx || c.series) return {};
        return {HotkeyEffect::Command, action == HotkeyAction::StartAll ? uint32_t{CMD_START_ALL} : uint32_t{CMD_STOP_ALL}};
    case HotkeyAction::ShowHide:
        return {HotkeyEffect::ShowOrHide, 0};
    case HotkeyAction::QuickSet:
        // As the left click offers it, less its own switch (that one is about the click): never in a
        // special mode, with random times or over a ringing view.
        if (special || c.randomOn || isEnded(c.selectedState)) return {};
        return {HotkeyEffect::QuickSet, 0};
    }
    return {};
}

}  // namespace bix
