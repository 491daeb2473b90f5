// Scenarios of what a user enters and meets in the main window: entries beyond the longest time typed
// and pasted into the time boxes, the display following its format commands at once, the keyboard
// focus coming back after a dialog, and Quick Set captions that fit their buttons.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr uint32_t kLongestMs = 4294967000u;  // 49 days 17:02:47

// Puts text on the clipboard, as a user's copy elsewhere would.
bool putOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool ok = false;
    if (memory != nullptr) {
        if (void* p = GlobalLock(memory); p != nullptr) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            ok = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!ok) GlobalFree(memory);
    }
    CloseClipboard();
    return ok;
}

// Selects the box's text and types over it, one key at a time, or pastes over it.
void typeInto(HWND box, const std::string& text) {
    SendMessageA(box, EM_SETSEL, 0, -1);
    for (char ch : text) SendMessageA(box, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 1);
}

void pasteInto(Checks& c, HWND box, const std::string& text) {
    c.expect(putOnClipboard(text), "\"" + text + "\" on the clipboard");
    SendMessageA(box, EM_SETSEL, 0, -1);
    SendMessageA(box, WM_PASTE, 0, 0);
}

// The box's text as the box itself answers (GetWindowText does not ask another process's edit).
std::string boxText(HWND box) {
    char text[64] = {};
    SendMessageA(box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool onlyDigits(const std::string& text) {
    return text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Typed and pasted as a user would; set as another program (an automation tool) would, past the limit
// of digits the box takes from the keyboard.
enum class How { Typed, Pasted, SetText };

struct EntryCase {
    const char* what;
    int box;
    How how;
    const char* input;
    uint32_t loadedMs;
    UINT d, h, m, s;  // the boxes after the Reset
};

void entriesBeyondTheLongestTime(Checks& c, const ProgramFolder& f) {
    const std::string marker = "entries-beyond-longest";
    SettingsBlock b = markedSettings(marker);
    b.quickSetValues[10] = 999;
    b.quickSetUnits[10] = 3;
    b.quickSetAutoStart = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    LiveSettings live(bix.mainWindow(), marker);
    if (!c.expect(live.found(), "the settings block found in the program")) return;

    const EntryCase cases[] = {
        {"51 days", IDC_DAYS, How::Typed, "51", kLongestMs, 49, 17, 2, 47},
        {"100000 minutes", IDC_MINUTES, How::Typed, "100000", kLongestMs, 49, 17, 2, 47},
        {"2147483647 minutes", IDC_MINUTES, How::Typed, "2147483647", kLongestMs, 49, 17, 2, 47},
        {"9999999999 minutes", IDC_MINUTES, How::Typed, "9999999999", kLongestMs, 49, 17, 2, 47},
        {"-1 pasted into Minutes", IDC_MINUTES, How::Pasted, "-1", 5 * 60000u, 0, 0, 5, 0},
        {"ten pasted into Minutes", IDC_MINUTES, How::Pasted, "ten", 5 * 60000u, 0, 0, 5, 0},
        {"-3 typed into Seconds", IDC_SECONDS, How::Typed, "-3", 5 * 60000u + 3000u, 0, 0, 5, 3},
        {"100000 pasted into Minutes", IDC_MINUTES, How::Pasted, "100000", kLongestMs, 49, 17, 2, 47},
        {"9999999999 minutes set by another program", IDC_MINUTES, How::SetText, "9999999999", kLongestMs, 49, 17, 2, 47},
        {"4294967296 seconds set by another program", IDC_SECONDS, How::SetText, "4294967296", kLongestMs, 49, 17, 2, 47},
        {"24 digits of hours set by another program", IDC_HOURS, How::SetText, "999999999999999999999999", kLongestMs, 49,
         17, 2, 47},
        // Within range nothing changes.
        {"90 pasted into Seconds", IDC_SECONDS, How::Pasted, "90", 390000u, 0, 0, 6, 30},
        {"71582 minutes", IDC_MINUTES, How::Typed, "71582", 71582 * 60000u, 49, 17, 2, 0},
        {"49 days", IDC_DAYS, How::Typed, "49", 49 * 86400000u + 5 * 60000u, 49, 0, 5, 0},
        {"a seven of 13 digits set by another program", IDC_SECONDS, How::SetText, "0000000000007", 5 * 60000u + 7000u, 0,
         0, 5, 7},
    };
    for (const EntryCase& e : cases) {
        c.note(e.what);
        bix.setBox(IDC_DAYS, 0);
        bix.setBox(IDC_HOURS, 0);
        bix.setBox(IDC_MINUTES, 5);
        bix.setBox(IDC_SECONDS, 0);
        HWND box = GetDlgItem(bix.mainWindow(), e.box);
        if (e.how == How::SetText) {
            SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.input));
            c.equal(boxText(box), e.input, std::string(e.what) + ": the box holds the text set");
        } else {
            if (e.how == How::Pasted) pasteInto(c, box, e.input);
            else typeInto(box, e.input);
            const std::string shown = boxText(box);
            c.expect(onlyDigits(shown), std::string(e.what) + ": the box holds a number: \"" + shown + "\"");
        }
        bix.command(CMD_RESET);
        bix.sync();
        SettingsBlock now{};
        if (!c.expect(live.read(now), "the block read")) return;
        c.equal(now.views[0].setTimeMs, e.loadedMs, std::string(e.what) + ": the time loaded, " + live.timeText(0));
        c.equal(bix.boxValue(IDC_DAYS), e.d, "days shown");
        c.equal(bix.boxValue(IDC_HOURS), e.h, "hours shown");
        c.equal(bix.boxValue(IDC_MINUTES), e.m, "minutes shown");
        c.equal(bix.boxValue(IDC_SECONDS), e.s, "seconds shown");
    }

    c.note("Quick Set 999d");
    const RECT area = displayArea(bix.mainWindow());
    POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ScreenToClient(bix.mainWindow(), &at);
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return;
    c.equal(windowText(GetDlgItem(popup, IDC_QS_POPUP_FIRST + 10)), "999d", "the preset's caption");
    press(popup, IDC_QS_POPUP_FIRST + 10);
    waitGone(c, "popup closed", popup);
    waitFor(c, "999 days loads the longest time", [&] {
        SettingsBlock now{};
        return live.read(now) && now.views[0].setTimeMs == kLongestMs;
    });
    c.equal(live.timeText(0), "49:17:02:47", "the view shows it");
    c.expect(bix.boxValue(IDC_DAYS) == 49 && bix.boxValue(IDC_HOURS) == 17 && bix.boxValue(IDC_MINUTES) == 2 &&
                 bix.boxValue(IDC_SECONDS) == 47,
             "and the boxes show it");
    bix.closeAndWait();
}

// Loads a time into the selected view through its boxes and Reset.
void loadTime(BixProcess& bix, UINT d, UINT h, UINT m, UINT s) {
    bix.setBox(IDC_DAYS, d);
    bix.setBox(IDC_HOURS, h);
    bix.setBox(IDC_MINUTES, m);
    bix.setBox(IDC_SECONDS, s);
    bix.command(CMD_RESET);
}

// The stopped views' texts and picture follow each format command at once: no Reset, no tick. A
// command and its opposite give back the very same picture.
void displayFollowsItsMenu(Checks& c, const ProgramFolder& f) {
    const std::string marker = "display-follows-format";
    SettingsBlock b = markedSettings(marker);
    b.lastViewIndex = 1;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    LiveSettings live(bix.mainWindow(), marker);
    if (!c.expect(live.found(), "the settings block found in the program")) return;
    if (!largeAtCorner(c, bix)) return;
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(200, 300));  // selects the left view; the popup it opens is closed
    if (HWND popup = waitForPopup(c, bix); popup != nullptr) {
        press(popup, IDCANCEL);
        waitGone(c, "popup closed", popup);
    }
    loadTime(bix, 49, 17, 2, 47);
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(600, 300));  // the right view
    if (HWND popup = waitForPopup(c, bix); popup != nullptr) {
        press(popup, IDCANCEL);
        waitGone(c, "popup closed", popup);
    }
    loadTime(bix, 0, 1, 30, 0);
    const auto texts = [&](const std::string& left, const std::string& right) {
        return waitFor(c, "the views show " + left + " and " + right, [&] {
            return live.timeText(0) == left && live.timeText(1) == right;
        }, 5000);
    };
    if (!texts("49:17:02:47", "1:30:00")) {
        c.note("shown: " + live.timeText(0) + " and " + live.timeText(1));
        return;
    }
    const RECT area = displayArea(bix.mainWindow());
    Screenshot shown = captureScreen(area, f.path());
    const Screenshot first = shown;
    shown.saveBmp(f.file("format_days_seconds.bmp"));

    const struct {
        UINT command;
        const char* left;
        const char* right;
        const char* picture;
    } steps[] = {
        {CMD_DAY_VIEW_NO_DAYS, "1193:02:47", "1:30:00", "format_no_days.bmp"},
        {CMD_TOGGLE_NO_SECONDS, "1193:02", "1:30", "format_no_days_no_seconds.bmp"},
        {CMD_DAY_VIEW_ALWAYS, "49:17:02", "1:30", "format_days_no_seconds.bmp"},
        {CMD_TOGGLE_NO_SECONDS, "49:17:02:47", "1:30:00", "format_days_seconds_again.bmp"},
    };
    for (const auto& step : steps) {
        const Screenshot before = shown;
        bix.command(step.command);
        if (!texts(step.left, step.right)) c.note("shown: " + live.timeText(0) + " and " + live.timeText(1));
        waitFor(c, "the display painted anew", [&] {
            shown = captureScreen(area, f.path());
            return shown.pixels != before.pixels;
        }, 5000);
        shown.saveBmp(f.file(step.picture));
        c.note("screenshot " + f.file(step.picture));
    }
    c.expect(shown.pixels == first.pixels, "back to the first format: the very same picture");
    c.equal(live.state(0), 0, "the left view still stopped");
    c.equal(live.state(1), 0, "the right view still stopped");
    bix.closeAndWait();
}

