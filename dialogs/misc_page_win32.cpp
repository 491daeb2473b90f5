// The Misc page: menu switches, random range, transparency, tray, window switches, the start/stop key,
// and the buttons Help, Reset, Open dWords.txt and Simple.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "core/count_engine.h"
#include "core/misc_rules.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/prompt_count_win32.h"
#include "dialogs/sheet_page_win32.h"
#include "platform/accessible_win32.h"
#include "platform/lazy_library_win32.h"
#include "platform/prompt_win32.h"
#include "platform/tray_icon_win32.h"
#include "platform/window_effects_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Connects the Misc page's window messages to the shared rules in fillMiscPage and storeMiscPage.
// Setting up the page prepares lists, ranges and tips and then fills the controls; activating it
// fills them again, and leaving it stores them and brings the main window's on-top state and tray
// icon into line. Edits therefore stay in the controls until the page is left, while the four
// buttons act at once. A reset changes the settings behind the controls, so it must refill the
// page itself.
constexpr TipRow kTips[] = {
    {IDC_MISC_HELP, "Shows help file"},
    {IDC_MISC_RESET, "Resets Bix settings to the just-installed defaults"},
    {IDC_MISC_OPEN_WORDS, "Open 'dWords.txt' quick set file. Bix must be restarted for the changes to take effect."},
    {IDC_MISC_RANDOM_BASE, "Minimum random time in minutes"},
    {IDC_MISC_RANDOM_SPREAD, "Maximum random time variance in minutes"},
    {IDC_MISC_SIMPLE, "Switch to Simple mode. This option hides most settings."},
    {IDC_MISC_AUTO_MINIMISE, "Minimises the window when the count is started"},
    {IDC_MISC_HIDE_BUTTONS, "Hide the control buttons in the main window"},
    {IDC_MISC_REMEMBER_POSITION, "Save the window position"},
    {IDC_MISC_ON_TOP, "Make the Bix countdown window the Top-Most window"},
    {IDC_MISC_REMEMBER_TIMES, "Saves Countdown Time"},
    {IDC_MISC_AUTO_RESET, "Resets the time to what is in the time windows whenever an alarm is started"},
    {IDC_MISC_TRANSPARENCY, "Bix Transparency percentage. Will not change until 'Transparent' is toggled."},
    {IDC_MISC_LESS_BUTTONS, "Hide all buttons except for Start and Reset at all times"},
    {IDC_MISC_TRAY, "System Tray display options"},
    {IDC_MISC_ALARM_ON_TOP, "Make the Bix Alarm window the Top-Most window"},
    {IDC_MISC_REVERSE_REVERSE, "Show Up when counting up, Down when counting down"},
    {IDC_MISC_MENU_MODE, "Enable menu option to change the mode and number of views"},
    {IDC_MISC_MENU_DAY, "Enable menu option to change the way days are displayed"},
    {IDC_MISC_MENU_ON_TOP, "Enable menu option to change Bixs on-top status"},
    {IDC_MISC_MENU_TRANSPARENT, "Enable menu option to change the transparency state"},
    {IDC_MISC_MENU_HIDE_BUTTONS, "Enable menu option to hide the buttons when the counter is active"},
    {IDC_MISC_MENU_SECONDS, "Enable menu option to change the way seconds are displayed"},
    {IDC_MISC_MENU_MUTE, "Enable menu option to mute the sound"},
    {IDC_MISC_MENU_RANDOM, "Enable menu option to allow the change to random times"},
    {IDC_MISC_MENU_TEXT, "Enable menu option that allows quick alert text changes"},
    {IDC_MISC_MENU_SOUND, "Enable menu option that allows quick alert sound changes"},
    {IDC_MISC_MENU_SIZE, "Enable menu option that allows quick window size changes"},
    {IDC_MISC_START_STOP_KEY, "Selects what key will start and stop the timer"},
};

// The question belongs to the sheet: owned by the main window alone it would leave the sheet usable, and
// the sheet could then be closed under the page that waits for the answer.
bool ask(App& app, HWND page, const char* message, const char* yes, PromptType type) {
    PromptRequest question;
    question.message = message;
    question.button1 = yes;
    question.button2 = "No, do not do this";
    question.type = type;
    PromptOpenCount count(app.core->rt);
    return runPrompt(app.instance, GetAncestor(page, GA_ROOT), question, &count) == 1;
}

