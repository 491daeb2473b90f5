// A stand-in for the main thread in tests: queues the commands that the logic posts and hands each, in
// order, to the real command table (dispatchCommand) against the core's test window.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "mainwindow/commands.h"
#include "resources/ids.h"
#include "tests/core/fake_window.h"

namespace bix::test {

class MainThreadQueue {
public:
    MainThreadQueue(Core& core, FakeWindow& w) : window(w), core_(core) {
        window.onPost = [this](uint32_t id) {
            std::lock_guard lock(mutex_);
            queue_.push_back(id);
        };
    }

    // Handles every queued command, including those that handling posts (they go to the back).
    void runAll() {
        for (;;) {
            uint32_t id;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) return;
                id = queue_.front();
                queue_.pop_front();
            }
            if (id == CMD_START_STOP) startStopViews.push_back(core_.selectedView());
            if (id >= CMD_START_STOP_VIEW_FIRST && id <= CMD_START_STOP_VIEW_LAST) {
                startStopViews.push_back(id - CMD_START_STOP_VIEW_FIRST);
            }
            handled.push_back(id);
            if (!dispatchCommand(context_, id)) unknown.push_back(id);
        }
    }

    // The view each StartStop acted on: the selected one as it was handled, or the one the command carried.
    std::vector<uint32_t> startStopViews;
    // Every command handled, in order, and those the command table does not know.
    std::vector<uint32_t> handled, unknown;
    // The window the commands act on: the core's own.
    FakeWindow& window;

private:
    Core& core_;
    CommandContext context_{core_, window};
    std::mutex mutex_;
    std::deque<uint32_t> queue_;
};

}  // namespace bix::test
