// The process-wide values that are not saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/settings_block.h"

namespace bix {

constexpr uint32_t kWindowNormal = 0;
constexpr uint32_t kWindowMinimised = 5;
constexpr uint32_t kWindowInTray = 10;

constexpr size_t kSoundNameSize = 30;
constexpr size_t kSoundPathSize = 270;
constexpr size_t kListTextSize = 200;

struct SoundListEntry {
    char name[kSoundNameSize];
    char path[kSoundPathSize];
};
static_assert(sizeof(SoundListEntry) == 300);

struct ListText {
    char text[kListTextSize];
};

// Words that several threads touch are uint32_t and go through readShared/writeShared.
struct RuntimeState {
    uint32_t selectedView = 0;
    uint32_t anyViewActive = 0;
    uint32_t alarmView = kNoView;
    uint32_t pendingAlarms = 0;
    uint32_t repaintNeeded = 1;
    uint32_t randomOn = 0;
    uint32_t specialMode = kSpecialNone;
    uint32_t soundLength = 0;
    uint32_t windowState = kWindowNormal;
    uint32_t optionsOpen = 0;
    uint32_t aboutOpen = 0;
    uint32_t promptOpen = 0;
    uint32_t fullScreen = 0;
    uint32_t keyboardClick = 0;
    uint32_t transparencyCapable = 0;

    // Alarm hand-over.
    uint32_t alarmBusy = 0;
    uint32_t alarmWaiting[kViewCount] = {};  // 1 while an alarm thread of that view waits its turn
    uint32_t alarmsClosed = 0;               // the program is closing: no alarm passes its wait any more
    uint32_t fileChooserOpen = 0;
    uint32_t mediaStarting = 0;
    char currentAlarmFile[kPathSize] = {};

    // Timing thread.
    uint32_t lastRepeatTick = 0;
    uint32_t repeatAccumMs = 0;

    // What the taskbar button and screen readers were last told (timing thread only).
    TaskbarProgress taskbarShown{};
    uint32_t taskbarShownTick = 0;
    std::string accessibleShown[kViewCount + 1];  // each view's part of the display's name, then the mode's

    // The alarm watch's switches (main thread writes, any thread reads), what the timing thread last told
    // the window of the power requests, and the view whose alarm the tray notification shows.
    uint32_t stayAwake = 1;
    uint32_t wakeForAlarm = 0;
    uint32_t trayNotification = 1;
    AwakeRequest awakeShown = AwakeRequest::None;
    bool wakeTimerShown = false;
    uint32_t wakeDueTickShown = 0;
    uint32_t notifiedView = kNoView;

    // Chess clock.
    uint32_t chessToMove = 0;
    uint32_t chessDelayDeadline = 0;

    // What a special mode takes over of views 0 and 1 and the number of views, kept aside from its start
    // until it is left (held 1 meanwhile): given back then, and written in their place by every save.
    struct KeptView {
        uint32_t setTimeMs = 0;
        uint32_t countDown = 1;
        uint32_t flashDisplay = 0;
        uint32_t autoRestart = 0;
        uint32_t warningBeeps = 0;
        uint32_t repeatSound = 0;
    };
    struct KeptAside {
        uint32_t held = 0;
        uint32_t keepsViewCount = 0;
        uint32_t lastViewIndex = 0;
        KeptView views[2];
    } keptAside;

    // Command line.
    uint32_t alarmTextFromCommandLine = 0;
    char savedAlarmText[kPathSize] = {};

    // Counts resumed after a restart: prepared at start-up (main thread, before the timing thread starts),
    // applied by the timing thread's start. An end that passed while the program was closed leaves its
    // text for the view's notice (closedEnd 1 until the alarm thread takes it).
    uint32_t resumeKind[kViewCount] = {};
    uint32_t resumeMs[kViewCount] = {};
    uint32_t closedEnd[kViewCount] = {};
    char closedEndText[kViewCount][48] = {};
    uint32_t resumedTitleView = kNoView;  // its title says so until its first tick

    // A failed save of dBixSet.dat (0) or BixExtra.txt (1) has been told this session.
    uint32_t saveFailureTold[2] = {};

    // Folders, each with a trailing backslash.
    char dataFolder[kPathSize] = {};
    char programFolder[kPathSize] = {};

    // Word lists, written only while the file is read.
    std::vector<SoundListEntry> soundList;
    std::vector<ListText> textList;
    uint32_t soundCount = 0;
    uint32_t textCount = 0;
};

}  // namespace bix
