// The main window as the portable rules see it: what they tell it (repaint, refresh, post a command) and
// the little they read back from it (the time boxes, its placement). The Win32 shell implements it on the
// real window; tests implement it with a record of every request. System services live in Host.
#pragma once

#include <cstdint>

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
    virtual bool readWindowPlacement(WindowPlacementRecord& placement) = 0;
    // The count on the taskbar button; any thread, and a window without the service ignores it.
    virtual void showTaskbarProgress(const TaskbarProgress& progress) = 0;
    // Tells screen readers that the display's name changed: the display itself and its changed views
    // (bit v for view v).
    virtual void announceDisplayChange(uint32_t changedViews) = 0;
};

}  // namespace bix
