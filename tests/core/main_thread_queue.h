// A stand-in for the main thread in tests: queues the commands that the logic posts and handles the
// count-engine ones in order, as the command table does.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "core/count_engine.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"

namespace bix::test {

class MainThreadQueue {
public:
    MainThreadQueue(Core& core, FakeHost& host) : core_(core) {
        host.onPost = [this](uint32_t id) {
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
            handle(id);
        }
    }

    // The selected view at the moment each StartStop was handled.
    std::vector<uint32_t> startStopViews;

private:
    void handle(uint32_t id) {
        switch (id) {
        case CMD_START_STOP:
            startStopViews.push_back(core_.selectedView());
            startStop(core_, core_.selectedView());
            break;
        case CMD_RESET:
            resetView(core_, core_.selectedView());
            break;
        case CMD_REVERSE:
            reverseView(core_, core_.selectedView());
            break;
        case CMD_START_STOP_SECOND:
            writeShared(core_.rt.selectedView, 1);
            core_.host.postCommand(CMD_START_STOP);
            break;
        case CMD_START_STOP_FIRST:
            writeShared(core_.rt.selectedView, 0);
            core_.host.postCommand(CMD_START_STOP);
            break;
        case CMD_REVERSE_SECOND:
            writeShared(core_.rt.selectedView, 1);
            core_.host.postCommand(CMD_REVERSE);
            break;
        default:
            break;
        }
    }

    Core& core_;
    std::mutex mutex_;
    std::deque<uint32_t> queue_;
};

}  // namespace bix::test
