// The guard of function-local statics that Bix.exe links (platform/static_guard_win32.cpp, in this
// program too): threads that reach a static at once make it once and all see it made, a maker that
// gives up lets the next one make it, and a made static is not made again.
#include <gtest/gtest.h>

#include <windows.h>

#include <cxxabi.h>

#include <atomic>
#include <thread>
#include <vector>

namespace bix::test {
namespace {

std::atomic<int> slowMakes{0};

struct Slow {
    // Long enough that the other threads arrive while the first is still making it.
    Slow() : value(41) {
        slowMakes.fetch_add(1);
        Sleep(100);
        value = 42;
    }
    int value;
};

int readSlowStatic() {
    static Slow slow;
    return slow.value;
}

TEST(StaticGuard, ThreadsArrivingAtOnceMakeItOnceAndAllSeeItMade) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<int> seen(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (!go.load()) Sleep(0);
            seen[static_cast<size_t>(i)] = readSlowStatic();
        });
    }
    while (ready.load() < kThreads) Sleep(1);
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(slowMakes.load(), 1);
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], 42) << "thread " << i;
    EXPECT_EQ(readSlowStatic(), 42);
    EXPECT_EQ(slowMakes.load(), 1);
}

TEST(StaticGuard, AGivenUpMakingPassesToTheWaitingThread) {
    __cxxabiv1::__guard guard = 0;
    ASSERT_EQ(__cxxabiv1::__cxa_guard_acquire(&guard), 1);  // this thread makes it
    std::atomic<int> otherAnswer{-1};
    std::thread other([&] {
        otherAnswer = __cxxabiv1::__cxa_guard_acquire(&guard);  // waits while this thread is making it
        if (otherAnswer == 1) __cxxabiv1::__cxa_guard_release(&guard);
    });
    Sleep(100);
    EXPECT_EQ(otherAnswer.load(), -1) << "the other thread did not wait";
    __cxxabiv1::__cxa_guard_abort(&guard);
    other.join();
    EXPECT_EQ(otherAnswer.load(), 1) << "the other thread was not given the making";
    EXPECT_EQ(__cxxabiv1::__cxa_guard_acquire(&guard), 0) << "made, yet offered to be made again";
    EXPECT_NE(reinterpret_cast<const unsigned char*>(&guard)[0], 0) << "the compiler's test byte is not set";
}

}  // namespace
}  // namespace bix::test
