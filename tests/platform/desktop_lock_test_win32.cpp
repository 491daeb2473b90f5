// The desktop lock in this process: the notice on its own desktop, the way back, and the notice on the
// user's desktop when the lock cannot be made; every path restores the thread's desktop and closes
// the desktops it opened.
#include <gtest/gtest.h>

#include <cstdio>
#include <future>

#include "dialogs/prompt_count_win32.h"
#include "platform/desktop_lock_win32.h"
#include "tests/platform/dialogs_win32.h"

namespace bix::test {
namespace {

PromptRequest notice(const char* message) {
    PromptRequest r;
    r.message = message;
    r.button1 = "OK";
    r.button2 = "Repeat Time";
    r.type = PromptType::Plain;
    r.owner = PromptOwner::None;
    return r;
}

struct LockRun {
    int result = 0;
    LockReport report;
    bool desktopRestored = false;
};

// Runs the lock on a thread of its own, as the alarm thread does.
std::future<LockRun> lockOnThread(const PromptRequest& r, const char* desktopName, PromptWatch* watch = nullptr) {
    return std::async(std::launch::async, [r, desktopName, watch] {
        LockRun run;
        HDESK before = GetThreadDesktop(GetCurrentThreadId());
        run.result = lockedDesktopNotice(GetModuleHandleA(nullptr), nullptr, r, watch, desktopName, &run.report);
        run.desktopRestored = GetThreadDesktop(GetCurrentThreadId()) == before;
        return run;
    });
}

// A desktop handle that is still open can be asked for its desktop's name; a closed one cannot.
bool stillOpen(HDESK desk) {
    if (desk == nullptr) return false;
    char name[64] = {};
    DWORD needed = 0;
    return GetUserObjectInformationA(desk, UOI_NAME, name, sizeof name, &needed) != FALSE;
}

const char* outcomeName(LockOutcome o) {
    switch (o) {
    case LockOutcome::Locked: return "Locked";
    case LockOutcome::NotSwitched: return "NotSwitched";
    case LockOutcome::NoDesktop: return "NoDesktop";
    case LockOutcome::NoThread: return "NoThread";
    case LockOutcome::DialogFailed: return "DialogFailed";
    }
    return "?";
}

TEST(DesktopLock, TheNoticeIsOnTheLockDesktopAndTheWayBackIsClean) {
    const char* name = "BixLockTest";
    struct Case {
        int button;
        int result;
    };
    for (const Case& k : {Case{IDOK, 1}, Case{IDCANCEL, 2}}) {
        auto run = lockOnThread(notice("Locked notice"), name);
        HWND w = waitForPrompt("Locked notice", name);
        ASSERT_NE(w, nullptr) << "no notice on the desktop " << name;
        EXPECT_EQ(waitForPrompt("Locked notice", nullptr, 200), nullptr) << "the notice is not on the user's desktop";
        EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr) << "no owner: the main window is on the other desktop";
        click(w, k.button);
        const LockRun r = run.get();
        std::printf("lock outcome under this system: %s\n", outcomeName(r.report.outcome));
        EXPECT_EQ(r.report.outcome, LockOutcome::Locked);
        EXPECT_EQ(r.result, k.result);
        EXPECT_TRUE(r.desktopRestored);
        ASSERT_NE(r.report.inputDesktop, nullptr);
        ASSERT_NE(r.report.lockDesktop, nullptr);
        EXPECT_FALSE(stillOpen(r.report.inputDesktop)) << "the input desktop's handle was left open";
        // Wine closes a desktop handle given to SetThreadDesktop itself when the thread ends, so under
        // Wine only the input desktop's check can catch a handle the lock forgot; Windows does not.
        EXPECT_FALSE(stillOpen(r.report.lockDesktop)) << "the lock desktop's handle was left open";
    }
}

TEST(DesktopLock, WithoutALockDesktopTheNoticeComesOnTheUsersDesktop) {
    // A backslash is not allowed in a desktop's name, so the lock desktop cannot be made.
    auto run = lockOnThread(notice("Unlocked notice"), "Bix\\Lock");
    HWND w = waitForPrompt("Unlocked notice");
    ASSERT_NE(w, nullptr) << "the notice must be reachable on the user's desktop";
    click(w, IDCANCEL);
    const LockRun r = run.get();
    EXPECT_EQ(r.report.outcome, LockOutcome::NoDesktop);
    EXPECT_EQ(r.report.lockDesktop, nullptr);
    EXPECT_FALSE(stillOpen(r.report.inputDesktop)) << "the input desktop's handle was left open";
    EXPECT_EQ(r.result, 2);
    EXPECT_TRUE(r.desktopRestored);
}

// The program's count of open modals holds the notice's mark while it is up, wherever it is shown.
TEST(DesktopLock, TheNoticeIsCountedOpenForAsLongAsItIsUp) {
    struct Case {
        const char* desktopName;
        const char* shownOn;  // null: the user's desktop
        LockOutcome outcome;
    };
    for (const Case& k : {Case{"BixLockCount", "BixLockCount", LockOutcome::Locked},
                          Case{"Bix\\Count", nullptr, LockOutcome::NoDesktop}}) {
        RuntimeState rt;
        PromptOpenCount count(rt);
        auto run = lockOnThread(notice("Counted notice"), k.desktopName, &count);
        HWND w = waitForPrompt("Counted notice", k.shownOn);
        ASSERT_NE(w, nullptr) << k.desktopName;
        EXPECT_EQ(readShared(rt.promptOpen), 1u) << k.desktopName;
        click(w, IDOK);
        const LockRun r = run.get();
        EXPECT_EQ(r.report.outcome, k.outcome) << k.desktopName;
        EXPECT_EQ(readShared(rt.promptOpen), 0u) << k.desktopName;
    }
}

}  // namespace
}  // namespace bix::test
