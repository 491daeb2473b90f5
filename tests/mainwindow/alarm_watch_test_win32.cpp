// The alarm watch's system calls, recorded in process under Wine: the execution state asked for each
// request, the waitable timer's due time and resume flag as each wake timer is told, Windows saying it
// cannot wake, the notify data of an alarm's tray notification and its withdrawal, the window's sight,
// and a click on the notification bringing the window back.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/core.h"
#include "mainwindow/tray_win32.h"
#include "mainwindow/window_win32.h"
#include "platform/app_win32.h"
#include "platform/base_window_win32.h"
#include "platform/power_win32.h"
#include "platform/tray_icon_win32.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"
#include "tests/mainwindow/stand_in_main_window_win32.h"

namespace bix::test {
namespace {

// ---- A recorder in place of the power calls.

std::vector<std::string> powerCalls;
// Kept apart from the texts in powerCalls because a due time depends on the clock and can only be
// checked against a range. takePowerCalls leaves this list alone, so its indices count every set
// since SetUp.
std::vector<LONGLONG> dueTimes;
// Read by recordSet at each call, so a test can change the answer between two timers.
bool answerNotSupported = false;
// Not a real handle: the recorder only compares it, so it must never reach the system's own timer
// calls.
HANDLE const kTimer = reinterpret_cast<HANDLE>(0x7E57);

// Turns the flags into a text: ES_CONTINUOUS | ES_SYSTEM_REQUIRED becomes "state continuous
// system".
EXECUTION_STATE WINAPI recordState(EXECUTION_STATE flags) {
    std::string call = "state continuous";
    if ((flags & ES_SYSTEM_REQUIRED) != 0) call += " system";
    if ((flags & ES_DISPLAY_REQUIRED) != 0) call += " display";
    // Comes last because it replaces the whole text: without ES_CONTINUOUS a request does not stay
    // in force, so it must not match any expected call.
    if ((flags & ES_CONTINUOUS) == 0) call = "state without continuous";
    powerCalls.push_back(call);
    // Not zero, since SetThreadExecutionState reports failure with a zero result.
    return ES_CONTINUOUS;
}
HANDLE WINAPI recordCreate(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCWSTR name) {
    powerCalls.push_back(std::string("create") + (manualReset ? " manual" : "") + (name != nullptr ? " named" : ""));
    return kTimer;
}
BOOL WINAPI recordSet(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine, LPVOID, BOOL resume) {
    // Only departures from a plain timer are named, so an expected "set resume" also says: the
    // handle from recordCreate, one shot, no completion routine.
    powerCalls.push_back(std::string("set") + (timer == kTimer ? "" : " other") + (period != 0 ? " periodic" : "") +
                         (routine != nullptr ? " routine" : "") + (resume ? " resume" : ""));
    // The sign matters: a positive value is an absolute UTC time, a negative one an interval from
    // now.
    dueTimes.push_back(due->QuadPart);
    // Windows reports a system that cannot wake by succeeding with this error.
    SetLastError(answerNotSupported ? ERROR_NOT_SUPPORTED : ERROR_SUCCESS);
    // The result is the same in both cases, so only the last error tells them apart. The recording
    // is done before SetLastError because an allocation in between could change that error.
    return TRUE;
}
BOOL WINAPI recordCancel(HANDLE) {
    powerCalls.push_back("cancel");
    return TRUE;
}
BOOL WINAPI recordClose(HANDLE) {
    powerCalls.push_back("close");
    return TRUE;
}
// Filled by position. The last two functions have the same signature, so swapping them would still
// compile and record "cancel" for a close.
const PowerCalls kRecorder{recordState, recordCreate, recordSet, recordCancel, recordClose};

// The time in the form of an absolute due time: 100-ns units in UTC. The high half is widened to
// 64 bits before the shift, as shifting a 32-bit value by 32 is undefined.
LONGLONG utcNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return static_cast<LONGLONG>((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime);
}

// Empties the record as it reads it, so each expectation covers just the calls made since the last
// take.
std::vector<std::string> takePowerCalls() { return std::exchange(powerCalls, {}); }
using Calls = std::vector<std::string>;

// ---- A recorder in place of Shell_NotifyIconW.

struct Notified {
    DWORD action;
    // A copy, since the caller's structure need not outlive the call. The texts are arrays inside
    // it and are copied too; the icons are copied as handles only.
    NOTIFYICONDATAW data;
};
// Not emptied within a test, so its size counts every call since SetUp.
std::vector<Notified> notified;
BOOL WINAPI recordNotify(DWORD action, PNOTIFYICONDATAW data) {
    notified.push_back({action, *data});
    return TRUE;
}

// The stand-in class's window procedure: the window bound to its object, every message left to the
// defaults.
LRESULT CALLBACK standInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the creation parameter, so the object has its handle before
    // CreateWindowA returns. Messages that arrive earlier simply get the defaults.
    if (message == WM_NCCREATE) BaseWindow::bind(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// The main window as the program has it, on this thread: its object bound to a window of the program's
// class stand-in, and a core on the test host.
struct WatchWin32Test : ::testing::Test {
    // The order of the members matters: each is built from those above it, and they go in reverse,
    // so the window is destroyed while the object bound to it still lives. The window is made
    // before SetUp fills app, which standInProc does not touch.
    FakeHost host;
    FakeWindow rules;
    Core core{host, rules};
    App app;
    Win32Window window{app};
    StandInMainWindow standIn{window, standInProc, WS_OVERLAPPEDWINDOW, {10, 10, 210, 110}, "Bix"};
    HWND mainWindow = standIn.handle();

    void SetUp() override {
        app.core = &core;
        app.instance = GetModuleHandleA(nullptr);
        ASSERT_EQ(window.handle(), mainWindow);
        // Two different system icons, so a test can tell the small one from the large. They are
        // shared and must not be destroyed.
        app.smallIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
        app.largeIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));
        // The recorders go in before the test's first request, and the records are emptied after
        // that, so each test starts from nothing.
        powerRequests().useCallsForTests(kRecorder);
        replaceNotifyIconForTests(recordNotify);
        powerCalls.clear();
        dueTimes.clear();
        notified.clear();
        answerNotSupported = false;
    }
    void TearDown() override {
        // Stopped while the recorder still answers: kTimer would otherwise be cancelled and closed
        // through the real calls.
        powerRequests().stop();
        powerRequests().useCallsForTests(systemPowerCalls());
        // Withdrawn before the real Shell_NotifyIconW is put back, so the withdrawal too goes to
        // the recorder.
        window.withdrawAlarmNotification();
        replaceNotifyIconForTests(nullptr);
    }
};

TEST_F(WatchWin32Test, EachAwakeRequestSetsTheMainThreadsExecutionState) {
    window.requestAwake(AwakeRequest::System);
    EXPECT_EQ(takePowerCalls(), Calls{"state continuous system"});
    window.requestAwake(AwakeRequest::System);
    EXPECT_EQ(takePowerCalls(), Calls{}) << "the same request again asks nothing new";
    // A continuous state replaces the one before it, so the call has to name both flags: display
    // alone would drop the system request.
    window.requestAwake(AwakeRequest::SystemAndDisplay);
    EXPECT_EQ(takePowerCalls(), Calls{"state continuous system display"});
    window.requestAwake(AwakeRequest::None);
    EXPECT_EQ(takePowerCalls(), Calls{"state continuous"}) << "ES_CONTINUOUS alone clears the request";
}

TEST_F(WatchWin32Test, TheWakeTimerIsSetAtAnAbsoluteDueTimeToResumeAndMovedAndCancelled) {
    // The due time is worked out somewhere between the two clock readings, so it must lie between
    // each of them plus the delay: 60000 ms is 600000000 units of 100 ns.
    const LONGLONG before = utcNow();
    window.setWakeTimer({true, 60000});
    const LONGLONG after = utcNow();
    EXPECT_EQ(takePowerCalls(), (Calls{"create manual", "set resume"}));
    ASSERT_EQ(dueTimes.size(), 1u);
    // Positive: an absolute UTC time, 60 s on (100-ns units), which a sleep does not shift.
    EXPECT_GE(dueTimes[0], before + 600000000LL);
    EXPECT_LE(dueTimes[0], after + 600000000LL);
    EXPECT_FALSE(powerRequests().wakeUnsupported());

    window.setWakeTimer({true, 30000});
    EXPECT_EQ(takePowerCalls(), Calls{"set resume"}) << "moved on the same timer";
    ASSERT_EQ(dueTimes.size(), 2u);
    // Now plus 30 s lies before the earlier now plus 60 s, as long as less than 30 s passes
    // between the two calls.
    EXPECT_LT(dueTimes[1], dueTimes[0]);

    // Turning the timer off cancels it without closing it; turning it off again finds nothing set
    // and calls nothing.
    window.setWakeTimer({});
    EXPECT_EQ(takePowerCalls(), Calls{"cancel"});
    window.setWakeTimer({});
    EXPECT_EQ(takePowerCalls(), Calls{});

    // Both a request and a timer are put in force so that stop has each of them to undo; the calls
    // that set them up are dropped first.
    window.requestAwake(AwakeRequest::System);
    window.setWakeTimer({true, 1000});
    takePowerCalls();
    powerRequests().stop();
    EXPECT_EQ(takePowerCalls(), (Calls{"state continuous", "cancel", "close"})) << "at exit";
}

TEST_F(WatchWin32Test, ASystemThatCannotWakeIsNoted) {
    answerNotSupported = true;
    window.setWakeTimer({true, 60000});
    EXPECT_TRUE(powerRequests().wakeUnsupported());
    answerNotSupported = false;
    // A later set that succeeds without the error takes the note back.
    window.setWakeTimer({true, 50000});
    EXPECT_FALSE(powerRequests().wakeUnsupported());
    answerNotSupported = true;
    takePowerCalls();
    // The 50 s timer is still set here, so "create manual" shows a second timer being made, and
    // the list ends with that one cancelled and closed.
    powerRequests().probeWake();
    EXPECT_EQ(takePowerCalls(), (Calls{"create manual", "set resume", "cancel", "close"}))
        << "the probe uses a timer of its own";
    EXPECT_TRUE(powerRequests().wakeUnsupported());
}

// Runs outside the fixture with an object of its own, so the system's calls answer and not the
// recorder. The timer is an hour away and cannot fire during the test.
TEST(WatchWin32System, WinesOwnCallsAnswer) {
    PowerRequests own;
    own.wantAwake(AwakeRequest::System);
    own.wantWakeTimer({true, 3600000});
    own.apply();
    // Printed and not expected, because either answer is valid and depends on the system.
    std::printf("Wine: SetWaitableTimer with resume %s\n",
                own.wakeUnsupported() ? "succeeds with ERROR_NOT_SUPPORTED" : "succeeds");
    // SetThreadExecutionState returns the previous state, so this call reads the request and
    // clears it at once. The state belongs to the thread, so it must be asked on the thread that
    // called apply, and before stop.
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS) & ES_SYSTEM_REQUIRED, static_cast<EXECUTION_STATE>(ES_SYSTEM_REQUIRED))
        << "the request was in force";
    own.stop();
}

