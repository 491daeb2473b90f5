// The core's lock (std::mutex natively, the program's own on Windows): threads that contend for it
// each get it alone, and one that finds it held waits until it is let go and then has it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "core/lock.h"

namespace bix::test {
namespace {

TEST(Lock, ContendingThreadsEachHaveItAlone) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 20000;
    Lock lock;
    int inside = 0;     // how many hold it now; only ever read and written under it
    int mostInside = 0;
    long long total = 0;  // a plain read-modify-write that loses counts when two run it at once
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // All start together, so that they meet at the lock.
            ready.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                std::lock_guard held(lock);
                ++inside;
                if (inside > mostInside) mostInside = inside;
                const long long before = total;
                if ((i & 255) == 0) std::this_thread::yield();  // widen the window a second holder would use
                total = before + 1;
                --inside;
            }
        });
    }
    while (ready.load() < kThreads) std::this_thread::yield();
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(total, static_cast<long long>(kThreads) * kRounds);
    EXPECT_EQ(mostInside, 1);
}

TEST(Lock, AThreadThatFindsItHeldWaitsAndThenHasIt) {
    Lock lock;
    std::atomic<bool> had{false};
    lock.lock();
    std::thread other([&] {
        std::lock_guard held(lock);
        had = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(had.load()) << "the other thread took a held lock";
    lock.unlock();
    other.join();
    EXPECT_TRUE(had.load());
    // Free again: this thread takes it at once.
    std::lock_guard again(lock);
}

}  // namespace
}  // namespace bix::test
