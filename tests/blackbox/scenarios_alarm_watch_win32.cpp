// Scenarios of the alarm watch: an alarm that rings while the window is hidden in the tray shows the
// tray icon's notification with its text (Wine's tray draws it as a balloon, a tooltip window of its
// own process), which goes when the notice is answered; one that rings with the window in front shows
// none; the notification switch off in BixExtra.txt keeps it away; and the three switches on the Keys
// and Alarms page, saved in BixExtra.txt and shown again at the next start.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/options_session_win32.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

constexpr DWORD kAlarmTimeoutMs = 30000;
constexpr char kAlarmText[] = "Tea is ready";

// The texts of the visible tooltip windows of every process but ours and Bix's: where Wine's tray shows
// a notification's balloon. Each tool's text is read through memory inside the tooltip's process.
std::vector<std::string> balloonTexts(DWORD bixPid) {
    std::vector<std::string> texts;
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, TOOLTIPS_CLASSA, nullptr)) != nullptr) {
        const DWORD owner = processOf(w);
        if (owner == bixPid || owner == GetCurrentProcessId() || !IsWindowVisible(w)) continue;
        const auto tools = static_cast<int>(SendMessageW(w, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < tools; ++i) {
            constexpr size_t kTextChars = 512;
            RemoteMemory memory(w, sizeof(TOOLINFOW) + kTextChars * sizeof(wchar_t));
            TOOLINFOW info{};
            info.cbSize = TTTOOLINFOW_V1_SIZE;
            info.lpszText = reinterpret_cast<wchar_t*>(memory.address() + sizeof(TOOLINFOW));
            const wchar_t empty[kTextChars] = {};
            if (!memory.write(&info, sizeof info) || !memory.write(empty, sizeof empty, sizeof info)) continue;
            SendMessageW(w, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(memory.address()));
            wchar_t wide[kTextChars] = {};
            memory.read(wide, sizeof wide - sizeof(wchar_t), sizeof info);
            char text[kTextChars * 2] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
            texts.emplace_back(text);
        }
    }
    return texts;
}

bool balloonShows(DWORD bixPid, const std::string& text) {
    for (const std::string& t : balloonTexts(bixPid)) {
        if (t.find(text) != std::string::npos) return true;
    }
    return false;
}

// No balloon with the text for a while. The notification is sent before the notice shows, so one would
// be on its way already; the look lasts long enough for Wine's tray to have drawn it.
bool balloonStaysAway(Checks& c, DWORD bixPid, const std::string& text) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3000) {
        if (balloonShows(bixPid, text)) {
            c.note("a balloon appeared after " + std::to_string(GetTickCount() - start) + " ms");
            return false;
        }
        Sleep(50);
    }
    return true;
}

SettingsBlock threeSecondAlarm() {
    SettingsBlock b = normalSettings();
    b.trayIconMode = kTrayIfMinimised;
    std::strcpy(b.views[0].alarmText, kAlarmText);
    b.views[0].alarmTextShow = kTextWindow;
    b.entryMinutes = 0;
    b.entrySeconds = 3;
    for (TimerView& v : b.views) v.setTimeMs = 3000;
    return b;
}

// Puts the window in the tray or leaves it in front, starts the three-second count and waits for the notice.
HWND ringWith(Checks& c, BixProcess& bix, bool toTray) {
    if (!bix.waitForStartUp()) return nullptr;
    HWND w = bix.mainWindow();
    if (toTray) {
        // Minimised with the tray icon "If Minimised": hidden in the tray.
        ShowWindow(w, SW_MINIMIZE);
        if (!waitFor(c, "hidden in the tray", [&] { return !IsWindowVisible(w); })) return nullptr;
    }
    bix.command(CMD_START_STOP);
    HWND notice = nullptr;
    waitFor(c, "the alarm's notice", [&] {
        const std::vector<HWND> prompts = promptsOf(processOf(w));
        notice = prompts.empty() ? nullptr : prompts.front();
        return notice != nullptr;
    }, kAlarmTimeoutMs);
    return notice;
}

void answerNotice(Checks& c, HWND notice) {
    PostMessageA(GetDlgItem(notice, IDOK), BM_CLICK, 0, 0);
    waitFor(c, "the notice answered", [&] { return !IsWindow(notice) || !IsWindowVisible(notice); });
}

void notificationInTray(Checks& c, const ProgramFolder& f) {
    f.writeSettings(threeSecondAlarm());
    BixProcess bix(c, f, "");
    HWND notice = ringWith(c, bix, true);
    if (!c.expect(notice != nullptr, "the alarm rang with the window in the tray")) return;
    const DWORD pid = processOf(bix.mainWindow());
    const bool shown = waitFor(c, "the tray's balloon with the alarm text", [&] { return balloonShows(pid, kAlarmText); }, 10000);
    if (!shown) {
        std::string seen;
        for (const std::string& t : balloonTexts(pid)) seen += " [" + t + "]";
        c.note("visible tooltips of other processes:" + (seen.empty() ? std::string(" none") : seen));
    }
    c.expect(shown, "the notification's balloon shows \"" + std::string(kAlarmText) + "\"");
    answerNotice(c, notice);
    c.expect(waitFor(c, "the balloon gone", [&] { return !balloonShows(pid, kAlarmText); }, 10000),
             "answered: the notification goes");
    bix.closeAndWait();
}

