// A window bound to its object and the hand-over to the window's thread: the binding at creation, a job
// run at once on the window's own thread, a job from another thread run on the window's thread before
// the call returns, and a posted job queued once while it waits.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/base_window_win32.h"

namespace bix::test {
namespace {

class TestWindow : public BaseWindow {};

// Atomic members, as a job may run on one thread while another reads. The thread is stored before
// the count, so whoever sees the run also sees where it ran.
struct Counter {
    std::atomic<int> runs{0};
    std::atomic<DWORD> thread{0};
    void run() {
        thread = GetCurrentThreadId();
        ++runs;
    }
};

// Handles this thread's messages until done holds, for at most ten seconds.
bool handleMessagesUntil(const std::atomic<bool>& done) {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (!done && GetTickCount() - start < 10000) {
        // Wakes for sent messages as well as posted ones, and after 50 ms in any case, since
        // setting done sends no message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    return done;
}

void handlePosted() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

struct BaseWindowTest : ::testing::Test {
    TestWindow window;
    HWND made = nullptr;

    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = BaseWindow::procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BixBaseWindowTest";
        // The class stays registered after the first test, so later calls fail and the window is
        // made from the existing class, which has the same procedure.
        RegisterClassA(&wc);
        // The pointer travels as void* and is read back as a BaseWindow*, so it is converted to
        // exactly that type first.
        made = CreateWindowA("BixBaseWindowTest", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                             static_cast<BaseWindow*>(&window));
        ASSERT_NE(made, nullptr);
    }
    void TearDown() override { DestroyWindow(made); }
};

TEST_F(BaseWindowTest, TheObjectHasItsWindowFromCreationOnAndKnowsItsThread) {
    EXPECT_EQ(window.handle(), made);
    EXPECT_EQ(GetWindowLongPtrA(made, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(static_cast<BaseWindow*>(&window)));
    EXPECT_TRUE(window.onOwnThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = window.onOwnThread(); }).join();
    EXPECT_FALSE(elsewhere);

    TestWindow unmade;
    EXPECT_EQ(unmade.handle(), nullptr);
    EXPECT_TRUE(unmade.onOwnThread()) << "before there is a window, work runs where it is asked for";
}

TEST_F(BaseWindowTest, AWindowWithoutAnObjectGetsTheDefaults) {
    HWND bare = CreateWindowA("BixBaseWindowTest", "bare", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(bare, GWLP_USERDATA), 0);
    // The job message must be harmless when the window has no object to run it.
    EXPECT_EQ(SendMessageA(bare, kRunOnMainThread, 0, 0), 0);
    DestroyWindow(bare);
}

TEST_F(BaseWindowTest, OnItsOwnThreadAJobRunsAtOnce) {
    Counter counter;
    // No message is handled between this call and the check, so the count of 1 shows a direct run
    // and not a queued one.
    window.runOnMainThread(mainThreadJob<&Counter::run>(counter));
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(counter.thread, GetCurrentThreadId());
}

TEST_F(BaseWindowTest, AnotherThreadsJobRunsOnTheWindowsThreadBeforeTheCallReturns) {
    Counter counter;
    std::atomic<bool> returned{false};
    int runsWhenReturned = -1;
    std::thread other([&] {
        window.runOnMainThread(mainThreadJob<&Counter::run>(counter));
        runsWhenReturned = counter.runs;
        returned = true;
    });
    // Messages must be handled before the join: the other thread waits for this one to run its
    // job, so joining first would leave both waiting.
    ASSERT_TRUE(handleMessagesUntil(returned)) << "the call came back once the window's thread ran the job";
    other.join();
    // The count was read on the other thread right after its call came back, so 1 and not 0 shows
    // that the call waited for the job.
    EXPECT_EQ(runsWhenReturned, 1);
    EXPECT_EQ(counter.thread, GetCurrentThreadId());
}

TEST_F(BaseWindowTest, APostedJobRunsOnceHoweverOftenItIsPostedWhileItWaits) {
    Counter first;
    Counter second;
    // The thread can be joined at once because posting does not wait for the job.
    std::thread([&] {
        for (int i = 0; i < 3; ++i) window.postToMainThread(mainThreadJob<&Counter::run>(first));
        window.postToMainThread(mainThreadJob<&Counter::run>(second));
    }).join();
    EXPECT_EQ(first.runs + second.runs, 0) << "nothing before the window's thread handles its messages";
    handlePosted();
    // Three posts of the same member on the same object while the first still waits make one run.
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1) << "the same member on another object is a job of its own";
    EXPECT_EQ(first.thread, GetCurrentThreadId());

    window.postToMainThread(mainThreadJob<&Counter::run>(first));
    handlePosted();
    EXPECT_EQ(first.runs, 2) << "once run, the job is queued again";
}

}  // namespace
}  // namespace bix::test
