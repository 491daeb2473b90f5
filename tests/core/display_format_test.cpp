// The display follows its format commands at once: Day View and No Seconds write the texts of every
// view again, shown or not, stopped, running or counting up, and leave an ended view's "0" alone; a
// change of the number of views shows them in the format of the moment.
#include <gtest/gtest.h>

#include <string>

#include "core/count_engine.h"
#include "mainwindow/commands.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

constexpr uint32_t kLongestMs = 4294967000u;

struct DisplayFormat : test::CoreTest {
    CommandContext context{*core, window};
    void run(uint32_t id) { dispatchCommand(context, id); }
    std::string text(uint32_t v) { return sharedText(core->view(v).timeText); }
};

TEST_F(DisplayFormat, EveryFormatCommandRewritesTheShownTexts) {
    core->settings.lastViewIndex = 3;
    setTime(0, kLongestMs);             // stopped at the longest time
    setTime(1, 90 * 60000u);            // 1:30:00, running 10 s
    start(1);
    host.now += 10000;
    RecordInHand::put(core->view(2).countDown, 0);        // counting up, stopped after 25 h
    RecordInHand::put(core->view(2).tickMark, 25 * 3600000u);
    RecordInHand::put(core->view(2).targetMs, 0);
    setTime(3, 3 * 86400000u);          // three days, ended
    {
        BookkeepingLock lock(*core);
        core->setViewState(lock.held(), 3, kStateEnded);
    }
    writeSharedText(RecordInHand::text(core->view(3).timeText), kTimeTextSize, "0");

    const struct {
        uint32_t command;
        const char* texts[4];
    } steps[] = {
        {CMD_DAY_VIEW_NO_DAYS, {"1193:02:47", "1:29:50", "25:00:00", "0"}},
        {CMD_TOGGLE_NO_SECONDS, {"1193:02", "1:29", "25:00", "0"}},
        {CMD_DAY_VIEW_ALWAYS, {"49:17:02", "1:29", "1:01:00", "0"}},
        {CMD_TOGGLE_NO_SECONDS, {"49:17:02:47", "1:29:50", "1:01:00:00", "0"}},
        {CMD_DAY_VIEW_IF_BIG, {"49:17:02:47", "1:29:50", "25:00:00", "0"}},
    };
    for (const auto& step : steps) {
        const int repaints = window.windowInvalidations.load();
        run(step.command);
        for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(text(v), step.texts[v]) << step.command << " view " << v;
        EXPECT_EQ(window.windowInvalidations.load(), repaints + 1) << step.command;
    }
    EXPECT_EQ(core->viewState(1), kStateRunning) << "nothing but the texts changes";
    EXPECT_EQ(core->viewState(3), kStateEnded);
}

// No Seconds in Single view, then Quad: the views not shown were written in the new format with the
// shown one, and come in it.
TEST_F(DisplayFormat, HiddenViewsFollowTheFormatToo) {
    for (uint32_t v = 0; v < 4; ++v) setTime(v, 5 * 60000u);
    start(2);  // hidden, counting
    host.now += 10000;
    run(CMD_TOGGLE_NO_SECONDS);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(text(v), v == 2 ? "04" : "05") << "view " << v;
    run(CMD_VIEWS_QUAD);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(text(v), v == 2 ? "04" : "05") << "Quad, view " << v;
    run(CMD_VIEWS_SINGLE);
    run(CMD_TOGGLE_NO_SECONDS);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(text(v), v == 2 ? "04:50" : "05:00") << "seconds again, view " << v;
    setTime(3, 3 * 86400000u);
    EXPECT_EQ(text(3), "3:00:00:00");
    run(CMD_DAY_VIEW_NO_DAYS);
    EXPECT_EQ(text(3), "72:00:00") << "Day View reaches a hidden view too";
    EXPECT_EQ(core->viewState(2), kStateRunning) << "nothing but the texts changes";
}

// A change of the number of views shows every text as the format is now, whatever wrote it before,
// and a hidden view that counted meanwhile with its time of now.
TEST_F(DisplayFormat, AChangeOfTheViewsShowsTheTextsInTheCurrentFormat) {
    for (uint32_t v = 0; v < 4; ++v) setTime(v, 5 * 60000u);
    start(1);
    host.now += 10000;
    for (uint32_t v = 2; v < 4; ++v) writeSharedText(RecordInHand::text(core->view(v).timeText), kTimeTextSize, "5:00");
    const int erasing = window.erasingInvalidations.load();
    run(CMD_VIEWS_QUAD);
    EXPECT_EQ(text(0), "05:00");
    EXPECT_EQ(text(1), "04:50");
    EXPECT_EQ(text(2), "05:00");
    EXPECT_EQ(text(3), "05:00");
    EXPECT_EQ(window.erasingInvalidations.load(), erasing + 1) << "the window repainted with its background";
}

}  // namespace
}  // namespace bix