void noNotificationInFront(Checks& c, const ProgramFolder& f) {
    f.writeSettings(threeSecondAlarm());
    BixProcess bix(c, f, "");
    HWND notice = ringWith(c, bix, false);
    if (!c.expect(notice != nullptr, "the alarm rang with the window in front")) return;
    const DWORD pid = processOf(bix.mainWindow());
    c.expect(balloonStaysAway(c, pid, kAlarmText), "no notification while the window is in front");
    answerNotice(c, notice);
    bix.closeAndWait();
}

void notificationSwitchedOff(Checks& c, const ProgramFolder& f) {
    f.writeSettings(threeSecondAlarm());
    f.writeFile("BixExtra.txt", "trayNotification=off\r\n");
    BixProcess bix(c, f, "");
    HWND notice = ringWith(c, bix, true);
    if (!c.expect(notice != nullptr, "the alarm rang with the window in the tray")) return;
    const DWORD pid = processOf(bix.mainWindow());
    c.expect(balloonStaysAway(c, pid, kAlarmText), "the switch off: no notification");
    answerNotice(c, notice);
    bix.closeAndWait();
    const std::vector<uint8_t> extra = f.readFile("BixExtra.txt");
    c.expect(std::string(extra.begin(), extra.end()).find("trayNotification=off") != std::string::npos,
             "the switch stays in the file");
}

constexpr int kKeysPage = 3;

void switchesOnThePage(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    {
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        HWND sheet = openSheet(c, bix);
        if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_STAY_AWAKE)) return;
        c.expect(isChecked(sheet, IDC_KEYS_STAY_AWAKE), "awake while a count runs: on by default");
        c.expect(!isChecked(sheet, IDC_KEYS_WAKE_FOR_ALARM), "waking for an alarm: off by default");
        c.expect(isChecked(sheet, IDC_KEYS_TRAY_NOTIFICATION), "the notification: on by default");
        c.equal(controlText(sheet, IDC_KEYS_STAY_AWAKE), "Keep the computer awake while a count runs", "first switch");
        setChecked(sheet, IDC_KEYS_WAKE_FOR_ALARM, true);
        setChecked(sheet, IDC_KEYS_STAY_AWAKE, false);
        bix.responsive();
        // Wine's SetWaitableTimer wakes nothing but does not say ERROR_NOT_SUPPORTED either.
        c.equal(controlText(sheet, IDC_KEYS_WAKE_NOTE), "", "no note: the system did not refuse to wake");
        RECT area{};
        GetWindowRect(sheet, &area);
        captureScreen(area, f.path()).saveBmp(f.file("keys_and_alarms_page.bmp"));
        pressSheet(sheet, IDOK);
        if (!waitGone(c, "sheet closed by OK", sheet)) return;
        bix.sync();
        const std::vector<uint8_t> bytes = f.readFile("BixExtra.txt");
        const std::string saved(bytes.begin(), bytes.end());
        c.expect(saved.find("stayAwake=off\r\n") != std::string::npos, "saved: stayAwake=off");
        c.expect(saved.find("wakeForAlarm=on\r\n") != std::string::npos, "saved: wakeForAlarm=on");
        c.expect(saved.find("trayNotification=on\r\n") != std::string::npos, "saved: trayNotification=on");
        bix.closeAndWait();
    }
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    HWND sheet = openSheet(c, bix);
    if (sheet == nullptr || !showPage(c, sheet, kKeysPage, IDC_KEYS_STAY_AWAKE)) return;
    c.expect(!isChecked(sheet, IDC_KEYS_STAY_AWAKE), "read again: awake off");
    c.expect(isChecked(sheet, IDC_KEYS_WAKE_FOR_ALARM), "read again: waking on");
    c.expect(isChecked(sheet, IDC_KEYS_TRAY_NOTIFICATION), "read again: the notification on");
    pressSheet(sheet, IDCANCEL);
    waitGone(c, "sheet closed", sheet);
    bix.closeAndWait();
}

const Scenario kAlarmWatchScenarios[] = {
    {"tray_notification", notificationInTray},
    {"tray_notification_in_front", noNotificationInFront},
    {"tray_notification_off", notificationSwitchedOff},
    {"alarm_switches_page", switchesOnThePage},
};
const ScenarioTable registered{kAlarmWatchScenarios};

}  // namespace
}  // namespace bix::blackbox
