// Waiting in a test for what other threads bring about.
#pragma once

#include <chrono>
#include <thread>

namespace bix::test {

// Polls condition until it holds. The limit only keeps a broken build from hanging; a test may give a
// shorter one where a thread that should act at once is given a few seconds (also under the
// sanitizers), so that a broken build fails in good time.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

}  // namespace bix::test
