// The command-line splitter, the switch numbers and the start-up switches.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/text.h"
#include "mainwindow/command_line.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// One call of fetchArgument(): text is what out must hold afterwards, which is the empty string
// whenever the result is not kArgumentFound.
struct FetchCase {
    const char* commandLine;
    // Counts from zero, and argument 0 is the program's own name.
    uint32_t index;
    uint32_t result;
    const char* text;
};

TEST(FetchArgument, SplitsQuotesTabsAndSpacesByTheTable) {
    // Quotes group and are dropped, even inside a word: ab"c d"e is the one argument "abc de". A
    // tab or byte 0xFE inside an argument comes out as a space. Trailing spaces leave one empty
    // argument, so index 2 is empty and index 3 missing. An odd number of quotes fails the line
    // for whichever index is asked. The literals are split after \xFE because a following b would
    // be read as another hex digit.
    const FetchCase cases[] = {
        {"Bix.exe /m=5 g", 0, kArgumentFound, "Bix.exe"},
        {"Bix.exe /m=5 g", 1, kArgumentFound, "/m=5"},
        {"Bix.exe /m=5 g", 2, kArgumentFound, "g"},
        {"Bix.exe /m=5 g", 3, kArgumentMissing, ""},
        {"Bix.exe /m=5 g", 40, kArgumentMissing, ""},
        {"Bix.exe    /m=5     g", 2, kArgumentFound, "g"},
        {"   Bix.exe /m=5", 0, kArgumentFound, "Bix.exe"},
        {"   Bix.exe /m=5", 1, kArgumentFound, "/m=5"},
        {"\"C:\\Program Files\\Bix\\Bix.exe\" \"/a=Tea is ready\"", 0, kArgumentFound, "C:\\Program Files\\Bix\\Bix.exe"},
        {"\"C:\\Program Files\\Bix\\Bix.exe\" \"/a=Tea is ready\"", 1, kArgumentFound, "/a=Tea is ready"},
        {"\"C:\\Program Files\\Bix\\Bix.exe\" \"/a=Tea is ready\"", 2, kArgumentMissing, ""},
        {"Bix.exe ab\"c d\"e f", 1, kArgumentFound, "abc de"},
        {"Bix.exe ab\"c d\"e f", 2, kArgumentFound, "f"},
        {"Bix.exe\t/m=5\t\tg", 1, kArgumentFound, "/m=5"},
        {"Bix.exe\t/m=5\t\tg", 2, kArgumentFound, "g"},
        {"Bix.exe \"a\tb\"", 1, kArgumentFound, "a b"},
        {"Bix.exe /m=5   ", 1, kArgumentFound, "/m=5"},
        {"Bix.exe /m=5   ", 2, kArgumentEmpty, ""},
        {"Bix.exe /m=5   ", 3, kArgumentMissing, ""},
        {"Bix.exe \"\" g", 1, kArgumentEmpty, ""},
        {"Bix.exe \"\" g", 2, kArgumentFound, "g"},
        {"Bix.exe a\xFE" "b", 1, kArgumentFound, "a b"},
        {"Bix.exe \"a\xFE" "b c\"", 1, kArgumentFound, "a b c"},
        {"Bix.exe \"/m=5", 0, kArgumentOddQuotes, ""},
        {"Bix.exe \"/m=5", 1, kArgumentOddQuotes, ""},
        {"Bix.exe \"a\" \"b\" \"", 1, kArgumentOddQuotes, ""},
        {"", 0, kArgumentEmpty, ""},
        {"", 1, kArgumentMissing, ""},
        {"   ", 0, kArgumentEmpty, ""},
        {"   ", 1, kArgumentMissing, ""},
    };
    for (const FetchCase& c : cases) {
        // Filled beforehand to show that out is cleared when nothing is found, not left as it was.
        std::string out = "stale";
        EXPECT_EQ(fetchArgument(c.commandLine, c.index, out), c.result) << c.commandLine << " #" << c.index;
        EXPECT_EQ(out, c.text) << c.commandLine << " #" << c.index;
    }
}

