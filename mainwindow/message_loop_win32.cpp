// The message loop, with the keyboard table before the dialog manager.
#include "mainwindow/message_loop_win32.h"

#include "mainwindow/commands.h"

namespace bix {
namespace {

// Held when the high bit is set: GetKeyState then returns neither 0 nor 1.
bool ctrlHeld() {
    const SHORT state = GetKeyState(VK_CONTROL);
    return state != 0 && state != 1;
}

// True when a row of the keyboard table took the key.
bool applyKeyTable(Win32Window& window, const MSG& message) {
    CommandContext context{*window.application().core, window};
    return pressKey(context, static_cast<uint32_t>(message.wParam), ctrlHeld());
}

}  // namespace

int runMessageLoop(Win32Window& window) {
    // Also brings back the normal state when the restored placement was minimised or maximised.
    ShowWindow(window.handle(), SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Noted before each message is handled: a dialog that the message opens takes the focus away (a
        // modal one after disabling the window, which clears the focus first).
        window.noteFocusedControl(GetFocus());
        if (message.message == WM_KEYDOWN) {
            if (applyKeyTable(window, message)) continue;
            // Tab between the controls, and the key to the control that has the focus.
            if (IsDialogMessageA(window.handle(), &message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    window.releaseDisplay();
    return static_cast<int>(message.wParam);
}

}  // namespace bix