// The window that has the keyboard focus in the program's main thread.
HWND focusOf(HWND main) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

std::string focusName(HWND main, HWND focus) {
    if (focus == nullptr) return "nothing";
    if (focus == main) return "the main window itself";
    const int id = GetDlgCtrlID(focus);
    return GetParent(focus) == main ? "control " + std::to_string(id) : className(focus) + " " + std::to_string(id);
}

// Gives a control of the main window the focus, as a click or Tab would, by joining the program's
// input for a moment.
bool focusControl(Checks& c, HWND main, int id) {
    const DWORD mine = GetCurrentThreadId(), theirs = GetWindowThreadProcessId(main, nullptr);
    AttachThreadInput(mine, theirs, TRUE);
    SetFocus(GetDlgItem(main, id));
    AttachThreadInput(mine, theirs, FALSE);
    return waitFor(c, "control " + std::to_string(id) + " has the focus",
                   [&] { return focusOf(main) == GetDlgItem(main, id); }, 5000);
}

bool focusBack(Checks& c, HWND main, int id, const std::string& after) {
    const bool back = waitFor(c, "after " + after + " the focus is back on control " + std::to_string(id),
                              [&] { return focusOf(main) == GetDlgItem(main, id); }, 5000);
    if (!back) c.note("the focus is on " + focusName(main, focusOf(main)));
    return back;
}

