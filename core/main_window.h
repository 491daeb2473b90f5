// The main window as the portable rules see it: what they tell it (repaint, refresh, post a command) and
// the little they read back from it (the time boxes, its placement). The Win32 shell implements it on the
// real window; tests implement it with a record of every request. System services live in Host.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings_block.h"

namespace bix {

// What a repaint of the whole window does with what is there: draws over it, or erases it first.
enum class Background { Keep, Erase };

// The four time boxes of the main window.
enum class TimeBox { Days, Hours, Minutes, Seconds };

// What the taskbar button shows of the count: nothing, the fraction done (normal or paused), or an alarm
// waiting for its answer; the fraction is in thousandths.
enum class TaskbarState : uint32_t { None, Normal, Paused, Alarm };
constexpr uint32_t kTaskbarProgressTotal = 1000;
struct TaskbarProgress {
    TaskbarState state = TaskbarState::None;
    uint32_t done = 0;  // 0..kTaskbarProgressTotal
    bool operator==(const TaskbarProgress&) const = default;
};

// What the system is asked while a count runs: nothing, to stay up, or to stay up with the screen on.
enum class AwakeRequest : uint32_t { None, System, SystemAndDisplay };

// The wake timer: set to ring dueInMs from the moment it is told, or cancelled.
struct WakeTimer {
    bool set = false;
    uint32_t dueInMs = 0;
    bool operator==(const WakeTimer&) const = default;
};

// Whether a person can see the main window: in front (or anywhere on the desktop), hidden in the tray,
// minimised, or covered by a full-screen window of another program.
enum class WindowSight : uint32_t { Visible, InTray, Minimised, CoveredByFullScreen };

// The tray icon's notification of an alarm.
struct AlarmNotification {
    std::string title;
    std::string text;
    bool operator==(const AlarmNotification&) const = default;
};

class MainWindow {
public:
    virtual ~MainWindow() = default;

    virtual void postCommand(uint32_t id) = 0;           // WM_COMMAND to the main window, queued
    virtual uint32_t readTimeBox(TimeBox box) = 0;       // unsigned; a box without a number reads 0
    virtual void writeTimeBox(TimeBox box, uint32_t value) = 0;
    virtual void setWindowTitle(const char* text) = 0;
    virtual void invalidateDisplay() = 0;                // the display area, without erasing
    virtual void invalidateWindow(Background background) = 0;  // the whole client area
    virtual void updateButtonCaptions() = 0;             // Start/Stop and Down/Up of the selected view
    virtual void refreshControls() = 0;                  // which controls show, their places, a repaint
    virtual void rebuildSystemMenu() = 0;
    virtual void minimiseMainWindow() = 0;
    // The main window's placement record (length 44); false when there is no window yet.
    [[nodiscard]] virtual bool readWindowPlacement(WindowPlacementRecord& placement) = 0;
    // The count on the taskbar button; any thread, and a window without the service ignores it.
    virtual void showTaskbarProgress(const TaskbarProgress& progress) = 0;
    // Tells screen readers that the display's name changed: the display itself and its changed views
    // (bit v for view v).
    virtual void announceDisplayChange(uint32_t changedViews) = 0;
    // The system's power requests, carried out on the main thread; any thread may call them.
    virtual void requestAwake(AwakeRequest request) = 0;
    virtual void setWakeTimer(const WakeTimer& timer) = 0;
    // Any thread: whether the window can be seen now.
    virtual WindowSight windowSight() = 0;
    // Any thread: the tray icon's notification of an alarm, shown and withdrawn.
    virtual void showAlarmNotification(const AlarmNotification& notification) = 0;
    virtual void withdrawAlarmNotification() = 0;
};

}  // namespace bix
