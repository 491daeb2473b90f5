// The keyboard table, tried top to bottom.
#include "mainwindow/keys.h"

#include "core/runtime_state.h"
#include "resources/ids.h"

namespace bix {
namespace {

// One row: the key, when it applies (a row that does not apply falls through), and what it does.
struct KeyRow {
    uint32_t key;
    // Asked only after the key has matched; false lets the search go on to the rows below.
    bool (*applies)(const KeyContext&);
    KeyDecision (*act)(const KeyContext&);
};

bool always(const KeyContext&) { return true; }
bool noSpecialMode(const KeyContext& c) { return !isSpecial(c.specialMode); }
// While a chess clock plays, Space is taken whatever the start/stop setting says.
bool spaceStartsOrSwitches(const KeyContext& c) { return c.startStopKey == 1 || isChessPlaying(c.specialMode); }
// lastViewIndex is an index, so 0 means a single view, with nothing to move to.
bool severalViewsNoSpecialMode(const KeyContext& c) { return c.lastViewIndex > 0 && !isSpecial(c.specialMode); }

// The command id is a template argument because a row holds a plain function pointer, which can
// carry no data.
template <uint32_t Id>
KeyDecision post(const KeyContext&) { return {KeyAction::Post, Id}; }
// Playing chess comes first: Space then switches the turn even when it is also set as a start/stop
// key.
KeyDecision spaceKey(const KeyContext& c) {
    return isChessPlaying(c.specialMode) ? KeyDecision{KeyAction::SwitchTurn, 0} : KeyDecision{KeyAction::Post, CMD_START_STOP};
}
// Ctrl+V must not paste a time into a box behind the timer's back: it is dropped.
KeyDecision reverseKey(const KeyContext& c) {
    return c.ctrlHeld ? KeyDecision{KeyAction::Drop, 0} : KeyDecision{KeyAction::Post, CMD_REVERSE};
}
KeyDecision rightClick(const KeyContext&) { return {KeyAction::RightClick, 0}; }
KeyDecision leftClick(const KeyContext&) { return {KeyAction::LeftClick, 0}; }
KeyDecision previous(const KeyContext&) { return {KeyAction::PreviousView, 0}; }
KeyDecision next(const KeyContext&) { return {KeyAction::NextView, 0}; }

// Letters stand as capitals because the virtual-key code of a letter is its capital's character
// code.
constexpr KeyRow kRows[] = {
    {kKeyF1, always, post<CMD_HELP>},
    {'S', always, post<CMD_START_STOP>},
    {kKeyEscape, noSpecialMode, post<CMD_START_STOP>},
    {kKeySpace, spaceStartsOrSwitches, spaceKey},
    {'R', noSpecialMode, post<CMD_RESET>},
    {'O', noSpecialMode, post<CMD_OPTIONS>},
    {'V', noSpecialMode, reverseKey},
    {'M', always, rightClick},
    {'Q', noSpecialMode, leftClick},
    {kKeyLeft, severalViewsNoSpecialMode, previous},
    {kKeyRight, severalViewsNoSpecialMode, next},
};

}  // namespace

// A key without an applicable row gets the default decision, PassOn. That differs from Drop, which
// takes the key and does nothing: Space with startStopKey 0 and no chess game is passed on.
KeyDecision decideKey(uint32_t virtualKey, const KeyContext& context) {
    for (const KeyRow& row : kRows) {
        if (row.key == virtualKey && row.applies(context)) return row.act(context);
    }
    return {};
}

// Wraps at the start and repairs a selection past the end: with lastViewIndex 3, 2 gives 1, while
// 0 and 5 both give 3.
uint32_t previousView(uint32_t selectedView, uint32_t lastViewIndex) {
    return selectedView == 0 || selectedView > lastViewIndex ? lastViewIndex : selectedView - 1;
}

// Wraps at the end: with lastViewIndex 3, 2 gives 3, while 3 and anything above it give 0.
uint32_t nextView(uint32_t selectedView, uint32_t lastViewIndex) {
    return selectedView + 1 > lastViewIndex ? 0 : selectedView + 1;
}

}  // namespace bix
