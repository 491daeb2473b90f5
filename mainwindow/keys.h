// The main window's keyboard table: which key-down becomes which command, click or view change.
#pragma once

#include <cstdint>

namespace bix {

// Virtual-key codes, as the system numbers them.
constexpr uint32_t kKeyF1 = 0x70;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyControl = 0x11;

enum class KeyAction {
    PassOn,        // no row takes it: the dialog manager and the focused control get it
    Post,          // post the command
    SwitchTurn,    // chess clock: switch the turn at once
    Drop,          // taken and thrown away
    RightClick,    // a synthetic right click: the context menu
    LeftClick,     // a synthetic left click: the left-click action
    PreviousView,
    NextView,
};

struct KeyContext {
    uint32_t specialMode = 0;
    uint32_t startStopKey = 0;  // 1: "S and Space"
    uint32_t lastViewIndex = 0;
    bool ctrlHeld = false;
};

struct KeyDecision {
    KeyAction action = KeyAction::PassOn;
    uint32_t command = 0;
};

KeyDecision decideKey(uint32_t virtualKey, const KeyContext& context);

uint32_t previousView(uint32_t selectedView, uint32_t lastViewIndex);
uint32_t nextView(uint32_t selectedView, uint32_t lastViewIndex);

}  // namespace bix