void onInitDialog(App& app, HWND page) {
    nameDialogControls(page, IDD_MISC_PAGE);
    setUpDownRange(page, IDC_MISC_RANDOM_BASE_SPIN, 0, 255);
    setUpDownRange(page, IDC_MISC_RANDOM_SPREAD_SPIN, 0, 255);
    setUpDownRange(page, IDC_MISC_TRANSPARENCY_SPIN, 0, 100);
    DialogControls controls(page);
    controls.fillList(IDC_MISC_TRAY, kTrayNames, 3);
    controls.fillList(IDC_MISC_START_STOP_KEY, kStartStopKeyNames, 2);
    for (const TipRow& tip : kTips) addDialogTooltip(app, page, tip.id, tip.text);
    fillMiscPage(*app.core, controls);
}

void onKillActive(App& app, HWND page) {
    Core& core = *app.core;
    DialogControls controls(page);
    const TrayChange tray = trayChange(readShared(core.settings.trayIconMode), controls.selection(IDC_MISC_TRAY),
                                       readShared(core.rt.windowState));
    storeMiscPage(core, controls);
    applyOnTop(sheetOf(page).mainWindow, readShared(core.settings.onTop));
    if (tray == TrayChange::Add) setTrayIcon(app, sheetOf(page).mainWindow, NIM_ADD, kProgramTitle);
    if (tray == TrayChange::Remove) setTrayIcon(app, sheetOf(page).mainWindow, NIM_DELETE, nullptr);
}

void onHelp(App& app) {
    const std::string path = std::string(app.core->rt.programFolder) + "ReadMe.htm";
    lazyShellExecute(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void onReset(App& app, HWND page) {
    Core& core = *app.core;
    if (!ask(app, page, "Reset to default all settings?", "Yes, this is what I want.", PromptType::Plain)) return;
    const uint32_t trayBefore = readShared(core.settings.trayIconMode);
    resetToDefaults(core);
    // The page's tray list is filled again from the defaults below, so leaving the page would see no
    // change: the icon follows the defaults here.
    const TrayChange tray =
        trayChange(trayBefore, readShared(core.settings.trayIconMode), readShared(core.rt.windowState));
    if (tray == TrayChange::Add) setTrayIcon(app, sheetOf(page).mainWindow, NIM_ADD, kProgramTitle);
    if (tray == TrayChange::Remove) setTrayIcon(app, sheetOf(page).mainWindow, NIM_DELETE, nullptr);
    showEntry(core);
    DialogControls controls(page);
    fillMiscPage(core, controls);
    InvalidateRect(sheetOf(page).mainWindow, nullptr, FALSE);
}

void onOpenWords(App& app) {
    const std::string path = std::string(app.core->rt.dataFolder) + "dWords.txt";
    lazyShellExecute(nullptr, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void onSimple(App& app, HWND page) {
    Core& core = *app.core;
    if (!ask(app, page,
             "In Simple mode most settings are disabled. (To turn off this mode simply open the options window.) "
             "Change to Simple Mode?",
             "Yes, this would be easier", PromptType::SimpleMode)) {
        return;
    }
    writeShared(core.settings.featureLevel, 0);
}

void onCommand(App& app, HWND page, int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_MISC_HELP: onHelp(app); break;
        case IDC_MISC_RESET: onReset(app, page); break;
        case IDC_MISC_OPEN_WORDS: onOpenWords(app); break;
        case IDC_MISC_SIMPLE: onSimple(app, page); break;
        default: break;
    }
}

void onSetActive(App& app, HWND page) {
    DialogControls controls(page);
    fillMiscPage(*app.core, controls);
}

constexpr PageHandlers kHandlers{
    .init = onInitDialog, .command = onCommand, .setActive = onSetActive, .killActive = onKillActive};

}  // namespace

INT_PTR CALLBACK miscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return pageMessage(kHandlers, page, message, wParam, lParam);
}

}  // namespace bix
