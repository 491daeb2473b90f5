// The message loop, with the keyboard table before the dialog manager.
#include "mainwindow/message_loop_win32.h"

#include "display/renderer_win32.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_window_state_win32.h"
#include "mainwindow/window_win32.h"

namespace bix {
namespace {

// Held when the high bit is set: GetKeyState then returns neither 0 nor 1.
bool ctrlHeld() {
    const SHORT state = GetKeyState(VK_CONTROL);
    return state != 0 && state != 1;
}

// True when a row of the keyboard table took the key.
bool applyKeyTable(App& s, const MSG& message) {
    Win32Window* window = Win32Window::of(s.mainWindow);
    if (window == nullptr) return false;
    CommandContext context{*s.core, *window};
    return pressKey(context, static_cast<uint32_t>(message.wParam), ctrlHeld());
}

// Noted before each message is handled: a dialog that the message opens takes the focus away (a modal
// one after disabling the window, which clears the focus first).
void noteFocusedControl(App& s) {
    MainWindowState& w = mainWindowState();
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(s.mainWindow, focus)) w.focusedControl = focus;
}

}  // namespace

int runMessageLoop(App& s) {
    // Also brings back the normal state when the restored placement was minimised or maximised.
    ShowWindow(s.mainWindow, SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        noteFocusedControl(s);
        if (message.message == WM_KEYDOWN) {
            if (applyKeyTable(s, message)) continue;
            // Tab between the controls, and the key to the control that has the focus.
            if (IsDialogMessageA(s.mainWindow, &message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    releaseDisplayBitmaps(mainWindowState().display);
    return static_cast<int>(message.wParam);
}

}  // namespace bix
