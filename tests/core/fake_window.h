// A main window for tests: the rules' notifications counted, the commands' own actions recorded as short
// lines of text, the time boxes and the posted commands kept.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/commands.h"

namespace bix::test {

class FakeWindow : public WindowActions {
public:
    // What the rules tell the window (any thread).
    void postCommand(uint32_t id) override;
    uint32_t readTimeBox(TimeBox box) override { return boxes[static_cast<size_t>(box)].load(); }
    void writeTimeBox(TimeBox box, uint32_t value) override { boxes[static_cast<size_t>(box)].store(value); }
    void setWindowTitle(const char* text) override;
    void invalidateDisplay() override { displayInvalidations.fetch_add(1); }
    void invalidateWindow(Background background) override {
        (background == Background::Erase ? erasingInvalidations : windowInvalidations).fetch_add(1);
    }
    void updateButtonCaptions() override { captionUpdates.fetch_add(1); }
    void refreshControls() override {
        controlRefreshes.fetch_add(1);
        if (onRefreshControls) onRefreshControls();
    }
    void rebuildSystemMenu() override { systemMenuBuilds.fetch_add(1); }
    void minimiseMainWindow() override { minimised.store(true); }
    bool readWindowPlacement(WindowPlacementRecord& placement) override;
    void showTaskbarProgress(const TaskbarProgress& progress) override;
    void announceDisplayChange(uint32_t changedViews) override;
    void requestAwake(AwakeRequest request) override;
    void setWakeTimer(const WakeTimer& timer) override;
    WindowSight windowSight() override { return sight.load(); }
    void showAlarmNotification(const AlarmNotification& notification) override;
    void withdrawAlarmNotification() override;

    // What only a command does to it (main thread).
    const DisplayGeometry& geometry() override { return shape; }
    void showNormalAndResize(int32_t w, int32_t h) override { record("size " + std::to_string(w) + "x" + std::to_string(h)); }
    void restoreWindow() override { record("restore"); }
    void maximiseWindow() override { record("maximise"); }
    void setOnTop(uint32_t onTop) override { record("onTop " + std::to_string(onTop)); }
    void setTranslucent(bool translucent, uint32_t alpha) override {
        record(translucent ? "translucent " + std::to_string(alpha) : "opaque");
    }
    void destroyMainWindow() override { record("destroy"); }
    void enableTimeBoxes(bool enable) override { record(enable ? "boxes on" : "boxes off"); }
    void playMediaFile() override { record("play"); }
    void stopMediaFile() override { record("stop sound"); }
    void openOptionsSheet() override { record("options"); }
    void openAboutBox() override { record("about"); }
    void openChessOptions() override { record("chess"); }
    void openWorkRestOptions() override { record("work-rest"); }
    uint32_t openQuickSet() override {
        record("quick set");
        return quickSetChoice;
    }
    void postKeyboardClick(bool right) override { record(right ? "keyboard right click" : "keyboard left click"); }

    // Recorded requests (guarded by mutex where threads may add to them).
    std::mutex mutex;
    std::vector<uint32_t> posts;
    std::vector<std::string> titles;
    std::vector<std::string> calls;
    std::atomic<int> displayInvalidations{0}, windowInvalidations{0}, erasingInvalidations{0};
    std::atomic<int> captionUpdates{0}, controlRefreshes{0}, systemMenuBuilds{0};
    std::atomic<bool> minimised{false};
    std::vector<TaskbarProgress> taskbar;      // every progress shown, in order
    std::vector<uint32_t> announcements;       // the changed views of every announcement
    std::vector<AwakeRequest> awakeRequests;   // every awake request told, in order
    std::vector<WakeTimer> wakeTimers;         // every wake timer told, in order
    std::vector<std::string> notifications;    // "show <title>: <text>" and "withdraw", in order
    std::atomic<WindowSight> sight{WindowSight::Visible};

    std::array<std::atomic<uint32_t>, 4> boxes{};  // Days, Hours, Minutes, Seconds
    void setBoxes(uint32_t d, uint32_t h, uint32_t m, uint32_t s);

    DisplayGeometry shape{60, 400, 300};
    bool hasWindow = true;
    uint32_t quickSetChoice = 2;  // what the Quick Set popup returns: Cancel unless a test picks a preset
    WindowPlacementRecord windowPlacement{44, 0, 1, -1, -1, -1, -1, 100, 100, 255, 220};
    std::function<void(uint32_t id)> onPost;  // runs after the post is recorded, on the poster's thread
    std::function<void()> onRefreshControls;  // runs after the refresh is counted, on the caller's thread

    std::vector<uint32_t> takePosts();
    // The command actions so far, and a fresh record from here on.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace bix::test
