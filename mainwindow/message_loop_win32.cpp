// The message loop and the keyboard table's actions.
#include "mainwindow/message_loop_win32.h"

#include "display/renderer_win32.h"
#include "mainwindow/keys.h"
#include "mainwindow/main_window_win32.h"
#include "modes/chess.h"

namespace bix {
namespace {

// Held when the high bit is set: GetKeyState then returns neither 0 nor 1.
bool ctrlHeld() {
    const SHORT state = GetKeyState(VK_CONTROL);
    return state != 0 && state != 1;
}

void selectView(Shell& s, uint32_t view) {
    writeShared(s.core->rt.selectedView, view);
    s.window->invalidateDisplay();
    s.window->updateButtonCaptions();
}

// True when a row of the table took the key.
bool applyKeyTable(Shell& s, const MSG& message) {
    Core& core = *s.core;
    const KeyContext context{readShared(core.rt.specialMode), readShared(core.settings.startStopKey),
                             core.lastViewIndex(), ctrlHeld()};
    const KeyDecision d = decideKey(static_cast<uint32_t>(message.wParam), context);
    switch (d.action) {
    case KeyAction::PassOn:
        return false;
    case KeyAction::Post:
        s.window->postCommand(d.command);
        break;
    case KeyAction::SwitchTurn:
        switchTurn(core);
        break;
    case KeyAction::Drop:
        break;
    case KeyAction::RightClick:
        writeShared(core.rt.keyboardClick, 1);
        PostMessageA(s.mainWindow, WM_RBUTTONUP, 0, 0);
        break;
    case KeyAction::LeftClick:
        writeShared(core.rt.keyboardClick, 1);
        PostMessageA(s.mainWindow, WM_LBUTTONUP, 0, 0);
        break;
    case KeyAction::PreviousView:
        selectView(s, previousView(core.selectedView(), core.lastViewIndex()));
        break;
    case KeyAction::NextView:
        selectView(s, nextView(core.selectedView(), core.lastViewIndex()));
        break;
    }
    return true;
}

}  // namespace

int runMessageLoop(Shell& s) {
    // Also brings back the normal state when the restored placement was minimised or maximised.
    ShowWindow(s.mainWindow, SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN) {
            if (applyKeyTable(s, message)) continue;
            // Tab between the controls, and the key to the control that has the focus.
            if (IsDialogMessageA(s.mainWindow, &message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    releaseDisplayBitmaps(s);
    return static_cast<int>(message.wParam);
}

}  // namespace bix
