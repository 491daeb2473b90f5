// COM on the threads that open things through the shell: the alarm thread and the timing thread as the
// program starts them, each asked from inside at the moment it would open a file, and the apartment's
// release when its owner goes.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "core/core.h"
#include "mainwindow/com_win32.h"
#include "mainwindow/host_win32.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/shell_win32.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"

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

// A test host that notes the apartment of the thread that opens a file or waits for the start signal.
class ProbeHost : public FakeHost {
public:
    std::atomic<int> opens{0};
    std::string openApartment;
    DWORD openThread = 0;
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::string timingApartment;
    DWORD timingThread = 0;

    void shellOpen(const char* path) override {
        FakeHost::shellOpen(path);
        openApartment = apartmentOfThisThread();
        openThread = GetCurrentThreadId();
        opens.fetch_add(1);
    }
    // The timing thread's first step; it is kept here for good, so it never reaches the test's state.
    void waitForStartSignal() override {
        timingApartment = apartmentOfThisThread();
        timingThread = GetCurrentThreadId();
        SetEvent(started);
        Sleep(INFINITE);
    }
};

bool waitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) Sleep(10);
    return condition();
}

TEST(ThreadsCom, TheAlarmThreadOpensItsFileInsideACOMApartment) {
    // Never freed: the thread may still be on its way out when the test ends.
    auto* host = new ProbeHost;
    auto* core = new Core(*host);
    applyDefaults(core->settings);
    core->settings.views[0].alarmAction = kActionRunFile;
    std::strcpy(core->settings.views[0].alarmFile, "C:\\tea.exe");
    shell().core = core;

    Win32Host win32;
    ASSERT_TRUE(win32.startAlarmThread(0));
    ASSERT_TRUE(waitUntil([&] { return host->opens.load() == 1; })) << "the alarm thread opened its file";
    EXPECT_NE(host->openThread, GetCurrentThreadId());
    EXPECT_EQ(host->openApartment, "single-threaded");
    EXPECT_TRUE(waitUntil([&] { return readShared(core->rt.alarmBusy) == 0; })) << "the alarm thread finished";
}

TEST(ThreadsCom, TheTimingThreadRunsInsideACOMApartment) {
    auto* host = new ProbeHost;
    auto* core = new Core(*host);
    applyDefaults(core->settings);
    shell().core = core;
    ASSERT_TRUE(startTimingThread());
    ASSERT_EQ(WaitForSingleObject(host->started, 10000), WAIT_OBJECT_0);
    EXPECT_NE(host->timingThread, GetCurrentThreadId());
    EXPECT_EQ(host->timingApartment, "single-threaded");
}

TEST(ThreadsCom, TheApartmentIsReleasedWithItsOwner) {
    std::string before, during, after;
    bool initialised = false;
    std::thread([&] {
        before = apartmentOfThisThread();
        {
            const ComApartment com;
            initialised = com.initialised();
            during = apartmentOfThisThread();
        }
        after = apartmentOfThisThread();
    }).join();
    EXPECT_EQ(before, "none");
    EXPECT_TRUE(initialised);
    EXPECT_EQ(during, "single-threaded");
    EXPECT_EQ(after, "none");
}

TEST(ThreadsCom, AThreadAlreadyInAnotherApartmentKeepsIt) {
    std::string during;
    bool initialised = true;
    std::thread([&] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            const ComApartment com;
            initialised = com.initialised();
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
