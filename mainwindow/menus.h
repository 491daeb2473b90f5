// The context menu and the system-menu additions as data: entries, the conditions that offer them and
// the checks they carry. The Win32 side only turns this model into menus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"

namespace bix {

struct MenuEntry {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string text;
    uint32_t command = 0;  // the WM_COMMAND id (the system command id for the system menu)
    bool checked = false;
    std::vector<MenuEntry> entries;  // a submenu's entries
};

// The window's buttons and close box do the control section's jobs unless the window is hidden, the
// buttons are, several views show, or the tray icon is there for good.
bool controlSectionShown(Core& core);

std::vector<MenuEntry> contextMenu(Core& core);

// Appended below the window's standard system menu: a separator, Start or Stop (the caption the window
// shows, from Core::captions), Reset and Small.
std::vector<MenuEntry> systemMenuAdditions(const char* startStopCaption);

}  // namespace bix
