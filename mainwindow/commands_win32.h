// The command dispatch and the left click on the Win32 main window.
#pragma once

#include <windows.h>

#include "mainwindow/commands.h"
#include "mainwindow/shell_win32.h"

namespace bix {

// The commands' window actions on the real main window.
class Win32WindowActions : public WindowActions {
public:
    explicit Win32WindowActions(Shell& s) : s_(s) {}
    const DisplayGeometry& geometry() override;
    void showNormalAndResize(int32_t width, int32_t height) override;
    void restoreWindow() override;
    void maximiseWindow() override;
    void applyOnTop(uint32_t onTop) override;
    void applyTransparency(uint32_t alpha) override;
    void clearExtendedStyle() override;
    void destroyMainWindow() override;
    void enableTimeBoxes(bool enable) override;
    void playMediaFile() override;
    void stopMediaFile() override;
    void openHelpFile(const std::string& path) override;
    void openOptionsSheet() override;
    void openAboutBox() override;
    void openChessOptions() override;
    void openWorkRestOptions() override;
    void openQuickSet() override;
    void switchTurn() override;

private:
    Shell& s_;
};

// WM_COMMAND; false when the id is not a command (the message then goes to DefWindowProc).
bool onCommand(Shell& s, WPARAM wParam);
void onLeftClick(Shell& s, LPARAM position);
// The view under a click, as the context menu needs it before it opens.
void selectViewUnder(Shell& s, LPARAM position);

}  // namespace bix
