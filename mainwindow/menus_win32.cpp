// Turns the menu model into popup menus and system-menu entries.
#include "mainwindow/menus_win32.h"

#include <string>
#include <utility>

#include "mainwindow/commands.h"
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

void showContextMenu(App& app, HWND mainWindow, WindowActions& window, LPARAM position) {
    Core& core = *app.core;
    CommandContext context{core, window};
    selectViewAt(context, LOWORD(position), HIWORD(position));
    // A sound that has played to its end is closed, though its entry is still offered this once.
    const uint32_t length = readShared(core.rt.soundLength);
    if (length != 0 && core.host.mediaPosition() == length) window.postCommand(CMD_TERMINATE_SOUND);

    PopupMenu menu;
    for (const MenuEntry& e : contextMenu(core)) append(menu.get(), e);
    POINT pointer{};
    GetCursorPos(&pointer);
    SetForegroundWindow(mainWindow);
    TrackPopupMenuEx(menu.get(), TPM_RIGHTALIGN | TPM_BOTTOMALIGN, pointer.x, pointer.y, mainWindow, nullptr);
    // The known quirk of menus shown for a window brought forward: without a message after it, the next
    // click outside may not close the menu at once.
    PostMessageA(mainWindow, WM_NULL, 0, 0);
}

void appendMenuEntries(HMENU menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& e : entries) append(menu, e);
}

}  // namespace bix
