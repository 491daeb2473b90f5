// What the chess, Work-Rest and About scenarios drive Bix.exe with beyond the session: its dialogs by
// title and control id, the settings block read from the running process, clock texts and the header
// band's pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/settings_block.h"
#include "tests/blackbox/options_session_win32.h"  // the control helpers serve any dialog
#include "tests/blackbox/session_win32.h"

namespace bix::blackbox {

// A visible dialog of the process that owns window, by its title; nullptr when there is none.
HWND findDialog(HWND window, const char* title);
HWND waitForDialog(Checks& c, HWND window, const char* title, DWORD timeoutMs = 20000);
bool waitForNoDialog(Checks& c, HWND window, const char* title, DWORD timeoutMs = 20000);

// Dialog controls, as a user's typing and clicking would change them (with the notification sent).
void setItemText(HWND dialog, int id, const std::string& text);
void chooseInList(HWND dialog, int id, int index);
void setCheck(HWND dialog, int id, bool on);  // and the click's BN_CLICKED
void pressButton(HWND dialog, int id);  // posted: the press may open or close a window

// The settings block inside the running process (the record the settings file is written from),
// found by a marker text the scenario put into view 3's alarm text.
class LiveSettings {
public:
    LiveSettings() = default;  // finds nothing
    LiveSettings(HWND mainWindow, const std::string& marker);
    ~LiveSettings();
    LiveSettings(const LiveSettings&) = delete;
    LiveSettings& operator=(const LiveSettings&) = delete;
    LiveSettings(LiveSettings&& other) noexcept;
    LiveSettings& operator=(LiveSettings&&) = delete;
    bool found() const { return address_ != 0; }
    // A consistent copy (two reads that agree); false when it cannot be read.
    bool read(SettingsBlock& block) const;
    // The time text of view v now, and it as whole seconds (-1 when it is no time).
    std::string timeText(uint32_t v) const;
    int64_t seconds(uint32_t v) const;
    uint32_t state(uint32_t v) const;

private:
    HANDLE process_ = nullptr;
    uintptr_t address_ = 0;
};

// Where the special-mode scenarios begin: the program of bix started up and large at the screen's
// corner (the header band in view), and its settings block found by the marker, each step with its
// check; nothing is found when a step failed.
LiveSettings largeWithLiveSettings(Checks& c, BixProcess& bix, const std::string& marker);
// View v of the running program counts: its state word is one of the running states.
bool running(const LiveSettings& live, uint32_t v);

// The text of the tooltip that the program's tooltip window holds for control id of dialog; empty when
// it has none. The tool record and the text buffer are placed in the program's own memory.
std::string tooltipText(HWND dialog, int id);

// A scenario's settings with its marker; the marker text is what LiveSettings looks for.
SettingsBlock markedSettings(const std::string& marker);
int64_t clockSeconds(const std::string& text);  // "01:05" -> 65, "1:00:00" -> 3600; -1 if no time

// A picture of a window as the screen shows it, saved as name in the scenario's folder.
void saveWindowPicture(Checks& c, const ProgramFolder& f, HWND window, const std::string& name);

// The header band (client 0..60) and what it shows.
RECT headerArea(HWND window);
// The turn arrow in the middle third of a header painted in text colour with back-colour text cells:
// -1 for "<<<<<<", +1 for ">>>>>>", 0 when no arrow can be seen.
int arrowDirection(const Screenshot& header, uint32_t textRgb, uint32_t backRgb);
// Share of back-colour pixels (the text cells) in a third of the header (0, 1 or 2).
double textShare(const Screenshot& header, int third, uint32_t backRgb);

}  // namespace bix::blackbox
