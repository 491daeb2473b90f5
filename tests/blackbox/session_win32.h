// What the black-box scenarios drive Bix.exe with: a fresh program folder, the running process and its
// windows, waiting for conditions, the settings file, posted commands and keys, and screen pixels.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/settings_block.h"

namespace bix::blackbox {

// Checks print one line each and count failures; a scenario passes when none failed.
class Checks {
public:
    bool expect(bool ok, const std::string& what);
    bool equal(const std::string& actual, const std::string& expected, const std::string& what);
    bool equal(int64_t actual, int64_t expected, const std::string& what);
    void note(const std::string& text);
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

// Polls condition every 20 ms until it holds or the timeout passes; prints how long it took.
bool waitFor(Checks& checks, const std::string& what, const std::function<bool()>& condition, DWORD timeoutMs = 20000);

std::string windowsPath(const std::string& path);  // a Unix path as Wine's Z: drive shows it

// A folder made anew for one scenario, holding a copy of Bix.exe, its help page and word list.
class ProgramFolder {
public:
    ProgramFolder(const std::string& root, const std::string& scenario, const std::string& bixExe);
    const std::string& path() const { return path_; }  // with a trailing backslash
    std::string file(const std::string& name) const { return path_ + name; }
    void writeSettings(const SettingsBlock& block) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::vector<uint8_t> readFile(const std::string& name) const;

private:
    std::string path_;
};

// A settings block as a user's file would hold it after a normal first start answered "No".
SettingsBlock normalSettings();
// The same with the first view set to 2 s, ending in a notice (no flash) that shows text.
SettingsBlock noticeSettings(const std::string& text);

// Reads a 32-bit little-endian value or a text at a settings-file offset.
uint32_t fileWord(const std::vector<uint8_t>& file, size_t offset);
std::string fileText(const std::vector<uint8_t>& file, size_t offset);
constexpr size_t kHeaderSize = 8;
constexpr size_t viewOffset(uint32_t v) { return kHeaderSize + 1528 + 2028 * v; }

class BixProcess {
public:
    // Starts Bix.exe of the folder with arguments (appended to the quoted program path).
    BixProcess(Checks& checks, const ProgramFolder& folder, const std::string& arguments);
    ~BixProcess();  // ends a process that is still running, so a failed scenario leaves nothing behind
    BixProcess(const BixProcess&) = delete;
    BixProcess& operator=(const BixProcess&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD pid() const { return pid_; }
    HWND waitForMainWindow();
    // The main window, then the end of the timing thread's start-up: its last step refreshes the captions,
    // and the direction button of a view counting down offers "Up".
    bool waitForStartUp();
    HWND waitForPrompt();  // the program's prompt dialog, when one is shown
    HWND mainWindow() const { return main_; }
    bool running() const;
    // Closes the main window and waits for the process to end.
    bool closeAndWait(UINT message = WM_CLOSE);
    bool waitForExit(DWORD timeoutMs);
    // Ends the process at once, as a crash or a power cut would, and waits until it has gone.
    void kill();

    void post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void command(UINT id) { post(WM_COMMAND, id, 0); }
    void key(UINT virtualKey);
    std::string text(int controlId);
    std::string title();
    UINT boxValue(int controlId);
    void setBox(int controlId, UINT value);
    RECT windowRect();
    SIZE windowSize();
    LONG extendedStyle();
    // Everything posted before this point has been handled when it returns (the window is resized to
    // alternate sizes as a marker).
    bool sync();
    bool responsive();

private:
    HWND findWindow(const char* cls) const;

    Checks& checks_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND main_ = nullptr;
    bool syncLarge_ = false;
    bool endAsked_ = false;  // the scenario closed, killed or waited for the end of the process
};

// Pixels of a screen area as 0xRRGGBB values.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
    // Share of the pixels in a rectangle whose colour is within tolerance of rgb.
    double share(const RECT& r, uint32_t rgb, int tolerance = 60) const;
    bool saveBmp(const std::string& path) const;
};
// The screen's pixels in area (of the X display Wine draws on), through files in folder.
Screenshot captureScreen(const RECT& area, const std::string& folder);
// The smallest rectangle holding the pixels of area that ink accepts; empty when there are none.
template <class Ink>
RECT inkBounds(const Screenshot& shot, const RECT& area, Ink ink) {
    RECT b{area.right, area.bottom, area.left, area.top};
    for (LONG y = std::max<LONG>(area.top, 0); y < area.bottom && y < shot.height; ++y) {
        for (LONG x = std::max<LONG>(area.left, 0); x < area.right && x < shot.width; ++x) {
            if (!ink(shot.at(x, y))) continue;
            b.left = std::min(b.left, x), b.top = std::min(b.top, y);
            b.right = std::max(b.right, x + 1), b.bottom = std::max(b.bottom, y + 1);
        }
    }
    return b.right > b.left ? b : RECT{0, 0, 0, 0};
}
// The display area of the main window (below the 60-pixel strip) in screen coordinates.
RECT displayArea(HWND window, int top = 60);
RECT clientOnScreen(HWND window);  // the whole client area
// The screen's dpi; the driver is made dpi-aware first, since Wine maps the coordinates an unaware
// program passes.
uint32_t screenDpi();
std::string rectText(const RECT& r);  // "(left, top) - (right, bottom)"

// A window's class name, title, and the id of the process it belongs to.
std::string className(HWND window);
std::string windowTitle(HWND window);
// The text of control id of a dialog, by WM_GETTEXT: an edit control keeps its text itself, where another
// process's GetWindowText cannot see it.
std::string itemText(HWND dialog, int id);
DWORD processOf(HWND window);
// The top-level windows of this desktop (or of desk) that keep accepts, in the system's order.
std::vector<HWND> topLevelWindows(const std::function<bool(HWND)>& keep, HDESK desk = nullptr);
// The windows below parent, at any depth, that keep accepts.
std::vector<HWND> childWindows(HWND parent, const std::function<bool(HWND)>& keep);
// The visible top-level windows of every process but the one with id pid.
std::vector<HWND> windowsOfOthers(DWORD pid);
// The prompt dialogs (notices and questions) of process pid shown now, on this desktop or on desk. The
// window's own visible style counts: IsWindowVisible also asks the parents, and the desktop window of
// another desktop is not one of this desktop's visible windows.
std::vector<HWND> promptsOf(DWORD pid, HDESK desk = nullptr);
// Puts the pointer at a screen point and waits until the X server has it there too. Returns where the
// pointer is then: the point, or where it stayed when Wine would not move it.
POINT putPointer(POINT at);
// Brings the window to 800 x 600, on top, at the screen's corner, the pointer off it.
bool largeAtCorner(Checks& c, BixProcess& bix);
// The hidden media window, a child of the main window while a media file plays; null without one.
HWND mediaWindowOf(HWND main);

// One text of a version record that GetFileVersionInfoA read (FileDescription, FileVersion, ...).
std::string versionString(const std::vector<char>& info, const char* name);

}  // namespace bix::blackbox
