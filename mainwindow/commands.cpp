// The command handlers, one small function per command, and the table that names them.
#include "mainwindow/commands.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "core/count_engine.h"
#include "core/text.h"
#include "dialogs/quick_set.h"
#include "mainwindow/keys.h"
#include "modes/chess.h"
#include "modes/special_mode.h"
#include "resources/ids.h"

namespace bix {
namespace {

// Carries out what the user asks of the main window. A command id goes through dispatchCommand,
// which finds its row in kCommands and calls that row's handler with the id; the handler changes
// the shared settings and run-time state, calls the timer rules or asks the window to act. Clicks
// and keys enter through leftClick and pressKey, which either act at once or post a command id
// that comes back through the same table. Most view commands work on the selected view, so the
// selection has to be right before they run.
void invert(uint32_t& field) { writeShared(field, readShared(field) != 0 ? 0 : 1); }

void runStartStop(CommandContext& c, uint32_t) { startStop(c.core, c.core.selectedView()); }

void runReset(CommandContext& c, uint32_t) { resetView(c.core, c.core.selectedView()); }

void runOptions(CommandContext& c, uint32_t) {
    if (readShared(c.core.rt.optionsOpen) != 0 || isSpecial(readShared(c.core.rt.specialMode))) return;
    c.window.openOptionsSheet();
    rewriteTimeTexts(c.core);  // Simple mode and the defaults may have changed how times are written
    c.window.refreshControls();
    c.window.updateButtonCaptions();
    // The defaults and Simple mode may have moved the selection to a view in another state.
    if (c.core.captions.systemMenuChanged(c.core)) c.window.rebuildSystemMenu();
}

void runHelp(CommandContext& c, uint32_t) {
    // Folder and file name are joined with nothing in between, so programFolder has to end with
    // its separator.
    c.core.host.shellOpen((std::string(c.core.rt.programFolder) + "ReadMe.htm").c_str());
}

void runAbout(CommandContext& c, uint32_t) {
    if (readShared(c.core.rt.aboutOpen) != 0) return;
    c.window.openAboutBox();
}

void runReverse(CommandContext& c, uint32_t) {
    reverseView(c.core, c.core.selectedView());
    c.window.updateButtonCaptions();
}

// The view is selected, and the command that follows carries it: a selection changed before that
// command is handled does not move it to another view. A command for a view no longer shown (a game
// left with one view) does nothing.
bool shown(CommandContext& c, uint32_t view) { return view <= c.core.lastViewIndex(); }
void selectAndPost(CommandContext& c, uint32_t view, uint32_t command) {
    if (!shown(c, view)) return;
    writeShared(c.core.rt.selectedView, view);
    c.window.postCommand(command + view);
}
void runStartStopSecond(CommandContext& c, uint32_t) { selectAndPost(c, 1, CMD_START_STOP_VIEW_FIRST); }
void runStartStopFirst(CommandContext& c, uint32_t) { selectAndPost(c, 0, CMD_START_STOP_VIEW_FIRST); }
void runReverseSecond(CommandContext& c, uint32_t) { selectAndPost(c, 1, CMD_REVERSE_VIEW_FIRST); }
void runStartStopView(CommandContext& c, uint32_t id) {
    if (shown(c, id - CMD_START_STOP_VIEW_FIRST)) startStop(c.core, id - CMD_START_STOP_VIEW_FIRST);
}
void runReverseView(CommandContext& c, uint32_t id) {
    if (!shown(c, id - CMD_REVERSE_VIEW_FIRST)) return;
    reverseView(c.core, id - CMD_REVERSE_VIEW_FIRST);
    c.window.updateButtonCaptions();
}

// MutEx and Series exclude each other; turning one on stops every view.
void toggleViewLink(CommandContext& c, uint32_t& chosen, uint32_t& other) {
    if (readShared(chosen) == 0) {
        writeShared(chosen, 1);
        writeShared(other, 0);
        stopAllExcept(c.core, kNoView);
    } else {
        // Turning a link off leaves the other one as it is and does not stop the views.
        writeShared(chosen, 0);
    }
}

void runToggleSeries(CommandContext& c, uint32_t) { toggleViewLink(c, c.core.settings.series, c.core.settings.mutEx); }
void runToggleMutEx(CommandContext& c, uint32_t) { toggleViewLink(c, c.core.settings.mutEx, c.core.settings.series); }

void runToggleHideButtons(CommandContext& c, uint32_t) {
    invert(c.core.settings.hideButtons);
    // With no view active and view 0 not in presentation restart, the new setting is only stored
    // and the controls are left as they are.
    if (readShared(c.core.rt.anyViewActive) != 0 || readShared(c.core.view(0).autoRestart) == kRestartPresentation) {
        c.window.refreshControls();
    }
}

void runPlayAudioFile(CommandContext& c, uint32_t) { c.window.playMediaFile(); }
void runTerminateSound(CommandContext& c, uint32_t) { c.window.stopMediaFile(); }

void runToggleFullScreen(CommandContext& c, uint32_t) {
    uint32_t& fullScreen = c.core.rt.fullScreen;
    if (readShared(fullScreen) == 0) {
        c.window.restoreWindow();
        // The flag changes between the two window calls: the restore runs with full screen still
        // off, the maximise with it on.
        writeShared(fullScreen, 1);
        c.window.maximiseWindow();
        // Full screen puts the window on top without touching settings.onTop, so the user's own
        // choice is still there to be applied on the way back.
        c.window.setOnTop(1);
    } else {
        writeShared(fullScreen, 0);
        c.window.restoreWindow();
        c.window.setOnTop(readShared(c.core.settings.onTop));
    }
}

void runToggleOnTop(CommandContext& c, uint32_t) {
    uint32_t& onTop = c.core.settings.onTop;
    // Only the value 1 counts as on here, whereas invert takes any nonzero value as on: a stored 2
    // becomes 1 here, but would become 0 there.
    writeShared(onTop, readShared(onTop) == 1 ? 0 : 1);
    c.window.setOnTop(readShared(onTop));
}

void runToggleMute(CommandContext& c, uint32_t) { invert(c.core.settings.mute); }

void runToggleTransparent(CommandContext& c, uint32_t) {
    SettingsBlock& s = c.core.settings;
    // The new look is the opposite of the stored one; the setting itself is flipped only after the
    // window has been told.
    const bool translucent = readShared(s.transparent) == 0;
    c.window.setTranslucent(translucent, readShared(s.transparencyAlpha));
    writeShared(s.transparent, translucent ? 1 : 0);
}

void runExit(CommandContext& c, uint32_t) { c.window.destroyMainWindow(); }

void runToggleNoSeconds(CommandContext& c, uint32_t) {
    invert(c.core.settings.showSeconds);
    rewriteTimeTexts(c.core);
}

void runToggleRandom(CommandContext& c, uint32_t) {
    invert(c.core.rt.randomOn);
    // The time boxes are enabled only while random is off.
    c.window.enableTimeBoxes(readShared(c.core.rt.randomOn) == 0);
}

void runStartAll(CommandContext& c, uint32_t) { startAll(c.core); }

void runStopAll(CommandContext& c, uint32_t) {
    stopAllExcept(c.core, kNoView);
    c.window.refreshControls();
}

void runSizeSmall(CommandContext& c, uint32_t) { c.window.showNormalAndResize(kSmallWidth, kSmallHeight); }
void runSizeMedium(CommandContext& c, uint32_t) { c.window.showNormalAndResize(kMediumWidth, kMediumHeight); }
void runSizeLarge(CommandContext& c, uint32_t) { c.window.showNormalAndResize(kLargeWidth, kLargeHeight); }

// One command both enters and leaves: outside a special mode it opens the dialog given by the
// member pointer, inside one it leaves, whichever of the two commands was used.
void runSpecialMode(CommandContext& c, void (WindowActions::*open)()) {
    if (readShared(c.core.rt.promptOpen) != 0) return;
    if (!isSpecial(readShared(c.core.rt.specialMode))) {
        // Both view links are cleared before the dialog opens, not after its answer, so this step
        // does not depend on what the user chooses there.
        writeShared(c.core.settings.mutEx, 0);
        writeShared(c.core.settings.series, 0);
        (c.window.*open)();
    } else {
        leaveSpecialMode(c.core);
    }
}
void runChessMode(CommandContext& c, uint32_t) { runSpecialMode(c, &WindowActions::openChessOptions); }
void runWorkRestMode(CommandContext& c, uint32_t) { runSpecialMode(c, &WindowActions::openWorkRestOptions); }

// The chess notice answered OK: the game ends and the Chess Clock Options open for the next one.
void runNewChessGame(CommandContext& c, uint32_t) {
    if (!isChess(readShared(c.core.rt.specialMode))) return;
    leaveSpecialMode(c.core);
    runChessMode(c, CMD_CHESS_MODE);
}
void runLeaveChess(CommandContext& c, uint32_t) {
    if (isChess(readShared(c.core.rt.specialMode))) leaveSpecialMode(c.core);
}
void runLeaveWorkRest(CommandContext& c, uint32_t) {
    if (isWorkRest(readShared(c.core.rt.specialMode))) leaveSpecialMode(c.core);
}

void runDayView(CommandContext& c, uint32_t id) {
    writeShared(c.core.settings.daysMode, id - CMD_DAY_VIEW_NO_DAYS);
    rewriteTimeTexts(c.core);
}

void runViews(CommandContext& c, uint32_t id) {
    const uint32_t last = id - CMD_VIEWS_SINGLE;
    writeShared(c.core.settings.lastViewIndex, last);
    writeShared(c.core.rt.selectedView, last);
    // A view shown again shows where it is now, in the format of the others: while hidden it was not ticked.
    rewriteTimeTexts(c.core, Background::Erase);
    updateActive(c.core);
    c.window.refreshControls();
}

void runQuickText(CommandContext& c, uint32_t id) {
    const uint32_t n = id - CMD_QUICK_TEXT_FIRST;
    RuntimeState& rt = c.core.rt;
    // An id can lie within the menu's range and still have no text behind it, so it is checked
    // against both the list's size and the number of entries in use. A number past either does
    // nothing.
    if (n >= rt.textList.size() || n >= rt.textCount) return;
    const uint32_t v = c.core.selectedView();
    TimerView& view = c.core.view(v);
    const char* text = rt.textList[n].text;
    // The copy stops at kListTextSize even if the entry fills its array without a terminating
    // zero; the string then supplies the zero that writeSharedText is given.
    const std::string whole(text, boundedLength(text, kListTextSize));
    writeSharedText(view.alarmText, sizeof view.alarmText, whole.c_str());
    // A text chosen by the user is a setting: it is what the file keeps, not the command line's text
    // that the chosen one replaced.
    if (v == 0 && readShared(rt.alarmTextFromCommandLine) != 0) copyText(rt.savedAlarmText, whole.c_str());
}

// Choosing a sound from the menu means it is to be heard: the view's action becomes "Audio File", and
// so does the action of an alarm already repeating.
void runQuickSound(CommandContext& c, uint32_t id) {
    const uint32_t n = id - CMD_QUICK_SOUND_FIRST;
    const RuntimeState& rt = c.core.rt;
    if (n >= rt.soundList.size() || n >= rt.soundCount) return;
    TimerView& view = c.core.view(c.core.selectedView());
    const char* path = rt.soundList[n].path;
    const std::string whole(path, boundedLength(path, kSoundPathSize));
    writeSharedText(view.alarmFile, sizeof view.alarmFile, whole.c_str());
    writeShared(view.alarmAction, kActionAudioFile);
    writeShared(c.core.settings.currentAlarmAction, kActionAudioFile);
}

// Commands that share a handler; the id tells them apart.
constexpr auto runSystemSmall = runSizeSmall;
constexpr auto runDayViewNoDays = runDayView;
constexpr auto runDayViewIfBig = runDayView;
constexpr auto runDayViewAlways = runDayView;
constexpr auto runViewsSingle = runViews;
constexpr auto runViewsDouble = runViews;
constexpr auto runViewsTriple = runViews;
constexpr auto runViewsQuad = runViews;

// The table from the one list of commands: each is handled by run<Name>.
#define BIX_COMMAND_ENTRY(constant, id, name) {constant, constant, #name, run##name},
#define BIX_COMMAND_RANGE_ENTRY(first, last, firstId, lastId, name) {first, last, #name, run##name},
constexpr CommandEntry kCommands[] = {BIX_COMMANDS(BIX_COMMAND_ENTRY, BIX_COMMAND_RANGE_ENTRY)};
#undef BIX_COMMAND_ENTRY
#undef BIX_COMMAND_RANGE_ENTRY

constexpr const CommandEntry* entryFor(uint32_t id) {
    for (const CommandEntry& e : kCommands) {
        if (id >= e.first && id <= e.last) return &e;
    }
    return nullptr;
}

// No id names two commands: the list runs upwards and its ranges do not overlap.
constexpr bool eachIdOnce() {
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        if (kCommands[i].first > kCommands[i].last) return false;
        if (i > 0 && kCommands[i - 1].last >= kCommands[i].first) return false;
    }
    return true;
}
static_assert(eachIdOnce(), "the command list must run upwards without overlapping ranges");

// The time boxes notify the main window by WM_COMMAND with their own ids, which must reach no command.
constexpr bool noneIsCommand(std::initializer_list<uint32_t> ids) {
    return std::ranges::none_of(ids, [](uint32_t id) { return entryFor(id) != nullptr; });
}
static_assert(noneIsCommand({IDC_HOURS, IDC_MINUTES, IDC_SECONDS, IDC_DAYS}),
              "a time box's notification would run a command");

}  // namespace

