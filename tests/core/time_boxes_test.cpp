// Entries beyond the longest time, through the time boxes' rule and the count engine's entry: what a
// user types or pastes, what the box then holds, and the time a Reset loads from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/count_engine.h"
#include "dialogs/quick_set.h"
#include "mainwindow/time_boxes.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

constexpr uint32_t kLongestMs = 4294967000u;  // 49 days 17:02:47

// A box's text after input replaced the characters [start, end) of shown, as the edit control does with
// what the boxes' rule lets through (a selection past the text ends with it); shown itself when refused.
std::string afterInput(const std::string& shown, size_t start, size_t end, const std::string& input) {
    if (!timeBoxTakes(shown, start, end, input)) return shown;
    start = std::min(start, shown.size());
    end = std::clamp(end, start, shown.size());
    return shown.substr(0, start) + input + shown.substr(end);
}

TEST(TimeBoxRule, TakesDigitsUpToWhatThirtyTwoBitsHold) {
    const struct {
        const char* shown;
        size_t start, end;
        const char* input;
        const char* after;
    } cases[] = {
        {"", 0, 0, "5", "5"},
        {"12", 2, 2, "3", "123"},
        {"12", 0, 2, "7", "7"},                     // a selection is replaced
        {"123", 1, 2, "", "13"},                    // a deletion
        {"", 0, 0, "999999999", "999999999"},       // nine digits fit 32 bits
        {"999999999", 9, 9, "9", "999999999"},      // a tenth is refused
        {"", 0, 0, "9999999999", ""},               // so is a ten-digit paste
        {"5", 0, 1, "-1", "5"},                     // a sign never reaches the time
        {"5", 1, 1, "ten", "5"},                    // nor do letters
        {"5", 1, 1, " 6", "5"},
        {"5", 1, 1, "6\r\n", "5"},
        {"15", 9, 12, "0", "150"},                  // a selection beyond the text is its end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(afterInput(c.shown, c.start, c.end, c.input), c.after) << c.shown << " + " << c.input;
    }
    EXPECT_TRUE(timeBoxHolds(""));
    EXPECT_FALSE(timeBoxHolds("4294967295"));
}

// A box's text read as a number: saturating beyond 32 bits, 0 for no number.
TEST(TimeBoxRule, ReadsAnyNumberOfDigitsSaturating) {
    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"5", 5},
        {"090", 90},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"9999999999", 4294967295u},
        {"99999999999999999999999999999999", 4294967295u},
        {"00000000000000000000000000000007", 7},  // many digits, a small number
        {" 12 ", 12},
        {"   ", 0},
        {"-1", 0},
        {"+1", 0},
        {"12a", 0},
        {"1 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(timeBoxValue(c.text), c.value) << "\"" << c.text << "\"";
}

enum class Box : size_t { Days, Hours, Minutes, Seconds };
// Typed and pasted input go through the boxes' rule; another program's WM_SETTEXT puts a text as it is.
enum class How { Typed, Pasted, SetText };

struct EntryCase {
    const char* what;
    Box box;
    How how;
    const char* input;
    const char* boxText;  // what the box holds then
    uint32_t loadedMs;
    uint32_t shownD, shownH, shownM, shownS;  // the boxes after the Reset
};

struct TimeEntryTest : test::CoreTest {
    std::string texts[4] = {"0", "0", "5", "0"};  // Days, Hours, Minutes, Seconds as after a first start

    // The user selects the box's text and types or pastes over it.
    void enter(Box box, How how, const std::string& input) {
        std::string& text = texts[static_cast<size_t>(box)];
        if (how == How::SetText) {
            text = input;
            return;
        }
        if (how == How::Pasted) {
            text = afterInput(text, 0, text.size(), input);
            return;
        }
        for (size_t k = 0; k < input.size(); ++k) {
            text = afterInput(text, k == 0 ? 0 : text.size(), text.size(), input.substr(k, 1));
        }
    }
    // The boxes read as the main window reads them; then Reset on view 0.
    void reset() {
        for (size_t k = 0; k < 4; ++k) window.boxes[k] = timeBoxValue(texts[k]);
        readEntry(*core, 0);
    }
};

