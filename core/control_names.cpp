// The control names, one table per dialog template.
#include "core/control_names.h"

#include <array>

#include "resources/ids.h"

namespace bix {
namespace {

constexpr ControlName kPrompt[] = {{IDC_PROMPT_MESSAGE, "Message"}};

// An up-down carries the same name as the box it drives, since both change one value. Here that
// pair is the repeat interval.
constexpr ControlName kTimerPage[] = {
    {IDC_TIMER_VIEW, "View"},
    {IDC_TIMER_FONT_CHANGE, "Change font"},
    {IDC_TIMER_TEXT_COLOUR, "Change text colour"},
    {IDC_TIMER_BACK_COLOUR, "Change back colour"},
    {IDC_TIMER_TEXT_SIZE, "Text Size"},
    {IDC_TIMER_ACTION, "Action"},
    {IDC_TIMER_FILE_CHANGE, "Change alarm file"},
    {IDC_TIMER_FILE, "Alarm file"},
    {IDC_TIMER_INTERVAL, "Repeat interval in milli-seconds"},
    {IDC_TIMER_INTERVAL_SPIN, "Repeat interval in milli-seconds"},
    {IDC_TIMER_TEXT_SHOW, "Show alarm text"},
    {IDC_TIMER_TEXT, "Alarm text"},
    {IDC_TIMER_AUTO_RESTART, "Auto Restart Timer"},
};

constexpr ControlName kMiscPage[] = {
    {IDC_MISC_RANDOM_BASE, "Random base"},
    {IDC_MISC_RANDOM_BASE_SPIN, "Random base"},
    {IDC_MISC_RANDOM_SPREAD, "Random spread"},
    {IDC_MISC_RANDOM_SPREAD_SPIN, "Random spread"},
    {IDC_MISC_TRANSPARENCY, "Transparency in percent"},
    {IDC_MISC_TRANSPARENCY_SPIN, "Transparency in percent"},
    {IDC_MISC_TRAY, "Tray icon"},
    {IDC_MISC_START_STOP_KEY, "Start/Stop Keyboard Command"},
};

// The IDC_ALARM_ ids in this table stand in kWorkRest as well, so an id identifies a control only
// within its own dialog. That is why the names are looked up by template first and not in one
// merged table.
constexpr ControlName kChess[] = {
    {IDC_CHESS_LEFT_NAME, "Left player's name"},
    {IDC_CHESS_LEFT_MINUTES, "Left player's time, minutes"},
    {IDC_CHESS_LEFT_MINUTES_SPIN, "Left player's time, minutes"},
    {IDC_CHESS_LEFT_SECONDS, "Left player's time, seconds"},
    {IDC_CHESS_LEFT_SECONDS_SPIN, "Left player's time, seconds"},
    {IDC_CHESS_LEFT_COLOUR, "Left player's colour"},
    {IDC_CHESS_RIGHT_NAME, "Right player's name"},
    {IDC_CHESS_RIGHT_MINUTES, "Right player's time, minutes"},
    {IDC_CHESS_RIGHT_MINUTES_SPIN, "Right player's time, minutes"},
    {IDC_CHESS_RIGHT_SECONDS, "Right player's time, seconds"},
    {IDC_CHESS_RIGHT_SECONDS_SPIN, "Right player's time, seconds"},
    {IDC_CHESS_RIGHT_COLOUR, "Right player's colour"},
    {IDC_ALARM_ACTION, "Action"},
    {IDC_ALARM_CHANGE, "Change alarm file"},
    {IDC_ALARM_FILE, "Alarm file"},
    {IDC_CHESS_DELAY, "Time delay in seconds"},
    {IDC_CHESS_DELAY_SPIN, "Time delay in seconds"},
};

constexpr ControlName kWorkRest[] = {
    {IDC_WORK_REST_UP_NAME, "Count-Up Name"},
    {IDC_WORK_REST_DOWN_NAME, "Count-Down Name"},
    {IDC_WORK_REST_DOWN_MINUTES, "Count-Down Time in minutes"},
    {IDC_WORK_REST_DOWN_MINUTES_SPIN, "Count-Down Time in minutes"},
    {IDC_ALARM_ACTION, "Action"},
    {IDC_ALARM_CHANGE, "Change alarm file"},
    {IDC_ALARM_FILE, "Alarm file"},
};

constexpr ControlName kAbout[] = {
    {IDC_ABOUT_INFO, "Version, folders and system"},
    {IDC_ABOUT_VIEW, "Information shown"},
};

// The Keys page: each row's key and switch named after the row's action, which its label shows.
constexpr ControlName kKeysPage[] = {
    {IDC_KEYS_KEY_FIRST + 0, "Start/Stop key"},     {IDC_KEYS_ON_FIRST + 0, "Start/Stop key on"},
    {IDC_KEYS_KEY_FIRST + 1, "Reset key"},          {IDC_KEYS_ON_FIRST + 1, "Reset key on"},
    {IDC_KEYS_KEY_FIRST + 2, "Start All key"},      {IDC_KEYS_ON_FIRST + 2, "Start All key on"},
    {IDC_KEYS_KEY_FIRST + 3, "Stop All key"},       {IDC_KEYS_ON_FIRST + 3, "Stop All key on"},
    {IDC_KEYS_KEY_FIRST + 4, "Show or hide key"},   {IDC_KEYS_ON_FIRST + 4, "Show or hide key on"},
    {IDC_KEYS_KEY_FIRST + 5, "Quick Set key"},      {IDC_KEYS_ON_FIRST + 5, "Quick Set key on"},
    {IDC_KEYS_RESUME_ON, "Counts go on after a restart"},
};

// Twelve presets of four controls each, numbered as the page shows them; made when compiling.
constexpr size_t kPresets = 12;
// Three texts serve four controls, because a preset's value box and its up-down share the " time"
// text.
constexpr size_t kParts = 3;
// The order is relied on by makeQuickSetNames, which picks time, unit and label by offsets 0, 1
// and 2. The leading blank separates the word from the preset's number.
constexpr const char* kPresetParts[kParts] = {" time", " unit", " label"};
// The rows lie flat, three per preset. The longest text, "Preset 12 label", has 15 characters and
// so fills a row of 16 with its terminator; a longer part or a three-digit number needs wider
// rows.
struct PresetTexts {
    char text[kPresets * kParts][16] = {};
};

constexpr PresetTexts makePresetTexts() {
    PresetTexts t;
    for (size_t k = 0; k < kPresets; ++k) {
        // The tens digit is '1' or absent, which holds for numbers up to 19. For k = 0 this gives
        // an empty first place and '1'; for k = 11 it gives '1' and '2'.
        const char number[] = {k + 1 >= 10 ? '1' : '\0', static_cast<char>('0' + (k + 1) % 10), '\0'};
        for (size_t part = 0; part < kParts; ++part) {
            char* out = t.text[kParts * k + part];
            // The position runs on through the three copies below. None of them writes a
            // terminator: the rows start zeroed, so the character after the last one copied
            // already ends the text.
            size_t n = 0;
            for (const char* c = "Preset "; *c != '\0'; ++c) out[n++] = *c;
            // Below ten the first place holds a terminator, so the copy starts one further on;
            // otherwise it would stop at once and lose the number.
            for (const char* c = number[0] != '\0' ? number : number + 1; *c != '\0'; ++c) out[n++] = *c;
            for (const char* c = kPresetParts[part]; *c != '\0'; ++c) out[n++] = *c;
        }
    }
    return t;
}
// The names in kQuickSetPage point into this object, so it has to be a constant that lives as long
// as the program, not a local of the function that builds them.
constexpr PresetTexts kPresetTexts = makePresetTexts();

constexpr std::array<ControlName, kPresets * 4> makeQuickSetNames() {
    std::array<ControlName, kPresets * 4> out{};
    for (size_t k = 0; k < kPresets; ++k) {
        // The ids are worked out in int because a size_t sum would be a narrowing conversion
        // inside the braces.
        const int i = static_cast<int>(k);
        // Value, unit and label ids step by three per preset, up-down ids by one. For k = 1 the
        // value box is IDC_QS_VALUE_FIRST + 3 and its up-down IDC_QS_SPIN_FIRST + 1, both named by
        // row 3, "Preset 2 time".
        out[4 * k] = {IDC_QS_VALUE_FIRST + 3 * i, kPresetTexts.text[kParts * k]};
        out[4 * k + 1] = {IDC_QS_SPIN_FIRST + i, kPresetTexts.text[kParts * k]};
        out[4 * k + 2] = {IDC_QS_UNIT_FIRST + 3 * i, kPresetTexts.text[kParts * k + 1]};
        out[4 * k + 3] = {IDC_QS_LABEL_FIRST + 3 * i, kPresetTexts.text[kParts * k + 2]};
    }
    return out;
}
constexpr std::array<ControlName, kPresets * 4> kQuickSetPage = makeQuickSetNames();

}  // namespace

// The span views a table of static storage, so a caller may keep it and owns nothing. It takes its
// length from the table, so a new row needs no count changed, but a new table needs its own case
// here or its dialog gets an empty span.
std::span<const ControlName> controlNames(int dialogTemplate) {
    switch (dialogTemplate) {
    case IDD_PROMPT: return kPrompt;
    case IDD_TIMER_PAGE: return kTimerPage;
    case IDD_QUICK_SET_PAGE: return kQuickSetPage;
    case IDD_MISC_PAGE: return kMiscPage;
    case IDD_CHESS: return kChess;
    case IDD_WORK_REST: return kWorkRest;
    case IDD_ABOUT: return kAbout;
    case IDD_KEYS_PAGE: return kKeysPage;
    default: return {};
    }
}

}  // namespace bix
