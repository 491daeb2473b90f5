// The Timer page: one view's look, alarm action and alarm text, chosen with the view selector.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "dialogs/alarm_test_win32.h"
#include "dialogs/options_sheet_win32.h"
#include "dialogs/page_controls_win32.h"
#include "dialogs/sheet_page_win32.h"
#include "modes/option_rules.h"
#include "platform/accessible_win32.h"
#include "platform/choosers_win32.h"
#include "platform/dpi_win32.h"
#include "platform/gdi_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Shows and edits the settings of one view at a time in a property-sheet page. The index of that
// view is kept in the page window's DWLP_USER word, and the handlers find their TimerView through
// it. Choices of font, colour, text size, action and repeat are written to the view at once, while
// the edit boxes wait for storeTimerPage, called when another view is picked or the page is left.
// fillTimerPage goes the other way, and the colour swatches are painted by onPaint from the stored
// values. The handlers are reached through the kHandlers table, which timerPageProc hands to
// pageMessage.
constexpr TipRow kTips[] = {
    {IDC_TIMER_FLASH, "Flash countdown screen when the time is up"},
    {IDC_TIMER_FILE, "File that will be played/executed as the alarm"},
    {IDC_TIMER_REPEAT, "Repeat Alarm Sound five times"},
    {IDC_TIMER_AUTO_RESTART, "Options For Automatic Alarm Repetition"},
    {IDC_TIMER_FILE_CHANGE, "Change alarm file"},
    {IDC_TIMER_INTERVAL, "How long in milliseconds between repetitions of the sound (This is also the flash interval)"},
    {IDC_TIMER_TEXT, "Text to show when the time is up"},
    {IDC_TIMER_TEST, "Test alarm action"},
    {IDC_TIMER_FONT_CHANGE,
     "Select font for countdown display (The size is used as a ratio setter unless the 'Text Size' mode is set to "
     "'Use Font Size')"},
    {IDC_TIMER_TEXT_COLOUR, "Select colour for the text in the countdown display"},
    {IDC_TIMER_BACK_COLOUR, "Select colour for the background in the countdown display"},
    {IDC_TIMER_AUTO_START, "Start this timer automatically when Bix starts"},
    {IDC_TIMER_TEXT_SIZE, "Text Size scaling method"},
    {IDC_TIMER_WARNING, "Make three warning beeps before the time is up"},
    {IDC_TIMER_BLANK_SCREEN, "Prevent viewing and access to desktop when the timer is finished"},
    {IDC_TIMER_ACTION, "Select what Bix will do to notify you of the count down completing"},
    {IDC_TIMER_VIEW, "Select what View you want to change"},
};

constexpr RECT kTextSwatch = {100, 72, 300, 92};
constexpr RECT kBackSwatch = {100, 99, 300, 119};
// How often onTestTimer looks whether the tested sound has ended, so the button's caption can lag
// behind the sound by about half a second.
constexpr UINT kTestPollMs = 500;

// The page's view lives with the page, so it is set once when the page is made and kept while the
// user visits the other pages.
uint32_t pageView(HWND page) { return static_cast<uint32_t>(GetWindowLongPtrA(page, DWLP_USER)) % kViewCount; }
void setPageView(HWND page, uint32_t v) { SetWindowLongPtrA(page, DWLP_USER, static_cast<LONG_PTR>(v)); }

TimerView& pageViewRecord(App& app, HWND page) { return app.core->view(pageView(page)); }

void repaintMainWindow(HWND page) { InvalidateRect(sheetOf(page).mainWindow, nullptr, FALSE); }

void onInitDialog(App& app, HWND page) {
    nameDialogControls(page, IDD_TIMER_PAGE);
    Core& core = *app.core;
    DialogControls controls(page);
    controls.fillList(IDC_TIMER_AUTO_RESTART, kAutoRestartNames, 4);
    controls.fillList(IDC_TIMER_TEXT_SIZE, kTextSizeNames, 3);
    controls.fillList(IDC_TIMER_ACTION, kAlarmActionNames, kAlarmActionCount);
    controls.fillList(IDC_TIMER_VIEW, kViewNames, 4);
    controls.fillList(IDC_TIMER_TEXT_SHOW, kTextShowNames, 3);
    // The list is sized to its capacity and textCount says how many entries are filled: with room
    // for 10 and 3 texts read, only the first 3 are added. The size test also keeps the index
    // inside the list should the count exceed it.
    for (uint32_t i = 0; i < core.rt.textCount && i < core.rt.textList.size(); ++i) {
        SendDlgItemMessageA(page, IDC_TIMER_TEXT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(core.rt.textList[i].text));
    }
    // The boxes hold no more than their fields can keep.
    SendDlgItemMessageA(page, IDC_TIMER_FILE, EM_LIMITTEXT, kPathSize - 1, 0);
    SendDlgItemMessageA(page, IDC_TIMER_TEXT, CB_LIMITTEXT, kPathSize - 1, 0);
    setUpDownRange(page, IDC_TIMER_INTERVAL_SPIN, 0, 32767);
    for (const TipRow& tip : kTips) addDialogTooltip(app, page, tip.id, tip.text);
    // The page starts on the view selected in the main program. From here on it follows only its
    // own selector.
    const uint32_t v = core.selectedView();
    controls.select(IDC_TIMER_VIEW, v);
    setPageView(page, v);
    fillTimerPage(core, controls, v);
}

