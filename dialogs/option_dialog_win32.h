// What the Chess Clock and Work-Rest option dialogs share on Win32: the action list with its file box,
// Change and Test, the digit boxes, the tooltips and the promptOpen mark of an open dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "dialogs/page_controls_win32.h"
#include "modes/option_rules.h"
#include "platform/app_win32.h"

namespace bix {

// The action list 1100 filled and showing kind, and the file box 1008 showing file; the kind the list
// shows now.
void fillAlarmChoice(HWND dialog, uint32_t kind, const char (&file)[kPathSize]);
uint32_t shownAction(HWND dialog);
// The file box 1008 and "Change" only for the kinds that name a file or folder.
void enableAlarmPath(HWND dialog, uint32_t kind);
// "Change" and "Test" of the alarm; false for any other control.
bool onAlarmButton(App& app, HWND dialog, int id);

// A text box's text (at most 599 characters) and an unsigned number box (0 when it holds no number).
std::string boxText(HWND dialog, int id);
uint32_t boxNumber(HWND dialog, int id);
// A number box of at most digits digits with its up-down from 0 to 99.
void setDigitBox(HWND dialog, int box, int spin, uint32_t value, uint32_t digits = kDigitBoxDigits);
void setCheck(HWND dialog, int id, uint32_t value);
bool checked(HWND dialog, int id);

// promptOpen is a count (a notice may be up at the same time); an option dialog holds one mark from
// its opening until it is answered.
class PromptOpenMark {
public:
    explicit PromptOpenMark(Core& core);
    ~PromptOpenMark() { release(); }
    PromptOpenMark(const PromptOpenMark&) = delete;
    PromptOpenMark& operator=(const PromptOpenMark&) = delete;
    void release();

private:
    Core& core_;
    bool held_ = true;
};

// The state of an open option dialog, on the opening thread's stack while it is up.
struct OptionDialog {
    App& app;
    PromptOpenMark mark;
    std::span<const TipRow> tips;  // added after init, removed when the dialog ends
};
using OptionDialogInit = void (*)(HWND dialog, OptionDialog& d);
using OptionDialogCommand = void (*)(HWND dialog, OptionDialog& d, int id, int notification);
// Opens the option dialog templateId modally over the main window, with promptOpen marked and every
// view stopped first; WM_INITDIALOG goes to init (then the tooltips are added) and WM_COMMAND to command.
void runOptionDialog(App& app, HWND mainWindow, int templateId, std::span<const TipRow> tips, OptionDialogInit init,
                     OptionDialogCommand command);
// Ends the dialog with result: its tooltips removed and its promptOpen mark given back.
void endOptionDialog(HWND dialog, OptionDialog& d, INT_PTR result);

// A name box filled from its shared field, typing limited to the field.
void setNameBox(HWND dialog, int id, const char (&field)[kNameSize]);

}  // namespace bix