// Makes a string of the text up to its terminator, so that EXPECT_EQ compares characters and not
// addresses.
std::wstring wide(const WCHAR* text) { return text; }

TEST_F(WatchWin32Test, ANotificationWithoutATrayIconBringsTheIconAndTakesItAway) {
    core.settings.trayIconMode = kTrayIfMinimised;
    core.rt.windowState = kWindowMinimised;
    window.showAlarmNotification({"View 2", "Tea is ready"});
    ASSERT_EQ(notified.size(), 1u);
    // Valid only until notified grows; after the withdrawal the test goes back to indexing.
    const Notified& n = notified[0];
    EXPECT_EQ(n.action, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(n.data.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(n.data.hWnd, mainWindow);
    EXPECT_EQ(n.data.uID, 0u);
    // With no icon in the tray, the add has to bring the icon, its tip and its callback message
    // along with the notification.
    EXPECT_EQ(n.data.uFlags, static_cast<UINT>(NIF_INFO | NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(n.data.uCallbackMessage, static_cast<UINT>(BIX_TRAY_MESSAGE));
    EXPECT_EQ(n.data.hIcon, app.smallIcon);
    EXPECT_EQ(wide(n.data.szInfoTitle), L"View 2");
    EXPECT_EQ(wide(n.data.szInfo), L"Tea is ready");
    // NIIF_USER makes the shell take the picture from hBalloonIcon, and NIIF_LARGE_ICON asks for
    // its large size.
    EXPECT_EQ(n.data.dwInfoFlags, static_cast<DWORD>(NIIF_USER | NIIF_LARGE_ICON));
    EXPECT_EQ(n.data.hBalloonIcon, app.largeIcon) << "the program's icon";

    window.showAlarmNotification({"View 2", "Tea is ready"});
    EXPECT_EQ(notified.size(), 1u) << "the same notification is not shown twice";
    window.withdrawAlarmNotification();
    ASSERT_EQ(notified.size(), 2u);
    EXPECT_EQ(notified[1].action, static_cast<DWORD>(NIM_DELETE)) << "the icon came for the notification only";
}

TEST_F(WatchWin32Test, ANotificationOnTheTrayIconIsTakenDownWithAnEmptyText) {
    core.settings.trayIconMode = kTrayIfMinimised;
    core.rt.windowState = kWindowInTray;
    window.showAlarmNotification({"Bix", "The Bix is Done"});
    ASSERT_EQ(notified.size(), 1u);
    // In the tray state the icon is already there, so it is modified, with NIF_INFO alone to leave
    // its picture, tip and message as they are.
    EXPECT_EQ(notified[0].action, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(notified[0].data.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(wide(notified[0].data.szInfoTitle), L"Bix");
    EXPECT_EQ(wide(notified[0].data.szInfo), L"The Bix is Done");
    window.withdrawAlarmNotification();
    ASSERT_EQ(notified.size(), 2u);
    EXPECT_EQ(notified[1].action, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(notified[1].data.uFlags, static_cast<UINT>(NIF_INFO));
    // An empty szInfo with NIF_INFO removes the notification and keeps the icon, which NIM_DELETE
    // would take away as well.
    EXPECT_EQ(wide(notified[1].data.szInfo), L"");
    window.withdrawAlarmNotification();
    EXPECT_EQ(notified.size(), 2u) << "nothing left to withdraw";
}

TEST_F(WatchWin32Test, TheWindowsSightInFrontInTheTrayAndMinimised) {
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    EXPECT_EQ(window.windowSight(), WindowSight::Visible);
    ShowWindow(mainWindow, SW_MINIMIZE);
    EXPECT_EQ(window.windowSight(), WindowSight::Minimised);
    ShowWindow(mainWindow, SW_HIDE);
    // The tray case needs the state set by hand, since hiding the window directly does not go
    // through the program's own way to the tray.
    core.rt.windowState = kWindowInTray;
    EXPECT_EQ(window.windowSight(), WindowSight::InTray);
}

TEST_F(WatchWin32Test, AClickOnTheNotificationBringsTheWindowBackFromTheTray) {
    core.settings.trayIconMode = kTrayIfMinimised;
    ShowWindow(mainWindow, SW_HIDE);
    core.rt.windowState = kWindowInTray;
    // Called directly with the code the shell sends for a click on a notification, so no real tray
    // icon is needed.
    trayCallback(app, mainWindow, 0, NIN_BALLOONUSERCLICK);
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    // A minimised window still counts as visible to IsWindowVisible, so this has to be asked
    // separately.
    EXPECT_FALSE(IsIconic(mainWindow));
    EXPECT_EQ(core.rt.windowState, kWindowNormal);
    EXPECT_EQ(window.windowSight(), WindowSight::Visible);

    ShowWindow(mainWindow, SW_MINIMIZE);
    core.rt.windowState = kWindowMinimised;
    trayCallback(app, mainWindow, 0, NIN_BALLOONUSERCLICK);
    EXPECT_FALSE(IsIconic(mainWindow)) << "back from its button too";
}

}  // namespace
}  // namespace bix::test