void closeDialog(Checks& c, BixProcess& bix, const char* title, int button) {
    HWND d = waitForDialog(c, bix.mainWindow(), title);
    if (d == nullptr) return;
    pressButton(d, button);
    waitForNoDialog(c, bix.mainWindow(), title);
}

// After each window that takes the keyboard away closes, the control that had the focus has it again.
void focusComesBack(Checks& c, const ProgramFolder& f) {
    SettingsBlock b = normalSettings();
    b.views[0].alarmTextShow = kTextWindow;
    b.quickSetAutoStart = 0;
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND main = bix.mainWindow();

    c.note("the options sheet, reached from the Minutes box by Tab");
    if (!focusControl(c, main, IDC_HOURS)) return;
    bix.key(VK_TAB);
    if (!waitFor(c, "Tab moves the focus to the Minutes box", [&] { return focusOf(main) == GetDlgItem(main, IDC_MINUTES); }, 5000)) {
        c.note("the focus is on " + focusName(main, focusOf(main)));
    }
    if (HWND sheet = openSheet(c, bix); sheet != nullptr) {
        pressSheet(sheet, IDCANCEL);
        waitGone(c, "sheet closed", sheet);
    }
    focusBack(c, main, IDC_MINUTES, "the options sheet");

    c.note("the About box");
    focusControl(c, main, IDC_RESET);
    bix.command(CMD_ABOUT);
    closeDialog(c, bix, "About Bix", IDOK);
    focusBack(c, main, IDC_RESET, "the About box");

    c.note("the chess clock's dialog");
    focusControl(c, main, IDC_HOURS);
    bix.command(CMD_CHESS_MODE);
    closeDialog(c, bix, "Chess Clock Options", IDCANCEL);
    focusBack(c, main, IDC_HOURS, "the chess dialog");

    c.note("the Work-Rest dialog");
    focusControl(c, main, IDC_SECONDS);
    bix.command(CMD_WORK_REST_MODE);
    closeDialog(c, bix, "Work-Rest Options", IDCANCEL);
    focusBack(c, main, IDC_SECONDS, "the Work-Rest dialog");

    c.note("the Quick Set popup");
    focusControl(c, main, IDC_START_STOP);
    const RECT area = displayArea(main);
    POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ScreenToClient(main, &at);
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    if (HWND popup = waitForPopup(c, bix); popup != nullptr) {
        press(popup, IDCANCEL);
        waitGone(c, "popup closed", popup);
    }
    focusBack(c, main, IDC_START_STOP, "the Quick Set popup");

    c.note("the notice of an alarm");
    loadTime(bix, 0, 0, 0, 3);
    focusControl(c, main, IDC_MINUTES);
    bix.command(CMD_START_STOP);
    HWND notice = nullptr;
    waitFor(c, "the notice shown", [&] {
        const auto shown = promptsOf(processOf(main));
        notice = shown.empty() ? nullptr : shown.front();
        return notice != nullptr;
    }, 30000);
    if (notice != nullptr) {
        PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
        waitGone(c, "notice answered", notice);
    }
    focusBack(c, main, IDC_MINUTES, "the notice");
    bix.closeAndWait();
}

