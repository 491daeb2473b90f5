// Turns the menu model into popup menus and system-menu entries.
#include "mainwindow/menus_win32.h"

#include <string>
#include <utility>

#include "core/time_text.h"
#include "mainwindow/commands_win32.h"
#include "mainwindow/menus.h"
#include "platform/media_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

class PopupMenu {
public:
    PopupMenu() : menu_(CreatePopupMenu()) {}
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    ~PopupMenu() {
        if (menu_ != nullptr) DestroyMenu(menu_);  // destroys the submenus attached to it too
    }
    HMENU get() const { return menu_; }
    HMENU release() { return std::exchange(menu_, nullptr); }

private:
    HMENU menu_;
};

// A user's texts from the word list may hold "&", which a menu would take as a mnemonic mark.
std::string menuText(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

void append(HMENU menu, const MenuEntry& e) {
    switch (e.kind) {
    case MenuEntry::Kind::Separator:
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        break;
    case MenuEntry::Kind::Command:
        AppendMenuA(menu, static_cast<UINT>(MF_STRING | (e.checked ? MF_CHECKED : MF_UNCHECKED)), e.command, menuText(e.text).c_str());
        break;
    case MenuEntry::Kind::Submenu: {
        PopupMenu sub;
        for (const MenuEntry& child : e.entries) append(sub.get(), child);
        if (AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub.get()), menuText(e.text).c_str())) {
            sub.release();  // the parent owns it now
        }
        break;
    }
    }
}

}  // namespace

void showContextMenu(Shell& s, LPARAM position) {
    Core& core = *s.core;
    selectViewUnder(s, position);
    // A sound that has played to its end is closed, though its entry is still offered this once.
    const uint32_t length = readShared(core.rt.soundLength);
    if (length != 0 && mediaPosition(s) == length) s.window->postCommand(CMD_TERMINATE_SOUND);

    PopupMenu menu;
    for (const MenuEntry& e : contextMenu(core)) append(menu.get(), e);
    POINT pointer{};
    GetCursorPos(&pointer);
    SetForegroundWindow(s.mainWindow);
    TrackPopupMenuEx(menu.get(), TPM_RIGHTALIGN | TPM_BOTTOMALIGN, pointer.x, pointer.y, s.mainWindow, nullptr);
    // The known quirk of menus shown for a window brought forward: without a message after it, the next
    // click outside may not close the menu at once.
    PostMessageA(s.mainWindow, WM_NULL, 0, 0);
}

void rebuildSystemMenu(Shell& s) {
    // Every Start/Stop asks; only a changed caption makes a new menu, so an open system menu is not
    // pulled away under the pointer.
    const char* shown = s.core->captions.showSystemMenu(*s.core);
    const std::string caption = shown;
    if (s.systemMenuBuilt && caption == s.systemMenuCaption) return;
    GetSystemMenu(s.mainWindow, TRUE);
    HMENU menu = GetSystemMenu(s.mainWindow, FALSE);
    if (menu == nullptr) {
        s.core->captions.systemMenuNotShown();
        return;
    }
    for (const MenuEntry& e : systemMenuAdditions(shown)) append(menu, e);
    s.systemMenuCaption = caption;
    s.systemMenuBuilt = true;
}

}  // namespace bix
