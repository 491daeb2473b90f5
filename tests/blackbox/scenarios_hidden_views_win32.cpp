// Scenarios of the views a format command finds hidden: No Seconds in Single view, then Quad, shows all
// four views as a start in Quad with No Seconds already on does.
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

// Four stopped views of five minutes, in the format the file's switches give them.
SettingsBlock fiveMinutes(const std::string& marker, uint32_t lastViewIndex, bool seconds) {
    SettingsBlock b = markedSettings(marker);
    b.lastViewIndex = lastViewIndex;
    b.showSeconds = seconds ? 1 : 0;
    for (TimerView& view : b.views) {
        view.setTimeMs = 5 * 60000;
        RecordInHand::put(view.targetMs, 5 * 60000);
        RecordInHand::put(view.countDown, 1);
        std::strcpy(RecordInHand::text(view.timeText), seconds ? "05:00" : "05");
    }
    return b;
}

bool textsAre(Checks& c, const LiveSettings& live, const std::string& text) {
    const bool all = waitFor(c, "every view shows " + text, [&] {
        for (uint32_t v = 0; v < kViewCount; ++v) {
            if (live.timeText(v) != text) return false;
        }
        return true;
    }, 5000);
    if (!all) {
        std::string shown;
        for (uint32_t v = 0; v < kViewCount; ++v) shown += " \"" + live.timeText(v) + "\"";
        c.note("the views hold" + shown);
    }
    return all;
}

// The display of Quad once it has painted the given texts, saved as name.
bool quadPicture(Checks& c, const ProgramFolder& f, BixProcess& bix, Screenshot& shot, const std::string& name) {
    bix.command(CMD_VIEWS_QUAD);
    if (!bix.sync()) return false;
    const RECT area = displayArea(bix.mainWindow());
    Screenshot previous;
    // Two captures alike: the repaint after the change is on the screen.
    waitFor(c, "the display at rest", [&] {
        shot = captureScreen(area, f.path());
        const bool same = shot.pixels == previous.pixels;
        previous = shot;
        return same;
    }, 10000);
    shot.saveBmp(f.file(name));
    c.note("screenshot " + f.file(name));
    return true;
}

void formatReachesHiddenViews(Checks& c, const ProgramFolder& f) {
    const std::string marker = "format-reaches-hidden-views";
    Screenshot expected;
    {
        c.note("the picture to expect: Quad, started with No Seconds on");
        f.writeSettings(fiveMinutes(marker, 3, false));
        BixProcess bix(c, f, "");
        if (!bix.waitForStartUp()) return;
        LiveSettings live = largeWithLiveSettings(c, bix, marker);
        if (!live.found()) return;
        if (!quadPicture(c, f, bix, expected, "quad_started_without_seconds.bmp")) return;
        if (!textsAre(c, live, "05")) return;
        bix.closeAndWait();
    }
    f.writeSettings(fiveMinutes(marker, 0, true));
    BixProcess bix(c, f, "");
    if (!bix.waitForStartUp()) return;
    LiveSettings live = largeWithLiveSettings(c, bix, marker);
    if (!live.found()) return;
    bix.command(CMD_TOGGLE_NO_SECONDS);
    waitFor(c, "the single view shows 05", [&] { return live.timeText(0) == "05"; }, 5000);
    c.note("Quad: the three views that were hidden come in the same format");
    Screenshot shown;
    if (!quadPicture(c, f, bix, shown, "quad_after_no_seconds.bmp")) return;
    textsAre(c, live, "05");
    c.expect(shown.width == expected.width && shown.pixels == expected.pixels,
             "the very picture of a start in Quad without seconds");

    c.note("seconds on again, in Quad and back in Single: the hidden views follow as well");
    bix.command(CMD_TOGGLE_NO_SECONDS);
    textsAre(c, live, "05:00");
    bix.command(CMD_VIEWS_SINGLE);
    bix.command(CMD_TOGGLE_NO_SECONDS);
    textsAre(c, live, "05");
    bix.closeAndWait();
}

const Scenario kHiddenViewScenarios[] = {
    {"format_reaches_hidden_views", formatReachesHiddenViews},
};
const ScenarioTable registered{kHiddenViewScenarios};

}  // namespace
}  // namespace bix::blackbox
