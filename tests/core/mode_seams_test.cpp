// Where the special modes meet the rest of the program: Auto Minimise in a game, the selection after
// fewer views are shown, view 1 after Work-Rest and the active flag after a mode ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/count_engine.h"
#include "modes/chess.h"
#include "modes/work_rest.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/main_thread_queue.h"

namespace bix {
namespace {

constexpr uint32_t kSecond = 1000;

struct ModeSeams : test::CoreTest {
    std::unique_ptr<test::MainThreadQueue> mainThread = std::make_unique<test::MainThreadQueue>(*core, window);

    void SetUp() override {
        CoreTest::SetUp();
        host.now = 50000;
    }
    void command(uint32_t id) {
        window.postCommand(id);
        mainThread->runAll();
    }
    ChessStartValues chess() {
        ChessStartValues v;
        v.leftMinutes = 5;
        v.rightMinutes = 5;
        return v;
    }
    void startChess(const ChessStartValues& v) {
        startChessGame(*core, v);
        mainThread->runAll();
    }
};

TEST_F(ModeSeams, AutoMinimiseLeavesTheClocksOfASpecialModeOnShow) {
    core->settings.autoMinimise = 1;
    const struct {
        const char* name;
        void (*steps)(ModeSeams& t);
        bool minimised;
    } cases[] = {
        {"Start in normal mode", [](ModeSeams& t) { t.start(0); }, true},
        {"a game's first clock", [](ModeSeams& t) { t.startChess(t.chess()); }, false},
        {"each move's clock",
         [](ModeSeams& t) {
             t.startChess(t.chess());
             t.window.minimised = false;
             switchTurn(*t.core);
             t.mainThread->runAll();
         },
         false},
        {"a game with a move delay",
         [](ModeSeams& t) {
             ChessStartValues v = t.chess();
             v.useDelay = true;
             v.delaySeconds = 2;
             t.startChess(v);
             t.host.now += 3 * kSecond;
             chessDelayCheck(*t.core);
             t.mainThread->runAll();
         },
         false},
        {"Work-Rest's work count", [](ModeSeams& t) { startWorkRest(*t.core, WorkRestStartValues{}); }, false},
    };
    for (const auto& c : cases) {
        freshCore();
        mainThread = std::make_unique<test::MainThreadQueue>(*core, window);
        core->settings.autoMinimise = 1;
        window.minimised = false;
        c.steps(*this);
        EXPECT_EQ(window.minimised.load(), c.minimised) << c.name;
        if (std::string(c.name) != "Start in normal mode") {
            EXPECT_TRUE(isRunning(core->viewState(0)) || isRunning(core->viewState(1))) << c.name << ": a clock runs";
        }
    }
}

}  // namespace
}  // namespace bix
