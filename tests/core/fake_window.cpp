// The test window's behaviour.
#include "tests/core/fake_window.h"

namespace bix::test {

// The braces end the lock before onPost runs. The mutex is not recursive, so a callback that calls
// takePosts or posts again would otherwise deadlock.
void FakeWindow::postCommand(uint32_t id) {
    {
        std::lock_guard lock(mutex);
        posts.push_back(id);
    }
    if (onPost) onPost(id);
}

void FakeWindow::setWindowTitle(const char* text) {
    std::lock_guard lock(mutex);
    titles.emplace_back(text);
}

bool FakeWindow::readWindowPlacement(WindowPlacementRecord& placement) {
    // Without a window the caller's record is left as it was, and only the false result tells it
    // so.
    if (!hasWindow) return false;
    placement = windowPlacement;
    return true;
}

void FakeWindow::showTaskbarProgress(const TaskbarProgress& progress) {
    std::lock_guard lock(mutex);
    taskbar.push_back(progress);
}

void FakeWindow::announceDisplayChange(uint32_t changedViews) {
    std::lock_guard lock(mutex);
    announcements.push_back(changedViews);
}

void FakeWindow::requestAwake(AwakeRequest request) {
    std::lock_guard lock(mutex);
    awakeRequests.push_back(request);
}

void FakeWindow::setWakeTimer(const WakeTimer& timer) {
    std::lock_guard lock(mutex);
    wakeTimers.push_back(timer);
}

void FakeWindow::showAlarmNotification(const AlarmNotification& notification) {
    std::lock_guard lock(mutex);
    notifications.push_back("show " + notification.title + ": " + notification.text);
}

void FakeWindow::withdrawAlarmNotification() {
    std::lock_guard lock(mutex);
    notifications.emplace_back("withdraw");
}

// Each box is stored atomically, but the four together are not: a reader on another thread may see
// new hours beside old minutes.
void FakeWindow::setBoxes(uint32_t d, uint32_t h, uint32_t m, uint32_t s) {
    boxes[0] = d;
    boxes[1] = h;
    boxes[2] = m;
    boxes[3] = s;
}

std::vector<uint32_t> FakeWindow::takePosts() {
    std::lock_guard lock(mutex);
    std::vector<uint32_t> out;
    // Swapping under the lock empties posts in the same step, so each post is handed out once.
    out.swap(posts);
    return out;
}

}  // namespace bix::test