std::span<const CommandEntry> commandTable() { return kCommands; }

const CommandEntry* findCommand(uint32_t id) { return entryFor(id); }

bool dispatchCommand(CommandContext& context, uintptr_t wParam) {
    // The high word of WM_COMMAND tells where the message came from (0 for a menu, 1 for an
    // accelerator). Cutting it off lets both reach the same row.
    const uint32_t id = static_cast<uint32_t>(wParam & 0xFFFF);
    const CommandEntry* entry = findCommand(id);
    if (entry == nullptr) return false;
    entry->run(context, id);
    return true;
}

void showSelection(CommandContext& context) {
    context.window.invalidateDisplay();
    context.window.updateButtonCaptions();
    // The system menu's Start/Stop is the selected view's too.
    if (context.core.captions.systemMenuChanged(context.core)) context.window.rebuildSystemMenu();
}

void selectViewAt(CommandContext& context, uint32_t x, uint32_t y) {
    Core& core = context.core;
    if (isSpecial(readShared(core.rt.specialMode)) || readShared(core.rt.keyboardClick) != 0) {
        writeShared(core.rt.keyboardClick, 0);
        return;
    }
    const uint32_t before = core.selectedView();
    const uint32_t after = viewAt(core.lastViewIndex(), before, x, y, context.window.geometry());
    if (after == before) return;
    writeShared(core.rt.selectedView, after);
    writeShared(core.rt.repaintNeeded, 1);
    showSelection(context);
}

