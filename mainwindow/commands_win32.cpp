// The commands' window actions on Win32, and the entry points of the window procedure.
#include "mainwindow/commands_win32.h"

#include <shellapi.h>

#include "dialogs/about_win32.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/quick_set.h"
#include "mainwindow/controls_win32.h"
#include "mainwindow/lazy_library_win32.h"
#include "mainwindow/media_win32.h"
#include "mainwindow/window_effects_win32.h"
#include "modes/chess.h"
#include "modes/chess_dialog_win32.h"
#include "modes/work_rest_dialog_win32.h"
#include "resources/ids.h"

namespace bix {

const DisplayGeometry& Win32WindowActions::geometry() { return s_.geometry; }

void Win32WindowActions::showNormalAndResize(int32_t width, int32_t height) {
    ShowWindow(s_.mainWindow, SW_SHOWNORMAL);
    SetWindowPos(s_.mainWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void Win32WindowActions::restoreWindow() { ShowWindow(s_.mainWindow, SW_RESTORE); }
void Win32WindowActions::maximiseWindow() { ShowWindow(s_.mainWindow, SW_MAXIMIZE); }
void Win32WindowActions::applyOnTop(uint32_t onTop) { bix::applyOnTop(s_.mainWindow, onTop); }
void Win32WindowActions::applyTransparency(uint32_t alpha) { bix::applyTransparency(s_.mainWindow, alpha); }
void Win32WindowActions::clearExtendedStyle() { SetWindowLongA(s_.mainWindow, GWL_EXSTYLE, 0); }
void Win32WindowActions::destroyMainWindow() { DestroyWindow(s_.mainWindow); }

void Win32WindowActions::enableTimeBoxes(bool enable) {
    for (int id : {IDC_HOURS, IDC_MINUTES, IDC_SECONDS, IDC_DAYS}) enableControl(s_.mainWindow, id, enable);
}

void Win32WindowActions::playMediaFile() { bix::playMediaFile(s_); }
void Win32WindowActions::stopMediaFile() { bix::stopMediaFile(s_); }

void Win32WindowActions::openHelpFile(const std::string& path) {
    lazyShellExecute(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32WindowActions::openOptionsSheet() { bix::openOptionsSheet(s_); }
void Win32WindowActions::openAboutBox() { bix::openAboutBox(s_); }
void Win32WindowActions::openChessOptions() { bix::openChessOptions(s_); }
void Win32WindowActions::openWorkRestOptions() { bix::openWorkRestOptions(s_); }

void Win32WindowActions::openQuickSet() {
    const uint32_t result = openQuickSetPopup(s_);
    applyQuickSetChoice(*s_.core, result);
}

void Win32WindowActions::switchTurn() { bix::switchTurn(*s_.core); }

bool onCommand(Shell& s, WPARAM wParam) {
    Win32WindowActions window(s);
    CommandContext context{*s.core, window};
    return dispatchCommand(context, wParam);
}

void onLeftClick(Shell& s, LPARAM position) {
    Win32WindowActions window(s);
    CommandContext context{*s.core, window};
    leftClick(context, LOWORD(position), HIWORD(position));
}

void selectViewUnder(Shell& s, LPARAM position) {
    Win32WindowActions window(s);
    CommandContext context{*s.core, window};
    selectViewAt(context, LOWORD(position), HIWORD(position));
}

}  // namespace bix
