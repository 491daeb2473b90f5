// The keyboard table: each key under each condition, with the rows that fall through.
#include <gtest/gtest.h>

#include "core/runtime_state.h"
#include "mainwindow/keys.h"
#include "resources/ids.h"

namespace bix {
namespace {

struct KeyCase {
    const char* what;
    uint32_t key;
    KeyContext context;
    KeyAction action;
    uint32_t command;
};

constexpr KeyContext kPlain{};
constexpr KeyContext kCtrl{0, 0, 0, true};
constexpr KeyContext kSpaceKey{0, 1, 0, false};
constexpr KeyContext kChess{kSpecialChess, 0, 0, false};
constexpr KeyContext kChessSwitching{kSpecialChessSwitching, 0, 0, false};
constexpr KeyContext kWorkRest{kSpecialWorking, 1, 3, false};
constexpr KeyContext kQuad{0, 0, 3, false};
constexpr KeyContext kQuadChess{kSpecialChess, 0, 3, false};

TEST(KeyTable, TurnsKeysIntoActions) {
    const KeyCase cases[] = {
        {"F1", kKeyF1, kPlain, KeyAction::Post, CMD_HELP},
        {"F1 in chess", kKeyF1, kChess, KeyAction::Post, CMD_HELP},
        {"S", 'S', kPlain, KeyAction::Post, CMD_START_STOP},
        {"Ctrl+S acts as S", 'S', kCtrl, KeyAction::Post, CMD_START_STOP},
        {"S in chess", 'S', kChess, KeyAction::Post, CMD_START_STOP},
        {"Escape", kKeyEscape, kPlain, KeyAction::Post, CMD_START_STOP},
        {"Escape in chess goes on", kKeyEscape, kChess, KeyAction::PassOn, 0},
        {"Space without the option goes on", kKeySpace, kPlain, KeyAction::PassOn, 0},
        {"Space with S and Space", kKeySpace, kSpaceKey, KeyAction::Post, CMD_START_STOP},
        {"Space in chess switches the turn", kKeySpace, kChess, KeyAction::SwitchTurn, 0},
        {"Space while the chess clock switches goes on", kKeySpace, kChessSwitching, KeyAction::PassOn, 0},
        {"Space in Work-Rest with the option", kKeySpace, kWorkRest, KeyAction::Post, CMD_START_STOP},
        {"R", 'R', kPlain, KeyAction::Post, CMD_RESET},
        {"R in chess goes on", 'R', kChess, KeyAction::PassOn, 0},
        {"O", 'O', kPlain, KeyAction::Post, CMD_OPTIONS},
        {"O in Work-Rest goes on", 'O', kWorkRest, KeyAction::PassOn, 0},
        {"V", 'V', kPlain, KeyAction::Post, CMD_REVERSE},
        {"Ctrl+V is dropped", 'V', kCtrl, KeyAction::Drop, 0},
        {"V in chess goes on", 'V', kChess, KeyAction::PassOn, 0},
        {"M", 'M', kPlain, KeyAction::RightClick, 0},
        {"M in chess", 'M', kChess, KeyAction::RightClick, 0},
        {"Q", 'Q', kPlain, KeyAction::LeftClick, 0},
        {"Q in chess goes on", 'Q', kChess, KeyAction::PassOn, 0},
        {"Left with one view goes on", kKeyLeft, kPlain, KeyAction::PassOn, 0},
        {"Left with four views", kKeyLeft, kQuad, KeyAction::PreviousView, 0},
        {"Right with four views", kKeyRight, kQuad, KeyAction::NextView, 0},
        {"Right in chess goes on", kKeyRight, kQuadChess, KeyAction::PassOn, 0},
        {"Tab goes on", 0x09, kPlain, KeyAction::PassOn, 0},
        {"digits go on", '5', kPlain, KeyAction::PassOn, 0},
        {"Enter goes on", 0x0D, kPlain, KeyAction::PassOn, 0},
    };
    for (const KeyCase& c : cases) {
        const KeyDecision d = decideKey(c.key, c.context);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.command, c.command) << c.what;
    }
}

TEST(KeyTable, ListsElevenRowsInTheirOrder) {
    const uint32_t order[] = {kKeyF1, 'S', kKeyEscape, kKeySpace, 'R', 'O', 'V', 'M', 'Q', kKeyLeft, kKeyRight};
    ASSERT_EQ(keyTable().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(keyTable()[i].key, order[i]) << i;
}

TEST(ViewArrows, WrapAroundAtBothEnds) {
    struct Case {
        uint32_t selected, last, previous, next;
    };
    const Case cases[] = {
        {0, 3, 3, 1}, {1, 3, 0, 2}, {3, 3, 2, 0}, {0, 1, 1, 1}, {1, 1, 0, 0}, {2, 2, 1, 0},
        {3, 1, 1, 0},  // a selection beyond the shown views comes back into them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previousView(c.selected, c.last), c.previous) << c.selected << "/" << c.last;
        EXPECT_EQ(nextView(c.selected, c.last), c.next) << c.selected << "/" << c.last;
    }
}

}  // namespace
}  // namespace bix