TEST(FetchArgument, UsesCommandLinesUpTo191BytesAndRefusesLongerOnesWhole) {
    const std::string head = "Bix.exe /m=5 ";
    // Filled up to one byte less than the copy, which leaves room for the ending zero: 191 - 13 =
    // 178 letters after the head.
    const std::string fits = head + std::string(kCommandLineCopySize - 1 - head.size(), 'x');
    ASSERT_EQ(fits.size(), 191u);
    std::string out;
    EXPECT_EQ(fetchArgument(fits.c_str(), 1, out), kArgumentFound);
    EXPECT_EQ(out, "/m=5");
    EXPECT_EQ(fetchArgument(fits.c_str(), 2, out), kArgumentFound);
    EXPECT_EQ(out.size(), 191u - head.size());

    // One byte more and the ending zero no longer fits. The line is then refused as a whole, so
    // even the program name at index 0 is reported missing.
    const std::string tooLong = fits + "x";
    for (uint32_t index = 0; index < 3; ++index) {
        out = "stale";
        EXPECT_EQ(fetchArgument(tooLong.c_str(), index, out), kArgumentMissing);
        EXPECT_EQ(out, "");
    }

    // Far beyond the copy, with quotes and spaces, so an overrun would show under the sanitizers.
    std::string huge = "\"Bix.exe\" /m=5 g ";
    while (huge.size() < 10000) huge += "\"a b\" /s=9 \t";
    // This makes the number of quotes odd, yet kArgumentMissing is expected below and not
    // kArgumentOddQuotes: the length decides first.
    huge += "\"";
    for (uint32_t index = 0; index < 5; ++index) {
        out = "stale";
        EXPECT_EQ(fetchArgument(huge.c_str(), index, out), kArgumentMissing);
        EXPECT_EQ(out, "");
    }
}

TEST(ReadSwitchNumber, ReadsDigitsAfterThePrefixWithoutChecks) {
    // Reading starts at the fourth character, and each one gives value * 10 + (character - '0') in
    // 32 bits without a digit test. For "/m= 5" the space gives 32 - 48 = -16, then -160 + 5 =
    // -155, which is 4294967141 modulo 2^32. An argument of three characters or fewer gives 0.
    const struct {
        const char* argument;
        uint32_t value;
    } cases[] = {
        {"/m=5", 5},
        {"/s=0", 0},
        {"/s=", 0},
        {"/s", 0},
        {"", 0},
        {"/h=123", 123},
        {"/s=007", 7},
        {"/s=4294967295", 4294967295u},
        {"/s=4294967296", 0},        // wraps
        {"/m=5a", 5 * 10 + 49},      // 'a' - '0' = 49
        {"/m=x", 72},                // 'x' - '0'
        {"/m= 5", 4294967141u},      // ' ' - '0' wraps below zero
    };
    for (const auto& c : cases) EXPECT_EQ(readSwitchNumber(c.argument), c.value) << c.argument;
}

struct CommandLineTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        // A text of its own, so a test can tell an untouched alarm text from one that a switch has
        // set or saved.
        copyText(core->view(0).alarmText, "Own text");
        // All four start at zero, so a value found later came from a switch.
        core->settings.entryDays = core->settings.entryHours = 0;
        core->settings.entryMinutes = core->settings.entrySeconds = 0;
    }
};

struct SwitchCase {
    const char* commandLine;
    // Each time switch adds 1 only in the sense the rows show: the units count the last time unit
    // given, and going adds 10.
    uint32_t state;
    uint32_t hours, minutes, seconds;
    const char* alarmText;
    // Also settles what savedAlarmText must hold: "Own text" when this is 1, nothing when it is 0.
    uint32_t fromCommandLine;
};

