// The main window on Win32, as the rules and the commands reach it: the notifications from any thread and
// the commands' own actions (sizes, styles, the dialogs).
#pragma once

#include "mainwindow/commands.h"
#include "mainwindow/shell_win32.h"

namespace bix {

class Win32Window : public WindowActions {
public:
    explicit Win32Window(Shell& s) : s_(s) {}

    // Any thread; calls that need the main thread are handed over to it.
    void postCommand(uint32_t id) override;
    uint32_t readTimeBox(TimeBox box) override;
    void writeTimeBox(TimeBox box, uint32_t value) override;
    void setWindowTitle(const char* text) override;
    void invalidateDisplay() override;
    void invalidateWindow(Background background) override;
    void updateButtonCaptions() override;
    void refreshControls() override;
    void rebuildSystemMenu() override;
    void minimiseMainWindow() override;
    bool readWindowPlacement(WindowPlacementRecord& placement) override;
    void showTaskbarProgress(const TaskbarProgress& progress) override;
    void announceDisplayChange(uint32_t changedViews) override;

    // The main thread, from a command.
    const DisplayGeometry& geometry() override;
    void showNormalAndResize(int32_t width, int32_t height) override;
    void restoreWindow() override;
    void maximiseWindow() override;
    void applyOnTop(uint32_t onTop) override;
    void setTranslucent(bool translucent, uint32_t alpha) override;
    void destroyMainWindow() override;
    void enableTimeBoxes(bool enable) override;
    void playMediaFile() override;
    void stopMediaFile() override;
    void openOptionsSheet() override;
    void openAboutBox() override;
    void openChessOptions() override;
    void openWorkRestOptions() override;
    uint32_t openQuickSet() override;
    void postKeyboardClick(bool right) override;

private:
    Shell& s_;
};

}  // namespace bix