// The selector already shows the new view while pageView still gives the old one, so the boxes
// must be stored before the index changes. Going from view 0 to view 2, the edits are saved into
// 0, the index becomes 2, and the controls are refilled from 2. A selection out of range leaves
// the index alone, and the same view is shown again. The page is invalidated because the swatches
// are painted, not controls that a refill would update.
void onViewChanged(App& app, HWND page) {
    DialogControls controls(page);
    storeTimerPage(*app.core, controls, pageView(page));
    const uint32_t chosen = controls.selection(IDC_TIMER_VIEW);
    if (chosen < kViewCount) setPageView(page, chosen);
    fillTimerPage(*app.core, controls, pageView(page));
    InvalidateRect(page, nullptr, TRUE);
}

// After a chooser only what it changed is shown again, so the boxes' unsaved edits stay as typed.
void onChangeFont(App& app, HWND page) {
    // The chooser works on local copies, so cancelling it leaves the view untouched. Its owner is
    // the top-level sheet, not the page, which is a child window.
    TimerView& view = pageViewRecord(app, page);
    uint32_t size = readShared(view.fontSize);
    char face[kPathSize];
    readSharedText(view.fontFace, kPathSize, face);
    if (!chooseFont(GetAncestor(page, GA_ROOT), face, size)) return;
    writeSharedText(view.fontFace, kPathSize, face);
    writeShared(view.fontSize, size);
    SetDlgItemTextA(page, IDC_TIMER_FONT_NAME, face);
    repaintMainWindow(page);
}

// The member pointer picks which colour is edited, so both colour buttons share this code. Like
// the font, the new colour is stored at once; the main window and the page's swatch are then both
// redrawn.
void onChangeColour(App& app, HWND page, uint32_t TimerView::*field) {
    TimerView& view = pageViewRecord(app, page);
    uint32_t colour = readShared(view.*field);
    if (chooseColour(GetAncestor(page, GA_ROOT), colour, app.core->settings.customColours) == kColourCancelled) return;
    writeShared(view.*field, colour);
    repaintMainWindow(page);
    InvalidateRect(page, nullptr, TRUE);
}

// One button both starts and stops the test. A nonzero soundLength means a sound is playing: the
// click then only posts the stop command, and the caption is left for onTestTimer to restore.
// Otherwise the action shown in the list is tested, and the poll timer starts. If no sound
// results, the first tick puts "Test" back.
void onTest(App& app, HWND page) {
    Core& core = *app.core;
    if (readShared(core.rt.soundLength) != 0) {
        core.window.postCommand(CMD_TERMINATE_SOUND);
        return;
    }
    DialogControls controls(page);
    testAlarmAction(app, page, IDC_TIMER_FILE, controls.selection(IDC_TIMER_ACTION));
    SetDlgItemTextA(page, IDC_TIMER_TEST, "Stop");
    SetTimer(page, IDT_TIMER_TEST, kTestPollMs, nullptr);
}

void onTestTimer(App& app, HWND page, WPARAM id) {
    // The timer keeps ticking while soundLength is nonzero. For a sound that ends after 1.2
    // seconds, the ticks at 0.5 and 1.0 return here and the one at 1.5 restores the button.
    if (id != IDT_TIMER_TEST || readShared(app.core->rt.soundLength) != 0) return;
    SetDlgItemTextA(page, IDC_TIMER_TEST, "Test");
    KillTimer(page, IDT_TIMER_TEST);
}