TEST_F(TimeEntryTest, AnEntryBeyondTheLongestTimeLoadsTheLongestTime) {
    const EntryCase cases[] = {
        {"51 days", Box::Days, How::Typed, "51", "51", kLongestMs, 49, 17, 2, 47},
        {"100000 minutes", Box::Minutes, How::Typed, "100000", "100000", kLongestMs, 49, 17, 2, 47},
        {"2147483647 minutes", Box::Minutes, How::Typed, "2147483647", "214748364", kLongestMs, 49, 17, 2, 47},
        {"9999999999 minutes", Box::Minutes, How::Typed, "9999999999", "999999999", kLongestMs, 49, 17, 2, 47},
        {"-1 pasted", Box::Minutes, How::Pasted, "-1", "5", 5 * 60000u, 0, 0, 5, 0},
        {"ten pasted", Box::Minutes, How::Pasted, "ten", "5", 5 * 60000u, 0, 0, 5, 0},
        {"ten digits pasted", Box::Minutes, How::Pasted, "4294967295", "5", 5 * 60000u, 0, 0, 5, 0},
        {"99999999 pasted", Box::Minutes, How::Pasted, "99999999", "99999999", kLongestMs, 49, 17, 2, 47},
        // Past the typing limit, as another program may set the text.
        {"9999999999 minutes set", Box::Minutes, How::SetText, "9999999999", "9999999999", kLongestMs, 49, 17, 2, 47},
        {"4294967296 seconds set", Box::Seconds, How::SetText, "4294967296", "4294967296", kLongestMs, 49, 17, 2, 47},
        {"30 digits of days set", Box::Days, How::SetText, "999999999999999999999999999999", "999999999999999999999999999999",
         kLongestMs, 49, 17, 2, 47},
        {"a long 7 set", Box::Seconds, How::SetText, "0000000000007", "0000000000007", 5 * 60000u + 7000u, 0, 0, 5, 7},
        {"letters set", Box::Minutes, How::SetText, "5x", "5x", 3000u, 0, 0, 0, 3},
        // Within range nothing changes.
        {"90 seconds", Box::Seconds, How::Pasted, "90", "90", 390000u, 0, 0, 6, 30},
        {"49 days", Box::Days, How::Typed, "49", "49", 49 * 86400000u + 5 * 60000u, 49, 0, 5, 0},
        {"71582 minutes", Box::Minutes, How::Typed, "71582", "71582", 71582 * 60000u, 49, 17, 2, 0},
    };
    for (const EntryCase& c : cases) {
        freshCore();
        texts[0] = "0", texts[1] = "0", texts[2] = "5", texts[3] = "0";
        enter(c.box, c.how, c.input);
        EXPECT_EQ(texts[static_cast<size_t>(c.box)], c.boxText) << c.what;
        reset();
        EXPECT_EQ(core->view(0).setTimeMs, c.loadedMs) << c.what;
        EXPECT_EQ(window.boxes[0].load(), c.shownD) << c.what;
        EXPECT_EQ(window.boxes[1].load(), c.shownH) << c.what;
        EXPECT_EQ(window.boxes[2].load(), c.shownM) << c.what;
        EXPECT_EQ(window.boxes[3].load(), c.shownS) << c.what;
    }
}

TEST_F(TimeEntryTest, EveryFieldAtItsLargestLoadsTheLongestTime) {
    window.setBoxes(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    readEntry(*core, 0);
    EXPECT_EQ(core->view(0).setTimeMs, kLongestMs) << "the carries do not wrap";
    EXPECT_EQ(window.boxes[0].load(), 49u);
    EXPECT_EQ(window.boxes[3].load(), 47u);
}

TEST_F(TimeEntryTest, QuickSetOf999DaysLoadsTheLongestTime) {
    core->settings.quickSetValues[10] = 999;
    core->settings.quickSetUnits[10] = 3;
    applyQuickSetChoice(*core, kQuickSetFirstButton + 10);
    readEntry(*core, core->selectedView());  // what the posted Reset does
    EXPECT_EQ(core->view(core->selectedView()).setTimeMs, kLongestMs);
    EXPECT_EQ(window.boxes[0].load(), 49u);
    EXPECT_EQ(window.boxes[1].load(), 17u);
    EXPECT_EQ(window.boxes[2].load(), 2u);
    EXPECT_EQ(window.boxes[3].load(), 47u);
}

}  // namespace
}  // namespace bix
