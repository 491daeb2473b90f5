// Keeping watch for an alarm in a real day: the computer kept awake while a count runs, woken a few
// seconds before the earliest end, and a notification from the tray icon when the alarm rings while the
// window is out of sight. These are the rules; the Win32 shell makes the system calls.
#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"
#include "core/extra_settings.h"

namespace bix {

// The three switches, as they stand in the extra settings file ("on" or "off").
struct AlarmWatchSwitches {
    bool stayAwake = true;
    bool wakeForAlarm = false;
    bool trayNotification = true;
    bool operator==(const AlarmWatchSwitches&) const = default;
};
constexpr char kStayAwakeName[] = "stayAwake";
constexpr char kWakeForAlarmName[] = "wakeForAlarm";
constexpr char kTrayNotificationName[] = "trayNotification";

// The switches from the file; a missing line keeps the default, a value not understood is turned into a
// comment in the file and the default used.
AlarmWatchSwitches readAlarmWatchSwitches(ExtraSettings& file);
void writeAlarmWatchSwitches(ExtraSettings& file, const AlarmWatchSwitches& switches);
// The switches of this run, in the runtime state (any thread reads them).
AlarmWatchSwitches alarmWatchSwitches(const Core& core);
void setAlarmWatchSwitches(Core& core, const AlarmWatchSwitches& switches);

// How far before the earliest end the wake timer stands, so the system is up when the alarm rings.
constexpr uint32_t kWakeLeadMs = 5000;

// What the system is asked while counts run: to stay up (and the screen on while full screen is on).
AwakeRequest awakeRequest(Core& core);
// Tells the window when the awake request changes, and when the earliest end moved (a start, stop,
// reset, reverse, restart or mode switch); the timing thread calls it at every pass. The wake timer
// stands a few seconds before the earliest end among the running count-downs of the shown views,
// counted from now; it is not set when nothing counts down or the switch is off.
void updatePowerRequests(Core& core);

// A rectangle on the screen, in pixels, right and bottom outside.
struct ScreenBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
// Whether the window in front hides the main window as a full-screen program: it is another program's,
// it covers the whole monitor of the main window, and the main window is not kept on top of it.
bool coveredByFullScreen(const ScreenBox& foreground, const ScreenBox& monitor, bool foregroundIsOurs, bool oursOnTop);

// Whether an alarm that rings now is told by a notification: the switch is on and the window cannot be
// seen (in the tray, minimised, or under another program's full-screen window).
bool notificationDue(bool switchOn, WindowSight sight);
// The notification of view v's alarm: the view's name when several views are shown ("View 2"), else
// "Bix"; the alarm text, or a plain word when the text is empty.
AlarmNotification alarmNotification(Core& core, uint32_t v, const std::string& alarmText);

// The alarm thread, when view v's alarm rings (once per alarm, not at the repeat steps): shows the
// notification when it is due. After the notice is answered it is withdrawn; the timing thread also
// withdraws one whose view has left its alarm phases while no notice is up (an alarm without a notice
// is answered on the display).
void notifyAlarm(Core& core, uint32_t v, const std::string& alarmText);
void withdrawAlarmNotification(Core& core);
void updateAlarmNotification(Core& core);

}  // namespace bix