struct PopupPicture {
    RECT rect{};
    RECT buttons[13]{};  // the twelve presets and Cancel, relative to the popup
    Screenshot shot;
};

// Opens the popup with the pointer at a fixed place, moves the pointer off it and takes its picture
// once it is steady.
bool popupPicture(Checks& c, BixProcess& bix, const ProgramFolder& f, PopupPicture& out) {
    putPointer({400, 400});
    const RECT area = displayArea(bix.mainWindow());
    POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ScreenToClient(bix.mainWindow(), &at);
    bix.post(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    HWND popup = waitForPopup(c, bix);
    if (popup == nullptr) return false;
    GetWindowRect(popup, &out.rect);
    for (int k = 0; k < 13; ++k) {
        HWND button = GetDlgItem(popup, k < 12 ? IDC_QS_POPUP_FIRST + k : IDCANCEL);
        GetWindowRect(button, &out.buttons[k]);
        OffsetRect(&out.buttons[k], -out.rect.left, -out.rect.top);
    }
    putPointer({1200, 1000});
    Screenshot last = captureScreen(out.rect, f.path());
    waitFor(c, "the popup's picture steady", [&] {
        out.shot = captureScreen(out.rect, f.path());
        return std::exchange(last, out.shot).pixels == out.shot.pixels;
    }, 5000);
    press(popup, IDCANCEL);
    waitGone(c, "popup closed", popup);
    return true;
}

// Ink: anything clearly darker than the button face, the text's smoothed edges included.
bool dark(uint32_t rgb) { return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255) < 3 * 200; }

