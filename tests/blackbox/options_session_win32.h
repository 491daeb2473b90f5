// Reaching the options sheet, its pages, the questions, the Quick Set popup and the system choosers of
// Bix.exe from the driver: windows found by process and look, page controls by id, lists and buttons
// worked with their own messages and the notifications a user's click would send.
#pragma once

#include <windows.h>

#include <string>

#include "core/settings_block.h"
#include "tests/blackbox/session_win32.h"

namespace bix::blackbox {

// A visible top-level window of the program's process whose class is cls and that satisfies test.
HWND findProgramWindow(BixProcess& bix, const char* cls, bool (*test)(HWND));
HWND waitForSheet(Checks& c, BixProcess& bix);      // the options sheet ("Bix 1.55" with tabs)
HWND waitForQuestion(Checks& c, BixProcess& bix);   // the prompt dialog
HWND waitForPopup(Checks& c, BixProcess& bix);      // the Quick Set popup
HWND waitForTitled(Checks& c, BixProcess& bix, const char* title);  // a chooser, by its caption
bool waitGone(Checks& c, const std::string& what, HWND window);

std::string windowText(HWND window);
std::string questionMessage(HWND question);
void press(HWND dialog, int buttonId);  // posts BM_CLICK to the button

// Page controls: children of the page dialogs inside the sheet; where an id repeats on several pages
// the visible one counts.
HWND pageControl(HWND sheet, int id);
bool showPage(Checks& c, HWND sheet, int index, int controlOfPage);  // PSM_SETCURSEL, then waits
void pressSheet(HWND sheet, int button);                             // IDOK or IDCANCEL

bool isChecked(HWND sheet, int id);
void setChecked(HWND sheet, int id, bool on);  // BM_SETCHECK, then the BN_CLICKED a click sends
int listSelection(HWND sheet, int id);
int listCount(HWND sheet, int id);
std::string listItem(HWND sheet, int id, int index);  // the wide CB_GETLBTEXT; the ANSI one is cut
void selectItem(HWND sheet, int id, int index);       // CB_SETCURSEL, then CBN_SELCHANGE
std::string controlText(HWND sheet, int id);
void setControlText(HWND sheet, int id, const std::string& text);
bool isEnabled(HWND sheet, int id);

// Items of a list of any dialog (the choosers' too): the index of text, and a choice as a click makes it.
int findListItem(HWND combo, const std::string& text);
void pickListItem(HWND combo, int index);

// Memory inside the process that owns a window, for the messages whose arguments are pointers.
class RemoteMemory {
public:
    RemoteMemory(HWND window, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;
    char* address() const { return static_cast<char*>(address_); }
    bool write(const void* data, size_t size, size_t offset = 0);
    bool read(void* data, size_t size, size_t offset = 0);

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// The folder browser's own message, with the path placed inside the program.
bool browseTo(HWND browser, const std::string& path);
// The text the program's tooltip window holds for control (empty when it has no tool).
std::string tooltipText(BixProcess& bix, HWND control);

// A saved settings file as its block (zeros when the file is too short).
SettingsBlock readSettings(const std::vector<uint8_t>& file);

// Opens the sheet by the Options command and waits for it.
HWND openSheet(Checks& c, BixProcess& bix);

}  // namespace bix::blackbox