TEST_F(CommandLineTest, AppliesTheSwitchTable) {
    // Letter case matters for the time and text switches, but not for g. An argument containing a
    // g, such as long or /a=Boiling, counts as go. A repeated switch overwrites the earlier value.
    // An empty argument ends the reading, so /s=7 g after "" has no effect, while odd quotes stop
    // even the switches before them. A non-digit is folded into the number: /m=5x gives 5 * 10 +
    // 72 = 122.
    const SwitchCase cases[] = {
        {"Bix.exe /m=5 g", 11, 0, 5, 0, "Own text", 0},
        {"Bix.exe /m=5", 1, 0, 5, 0, "Own text", 0},
        {"Bix.exe g", 10, 0, 0, 0, "Own text", 0},
        {"Bix.exe G", 10, 0, 0, 0, "Own text", 0},
        {"Bix.exe /s=0", 1, 0, 0, 0, "Own text", 0},
        {"Bix.exe /h=1 /m=2 /s=3 long", 13, 1, 2, 3, "Own text", 0},
        {"Bix.exe /s=1 /s=2", 2, 0, 0, 2, "Own text", 0},
        {"Bix.exe /m=5x", 1, 0, 5 * 10 + 72, 0, "Own text", 0},
        {"Bix.exe \"/a=Tea is ready\"", 0, 0, 0, 0, "Tea is ready", 1},
        {"Bix.exe /a=Boiling", 10, 0, 0, 0, "Own text", 0},
        {"Bix.exe /a=", 0, 0, 0, 0, "", 1},
        {"Bix.exe /M=5 /S=1 /H=2 /A=Hi", 0, 0, 0, 0, "Own text", 0},
        {"Bix.exe /x=1 m=5 /s=7", 1, 0, 0, 7, "Own text", 0},
        {"Bix.exe /m=5 \"g", 0, 0, 0, 0, "Own text", 0},
        {"Bix.exe /m=5 \"\" /s=7 g", 1, 0, 5, 0, "Own text", 0},
        {"Bix.exe /m=5   ", 1, 0, 5, 0, "Own text", 0},
        {"Bix.exe\t/h=2\tg", 11, 2, 0, 0, "Own text", 0},
    };
    for (const SwitchCase& c : cases) {
        // Called by hand because gtest runs it once for the test, while each row needs the
        // starting texts and times back.
        SetUp();
        // This and the saved text are cleared so that a row with /a= cannot affect the next one.
        core->rt.alarmTextFromCommandLine = 0;
        core->rt.savedAlarmText[0] = '\0';
        applyCommandLine(*core, c.commandLine);
        EXPECT_EQ(core->viewState(0), c.state) << c.commandLine;
        EXPECT_EQ(core->settings.entryDays, 0u) << c.commandLine;
        EXPECT_EQ(core->settings.entryHours, c.hours) << c.commandLine;
        EXPECT_EQ(core->settings.entryMinutes, c.minutes) << c.commandLine;
        EXPECT_EQ(core->settings.entrySeconds, c.seconds) << c.commandLine;
        EXPECT_STREQ(core->view(0).alarmText, c.alarmText) << c.commandLine;
        EXPECT_EQ(core->rt.alarmTextFromCommandLine, c.fromCommandLine) << c.commandLine;
        EXPECT_STREQ(core->rt.savedAlarmText, c.fromCommandLine ? "Own text" : "") << c.commandLine;
        // The switches act on the first view, so the others must stay at state 0.
        for (uint32_t v = 1; v < kViewCount; ++v) EXPECT_EQ(core->viewState(v), 0u) << c.commandLine;
    }
}

TEST_F(CommandLineTest, OnlyTheFirstAlarmTextSwitchSavesTheViewsOwnText) {
    // With two text switches the later one wins, but the saved text must still be the view's own.
    // Saving again at the second switch would store "One" and lose "Own text".
    applyCommandLine(*core, "Bix.exe /a=One \"/a=Two words\"");
    EXPECT_STREQ(core->view(0).alarmText, "Two words");
    EXPECT_STREQ(core->rt.savedAlarmText, "Own text");
    EXPECT_EQ(core->rt.alarmTextFromCommandLine, 1u);
    EXPECT_STREQ(core->view(1).alarmText, "The Bix is Done");
}

TEST_F(CommandLineTest, AnOverLongCommandLineAppliesNothing) {
    // The quotes are balanced and the line opens with good switches, so its length is the sole
    // reason that nothing is applied.
    const std::string line = "Bix.exe /m=5 g \"/a=" + std::string(10000, 'x') + "\"";
    applyCommandLine(*core, line.c_str());
    EXPECT_EQ(core->viewState(0), 0u);
    EXPECT_EQ(core->settings.entryMinutes, 0u);
    EXPECT_STREQ(core->view(0).alarmText, "Own text");
    EXPECT_EQ(core->rt.alarmTextFromCommandLine, 0u);
}

TEST_F(CommandLineTest, SwitchTimesAreShownOnlyWhenOneIsNotZero) {
    // Nines, which neither command line below contains, show whether the boxes were written to.
    window.setBoxes(9, 9, 9, 9);
    // A zero time still counts as a switch for the view's state, but it leaves the times all zero,
    // so the boxes are not filled.
    applyCommandLine(*core, "Bix.exe /s=0 g");
    EXPECT_FALSE(showSwitchTimes(*core));
    EXPECT_EQ(window.boxes[0], 9u);
    EXPECT_EQ(window.boxes[1], 9u);
    EXPECT_EQ(window.boxes[2], 9u);
    EXPECT_EQ(window.boxes[3], 9u);

    applyCommandLine(*core, "Bix.exe /m=5 g");
    // Once one time is not zero all four boxes are written, so the nines for days, hours and
    // seconds turn into zeros.
    EXPECT_TRUE(showSwitchTimes(*core));
    EXPECT_EQ(window.boxes[0], 0u);
    EXPECT_EQ(window.boxes[1], 0u);
    EXPECT_EQ(window.boxes[2], 5u);
    EXPECT_EQ(window.boxes[3], 0u);
}

}  // namespace
}  // namespace bix