// The first and the last column of a button's face (its edges left out) that hold caption ink.
std::pair<int, int> inkColumns(const Screenshot& shot, const RECT& inside) {
    int first = -1, last = -1;
    for (int x = inside.left; x < inside.right; ++x) {
        for (int y = inside.top; y < inside.bottom; ++y) {
            if (!dark(shot.at(x, y))) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    }
    return {first, last};
}

// A long preset's caption fits its popup button: the whole text stands clear of the button's sides
// (today it was cut at both, "1500m" read "500r"), and nothing else of the popup changes.
void quickSetCaptionsFit(Checks& c, const ProgramFolder& f) {
    PopupPicture plain;
    {
        f.writeSettings(normalSettings());
        BixProcess bix(c, f, "");
        if (!bix.waitForMainWindow() || !largeAtCorner(c, bix)) return;
        if (!popupPicture(c, bix, f, plain)) return;
        plain.shot.saveBmp(f.file("popup_defaults.bmp"));
        bix.closeAndWait();
    }
    const struct {
        int k;
        uint32_t value, unit;
        const char* caption;
    } presets[] = {{1, 1500, 1, "1500m"}, {4, 9999, 1, "9999m"}, {8, 2048, 0, "2048s"}, {11, 7777, 3, "7777d"}};
    SettingsBlock b = normalSettings();
    for (const auto& p : presets) {
        b.quickSetValues[p.k] = p.value;
        b.quickSetUnits[p.k] = p.unit;
    }
    f.writeSettings(b);
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow() || !largeAtCorner(c, bix)) return;
    PopupPicture fitted;
    if (!popupPicture(c, bix, f, fitted)) return;
    fitted.shot.saveBmp(f.file("popup_long_captions.bmp"));
    c.note("pictures " + f.file("popup_defaults.bmp") + " and " + f.file("popup_long_captions.bmp"));
    c.equal(fitted.rect.right - fitted.rect.left, plain.rect.right - plain.rect.left, "the popup's width");
    c.equal(fitted.rect.bottom - fitted.rect.top, plain.rect.bottom - plain.rect.top, "the popup's height");
    for (int k = 0; k < 13; ++k) {
        c.expect(EqualRect(&fitted.buttons[k], &plain.buttons[k]) != 0, "button " + std::to_string(k + 1) + " in its place");
    }
    for (const auto& p : presets) {
        const RECT& r = fitted.buttons[p.k];
        // The caption is clipped to the button's face inside its edges (3 pixels here; the first button
        // draws its focus rectangle there): a cut caption has ink in the face's first or last column.
        const RECT inside{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        const auto [first, last] = inkColumns(fitted.shot, inside);
        c.expect(first > inside.left && last >= first && last < inside.right - 1,
                 std::string(p.caption) + " clear of the button's sides: ink in columns " + std::to_string(first - r.left) +
                     ".." + std::to_string(last - r.left) + " of " + std::to_string(r.right - r.left));
    }
    // Every pixel outside the long captions' buttons is as with the defaults.
    long differing = 0;
    if (fitted.shot.width == plain.shot.width && fitted.shot.height == plain.shot.height) {
        for (int y = 0; y < plain.shot.height; ++y) {
            for (int x = 0; x < plain.shot.width; ++x) {
                const POINT pt{x, y};
                bool inLong = false;
                for (const auto& p : presets) inLong = inLong || PtInRect(&fitted.buttons[p.k], pt) != 0;
                if (!inLong && fitted.shot.at(x, y) != plain.shot.at(x, y)) ++differing;
            }
        }
    }
    c.equal(differing, 0, "pixels that differ outside the long captions' buttons");
    bix.closeAndWait();
}

}  // namespace

const Scenario kEntriesScenarios[] = {
    {"entries_beyond_longest", entriesBeyondTheLongestTime},
    {"display_follows_format", displayFollowsItsMenu},
    {"focus_comes_back", focusComesBack},
    {"quick_set_captions_fit", quickSetCaptionsFit},
};
const ScenarioTable registered{kEntriesScenarios};

}  // namespace bix::blackbox
