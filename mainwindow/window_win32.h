// The main window on Win32, as the rules and the commands reach it: the notifications from any thread and
// the commands' own actions (sizes, styles, the dialogs). The object is bound to its window as the window
// is created, and owns what only the window keeps: the system menu's cache and the media window.
#pragma once

#include <windows.h>

#include <string>

#include "mainwindow/commands.h"
#include "platform/app_win32.h"
#include "platform/media_win32.h"

namespace bix {

class Win32Window : public WindowActions {
public:
    explicit Win32Window(App& s) : s_(s) {}

    // The object of the main window, as its creation parameter bound it (GWLP_USERDATA); null before
    // WM_NCCREATE and for any other window.
    static Win32Window* of(HWND window);
    static void bind(HWND window, const CREATESTRUCTA& creation);
    App& record() const { return s_; }
    MediaWindow& mediaWindow() { return media_; }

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
    void requestAwake(AwakeRequest request) override;
    void setWakeTimer(const WakeTimer& timer) override;
    WindowSight windowSight() override;
    void showAlarmNotification(const AlarmNotification& notification) override;
    void withdrawAlarmNotification() override;

    // The main thread, from a command.
    const DisplayGeometry& geometry() override;
    void showNormalAndResize(int32_t width, int32_t height) override;
    void restoreWindow() override;
    void maximiseWindow() override;
    void setOnTop(uint32_t onTop) override;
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
    // What the notifications above do once they are on the main thread.
    void showButtonCaptions();
    void showControls();
    void buildSystemMenu();

    App& s_;
    MediaWindow media_;
    // The caption the system menu was last built with; an identical menu is not built again, so an open
    // system menu is not pulled away under the pointer (main thread only).
    std::string systemMenuCaption_;
    bool systemMenuBuilt_ = false;
};

}  // namespace bix
