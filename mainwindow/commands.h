// The command table: every WM_COMMAND id the main window handles, with its name and its handler, and the
// left click. The handlers reach the window only through WindowActions, so the whole table runs in tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/core.h"
#include "mainwindow/layout.h"

namespace bix {

// The main window as the commands see it: what every rule may tell it (MainWindow), and what only a
// command does to it (resize, styles, the dialogs). One object: the Core's window is this window.
class WindowActions : public MainWindow {
public:
    virtual const DisplayGeometry& geometry() = 0;
    virtual void showNormalAndResize(int32_t width, int32_t height) = 0;
    virtual void restoreWindow() = 0;
    virtual void maximiseWindow() = 0;
    virtual void setOnTop(uint32_t onTop) = 0;
    // Translucent at alpha (255 opaque), or drawn opaque again.
    virtual void setTranslucent(bool translucent, uint32_t alpha) = 0;
    virtual void destroyMainWindow() = 0;
    virtual void enableTimeBoxes(bool enable) = 0;
    virtual void playMediaFile() = 0;
    virtual void stopMediaFile() = 0;
    // Dialogs; each returns when it has closed.
    virtual void openOptionsSheet() = 0;
    virtual void openAboutBox() = 0;
    virtual void openChessOptions() = 0;
    virtual void openWorkRestOptions() = 0;
    // The Quick Set popup; returns its choice (a preset button, or kQuickSetCancel).
    virtual uint32_t openQuickSet() = 0;
    // A click made by the keyboard: the button's release posted to the main window, where it is handled
    // as the mouse's (right: the context menu; left: leftClick).
    virtual void postKeyboardClick(bool right) = 0;
};

struct CommandContext {
    Core& core;
    WindowActions& window;  // the same window as core.window
};

struct CommandEntry {
    uint32_t first;  // ids first..last share one handler
    uint32_t last;
    const char* name;
    void (*run)(CommandContext&, uint32_t id);
};

std::span<const CommandEntry> commandTable();
const CommandEntry* findCommand(uint32_t id);

// Only the low 16 bits of wParam name the command. False when the id is not in the table (the window
// procedure then passes the message on).
bool dispatchCommand(CommandContext& context, uintptr_t wParam);

// Another view selected: the display, the button captions and the system menu follow it.
void showSelection(CommandContext& context);

// The view under a click; a special mode or a keyboard-made click changes nothing.
void selectViewAt(CommandContext& context, uint32_t x, uint32_t y);

// The release of the left button over the client area (or the Q key's fake one).
void leftClick(CommandContext& context, uint32_t x, uint32_t y);

// The Quick Set popup, then its choice applied (the left click, the hotkey).
void runQuickSet(CommandContext& context);

// A key-down at the main window, carried out as the keyboard table decides: a posted command, the turn
// switched, a click made by the keyboard, another view selected. False when no row took the key (it goes
// on to the dialog manager and the focused control).
bool pressKey(CommandContext& context, uint32_t virtualKey, bool ctrlHeld);

constexpr int32_t kSmallWidth = 155, kSmallHeight = 120;
constexpr int32_t kMediumWidth = 480, kMediumHeight = 320;
constexpr int32_t kLargeWidth = 800, kLargeHeight = 600;

}  // namespace bix