void onCommand(App& app, HWND page, int id, int code) {
    Core& core = *app.core;
    DialogControls controls(page);
    TimerView& view = pageViewRecord(app, page);
    // Notification codes are numbered per control class, so each case tests the code that fits its
    // own control, list or button.
    const bool picked = code == CBN_SELCHANGE;
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case IDC_TIMER_VIEW:
            if (picked) onViewChanged(app, page);
            break;
        case IDC_TIMER_FONT_CHANGE:
            if (clicked) onChangeFont(app, page);
            break;
        case IDC_TIMER_TEXT_COLOUR:
            if (clicked) onChangeColour(app, page, &TimerView::textColour);
            break;
        case IDC_TIMER_BACK_COLOUR:
            if (clicked) onChangeColour(app, page, &TimerView::backColour);
            break;
        case IDC_TIMER_TEXT_SIZE:
            if (!picked) break;
            // The list index itself is stored as the mode, so the order of kTextSizeNames must
            // match the mode values.
            writeShared(view.textSizeMode, controls.selection(IDC_TIMER_TEXT_SIZE));
            repaintMainWindow(page);
            break;
        case IDC_TIMER_ACTION:
            if (!picked) break;
            // Stored before applyTimerEnabling, which is given the core and the view index, not
            // the new value.
            writeShared(view.alarmAction, controls.selection(IDC_TIMER_ACTION));
            applyTimerEnabling(core, controls, pageView(page));
            break;
        case IDC_TIMER_REPEAT:
            if (!clicked) break;
            writeShared(view.repeatSound, controls.checked(IDC_TIMER_REPEAT) ? 1 : 0);
            applyTimerEnabling(core, controls, pageView(page));
            break;
        case IDC_TIMER_FILE_CHANGE:
            if (clicked) changeAlarmPath(app, page, IDC_TIMER_FILE, controls.selection(IDC_TIMER_ACTION));
            break;
        case IDC_TIMER_TEST:
            if (clicked) onTest(app, page);
            break;
        default:
            break;
    }
}

void fillRect(HDC dc, const RECT& area, uint32_t colour) {
    // The top byte of a COLORREF selects palette forms; clearing it makes the value plain RGB. For
    // example, 0x010000FF would name a palette entry, but masked it is pure red.
    Brush brush(CreateSolidBrush(colour & 0x00FFFFFFu));
    if (brush) FillRect(dc, &area, brush.get());
}

// A swatch in the page's own colour (white on a white page) would not be seen: each has a frame in the
// shadow colour of buttons, one pixel wide at 96 dpi.
void drawSwatch(HDC dc, const RECT& area, uint32_t colour, int frame) {
    fillRect(dc, area, GetSysColor(COLOR_BTNSHADOW));
    // The second fill covers all but the border of the first. With a frame of 1, the area 100, 72,
    // 300, 92 leaves 101, 73, 299, 91 for the colour.
    const RECT inside{area.left + frame, area.top + frame, area.right - frame, area.bottom - frame};
    fillRect(dc, inside, colour);
}

// The swatches' places are pixels at 96 dpi; at another dpi they grow with the page's dialog units.
void onPaint(App& app, HWND page) {
    TimerView& view = pageViewRecord(app, page);
    const RECT text = dialogPixels(page, kTextSwatch);
    RECT back = dialogPixels(page, kBackSwatch);
    // Wine's dialog font at 96 dpi puts the Text Size box a little over those pixels, and the box would
    // hide the swatch's lower frame: the swatch ends above it.
    RECT size{};
    if (HWND box = GetDlgItem(page, IDC_TIMER_TEXT_SIZE); box != nullptr && GetWindowRect(box, &size)) {
        // The box's rectangle is in screen coordinates and is mapped as two points to the page's
        // client area, where the swatches are drawn.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&size), 2);
        // With the swatch at 99 to 119 and the box's top at 117, the bottom becomes 116. The lower
        // bound keeps the swatch at least one pixel high if the box starts above it.
        back.bottom = std::max(back.top + 1, std::min(back.bottom, size.top - 1));
    }
    // One 96-dpi pixel, scaled the same way as the swatches, gives the frame's width; the minimum
    // of 1 keeps it from vanishing.
    const RECT unit = dialogPixels(page, {0, 0, 1, 1});
    const int frame = std::max(1, static_cast<int>(std::min(unit.right, unit.bottom)));
    PaintScope paint(page);
    drawSwatch(paint.dc(), text, readShared(view.textColour), frame);
    drawSwatch(paint.dc(), back, readShared(view.backColour), frame);
}

void onSetActive(App& app, HWND page) {
    DialogControls controls(page);
    fillTimerPage(*app.core, controls, pageView(page));
    InvalidateRect(page, nullptr, TRUE);
}

// A property sheet sends this notification when OK is pressed as well as on a change of page, so
// the shown page's edits are stored in both cases.
void onKillActive(App& app, HWND page) {
    DialogControls controls(page);
    storeTimerPage(*app.core, controls, pageView(page));
}

// The test may still be running when the sheet closes; with no timer set, KillTimer merely fails.
void onDestroy(App&, HWND page) { KillTimer(page, IDT_TIMER_TEST); }

constexpr PageHandlers kHandlers{.init = onInitDialog,
                                 .command = onCommand,
                                 .setActive = onSetActive,
                                 .killActive = onKillActive,
                                 .paint = onPaint,
                                 .timer = onTestTimer,
                                 .destroy = onDestroy};

}  // namespace

INT_PTR CALLBACK timerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return pageMessage(kHandlers, page, message, wParam, lParam);
}

}  // namespace bix
