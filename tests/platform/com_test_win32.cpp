// COM on the threads that open things through the shell: the alarm thread and the timing thread as the
// program starts them, each asked from inside at the very moment the shell's open is called (the real
// open path, with only ShellExecute itself stood in for), COM left alone on a thread until it first opens
// something, and the apartment's release when its owner goes.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "alarm/alarm_sequence.h"
#include "core/core.h"
#include "mainwindow/main_window_win32.h"
#include "platform/app_win32.h"
#include "platform/com_win32.h"
#include "platform/host_win32.h"
#include "platform/lazy_library_win32.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix::test {
namespace {

// The calling thread's apartment, asked without changing it: a second initialisation of the same kind
// answers S_FALSE, the first S_OK (undone at once), one of the other kind RPC_E_CHANGED_MODE.
std::string apartmentOfThisThread() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (hr == S_OK || hr == S_FALSE) CoUninitialize();
    if (hr == S_OK) return "none";
    if (hr == S_FALSE) return "single-threaded";
    if (hr == RPC_E_CHANGED_MODE) return "multi-threaded";
    return "error";
}

// Stands in for ShellExecute: notes the apartment and thread of its caller at the moment of the open.
std::atomic<int> shellOpens{0};
std::string shellOpenApartment;
DWORD shellOpenThread = 0;
HINSTANCE WINAPI probeShellExecute(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) {
    shellOpenApartment = apartmentOfThisThread();
    shellOpenThread = GetCurrentThreadId();
    shellOpens.fetch_add(1);
    return reinterpret_cast<HINSTANCE>(33);  // success
}

// ShellExecute stood in for during one test, and the notes cleared.
class ShellExecuteProbe {
public:
    ShellExecuteProbe() {
        shellOpens = 0;
        shellOpenApartment.clear();
        shellOpenThread = 0;
        replaceShellExecuteForTests(probeShellExecute);
    }
    ~ShellExecuteProbe() { replaceShellExecuteForTests(nullptr); }
    ShellExecuteProbe(const ShellExecuteProbe&) = delete;
    ShellExecuteProbe& operator=(const ShellExecuteProbe&) = delete;
};

// A test host whose shell open is the program's own (down to the stood-in ShellExecute), and that notes
// the apartment of the timing thread as it starts, before and after an open made from there.
class ProbeHost : public FakeHost {
public:
    std::atomic<int> opens{0};
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::string timingApartmentAtStart;
    std::string timingApartmentAfterOpen;
    DWORD timingThread = 0;

    void shellOpen(const char* path) override {
        FakeHost::shellOpen(path);
        win32.shellOpen(path);
        opens.fetch_add(1);
    }
    // The timing thread's first step; it is kept here for good, so it never reaches the test's state.
    void waitForStartSignal() override {
        timingApartmentAtStart = apartmentOfThisThread();
        timingThread = GetCurrentThreadId();
        shellOpen("C:\\tea.exe");  // as the repeat step opens the alarm file
        timingApartmentAfterOpen = apartmentOfThisThread();
        SetEvent(started);
        Sleep(INFINITE);
    }

private:
    App app;
    Win32Host win32{app};
};

bool waitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) Sleep(10);
    return condition();
}

TEST(ThreadsCom, TheAlarmThreadOpensItsFileInsideACOMApartment) {
    const ShellExecuteProbe probe;
    // Never freed: the thread may still be on its way out when the test ends.
    auto* host = new ProbeHost;
    auto* core = new Core(*host, *new FakeWindow);
    applyDefaults(core->settings);
    core->settings.views[0].alarmAction = kActionRunFile;
    std::strcpy(core->settings.views[0].alarmFile, "C:\\tea.exe");
    App app;
    app.core = core;
    Win32Host win32(app);
    ASSERT_TRUE(win32.startThread(alarmThread, *core, 0));
    ASSERT_TRUE(waitUntil([&] { return shellOpens.load() == 1; })) << "the alarm thread opened its file";
    EXPECT_EQ(host->opens.load(), 1);
    EXPECT_NE(shellOpenThread, GetCurrentThreadId());
    EXPECT_EQ(shellOpenApartment, "single-threaded");
    EXPECT_TRUE(waitUntil([&] { return readShared(core->rt.alarmBusy) == 0; })) << "the alarm thread finished";
}

TEST(ThreadsCom, TheTimingThreadOpensInsideACOMApartmentMadeAtItsFirstOpen) {
    const ShellExecuteProbe probe;
    auto* host = new ProbeHost;
    auto* core = new Core(*host, *new FakeWindow);
    applyDefaults(core->settings);
    ASSERT_TRUE(startTimingThread(*core));
    ASSERT_EQ(WaitForSingleObject(host->started, 10000), WAIT_OBJECT_0);
    EXPECT_NE(host->timingThread, GetCurrentThreadId());
    EXPECT_EQ(host->timingApartmentAtStart, "none") << "no COM before the thread needs it";
    ASSERT_EQ(shellOpens.load(), 1);
    EXPECT_EQ(shellOpenThread, host->timingThread);
    EXPECT_EQ(shellOpenApartment, "single-threaded");
    EXPECT_EQ(host->timingApartmentAfterOpen, "single-threaded") << "kept for the thread's later opens";
}

TEST(ThreadsCom, TheApartmentIsMadeAtTheFirstNeedOnceAndReleasedWithItsOwner) {
    std::string before, made, during, after;
    bool initialised = false, again = false, initialisedBefore = true;
    std::thread([&] {
        before = apartmentOfThisThread();
        {
            ComApartment com;
            made = apartmentOfThisThread();
            initialisedBefore = com.initialised();
            ensureComOnThisThread();
            initialised = com.initialised();
            during = apartmentOfThisThread();
            again = com.ensure();
        }
        after = apartmentOfThisThread();
    }).join();
    EXPECT_EQ(before, "none");
    EXPECT_EQ(made, "none") << "the object alone initialises nothing";
    EXPECT_FALSE(initialisedBefore);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(during, "single-threaded");
    EXPECT_TRUE(again);
    EXPECT_EQ(after, "none") << "initialised once, released once";
}

TEST(ThreadsCom, AThreadWithoutAnApartmentObjectIsLeftAsItIs) {
    std::string during;
    std::thread([&] {
        ensureComOnThisThread();
        during = apartmentOfThisThread();
    }).join();
    EXPECT_EQ(during, "none");
}

TEST(ThreadsCom, NestedApartmentObjectsHandTheThreadBack) {
    std::string afterInner;
    bool outerInitialised = false;
    std::thread([&] {
        ComApartment outer;
        {
            const ComApartment inner;
        }
        ensureComOnThisThread();  // reaches the outer one again
        outerInitialised = outer.initialised();
        afterInner = apartmentOfThisThread();
    }).join();
    EXPECT_TRUE(outerInitialised);
    EXPECT_EQ(afterInner, "single-threaded");
}

TEST(ThreadsCom, AThreadAlreadyInAnotherApartmentKeepsIt) {
    std::string during;
    bool initialised = true;
    std::thread([&] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            ComApartment com;
            initialised = com.ensure();
            during = apartmentOfThisThread();
        }
        EXPECT_EQ(apartmentOfThisThread(), "multi-threaded") << "the thread's own initialisation is untouched";
        CoUninitialize();
    }).join();
    EXPECT_FALSE(initialised);
    EXPECT_EQ(during, "multi-threaded");
}

}  // namespace
}  // namespace bix::test