// The selection comes first, so the state read next belongs to the view just clicked. After that
// exactly one case applies, in this order: an ended view gets a start/stop command, a special mode
// switches the turn, and otherwise Quick Set may open. A click on an ended view therefore neither
// switches the turn nor opens the popup.
void leftClick(CommandContext& context, uint32_t x, uint32_t y) {
    Core& core = context.core;
    selectViewAt(context, x, y);
    const uint32_t state = core.selectedViewState();
    if (isEnded(state)) {
        context.window.postCommand(CMD_START_STOP);
        return;
    }
    if (isSpecial(readShared(core.rt.specialMode))) {
        switchTurn(core);
        return;
    }
    if (readShared(core.settings.quickSetEnabled) != 0 && readShared(core.rt.randomOn) == 0) runQuickSet(context);
}

// The popup runs first, as the argument, and its result is passed on unfiltered: a cancel also
// reaches applyQuickSetChoice.
void runQuickSet(CommandContext& context) { applyQuickSetChoice(context.core, context.window.openQuickSet()); }

bool pressKey(CommandContext& context, uint32_t virtualKey, bool ctrlHeld) {
    Core& core = context.core;
    const KeyContext keys{readShared(core.rt.specialMode), readShared(core.settings.startStopKey), core.lastViewIndex(),
                          ctrlHeld};
    const KeyDecision d = decideKey(virtualKey, keys);
    switch (d.action) {
    case KeyAction::PassOn:
        return false;
    case KeyAction::Post:
        context.window.postCommand(d.command);
        break;
    case KeyAction::SwitchTurn:
        switchTurn(core);
        break;
    case KeyAction::Drop:
        break;
    case KeyAction::RightClick:
    case KeyAction::LeftClick:
        writeShared(core.rt.keyboardClick, 1);
        context.window.postKeyboardClick(d.action == KeyAction::RightClick);
        break;
    case KeyAction::PreviousView:
    case KeyAction::NextView: {
        const uint32_t v = core.selectedView(), last = core.lastViewIndex();
        const uint32_t next = d.action == KeyAction::PreviousView ? previousView(v, last) : nextView(v, last);
        writeShared(core.rt.selectedView, next);
        showSelection(context);
        break;
    }
    }
    return true;
}

}  // namespace bix
