// One copy per data folder: the shared name, the hand-over message's checks, and what a handed-over
// command line does in the running copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/text.h"
#include "mainwindow/single_instance.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Checks how a second start reaches the copy already running for the same data folder. The folder
// gives both the name of the shared mutex and the key at the head of the hand-over message, so a
// message meant for another folder is turned down. Once unpacked, the line goes to
// applyHandedCommandLine, which sets the boxes and the alarm text itself and posts commands to the
// window for a reset or a start. The message tests need no core; the command-line tests use a
// fixture with known boxes and a known text.
constexpr const char* kFolder = "Z:\\tmp\\bix\\";

TEST(SingleInstance, TheNameFollowsTheFolderWhateverItsCase) {
    EXPECT_EQ(instanceMutexName(kFolder), instanceMutexName("z:\\TMP\\Bix\\"));
    EXPECT_NE(instanceMutexName(kFolder), instanceMutexName("Z:\\tmp\\bix2\\"));
    EXPECT_NE(dataFolderKey("a"), dataFolderKey("b"));
    const std::string name = instanceMutexName(kFolder);
    EXPECT_EQ(name.rfind("Local\\Bix-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::strlen("Local\\Bix-") + 16) << name;
    // Fixed for good: copies of two builds must find each other.
    EXPECT_EQ(dataFolderKey(""), 14695981039346656037ull);
}

TEST(SingleInstance, AHandOverComesBackOnlyWithItsTagSizeAndKey) {
    const uint64_t key = dataFolderKey(kFolder);
    const std::string data = packHandOver(key, "Bix.exe /m=5 g");
    // The key comes first, then the 14 characters of the line without an ending zero.
    ASSERT_EQ(data.size(), kHandOverKeySize + 14);
    EXPECT_EQ(unpackHandOver(key, kHandOverTag, data.data(), data.size()), "Bix.exe /m=5 g");

    const std::string tooLong(kHandOverMaxSize + 1, 'x');
    // The good message padded with spaces to exactly kHandOverMaxSize, the last size that is
    // taken; tooLong is one byte past it.
    const std::string largest = data + std::string(kHandOverMaxSize - data.size(), ' ');
    const std::string zeroInside = data + std::string(1, '\0') + "/h=9";
    struct Case {
        const char* name;
        uint64_t key;
        // Held in 64 bits for the row that sets bit 40: a check that cut the tag to 32 bits would
        // lose that bit and take the message.
        uint64_t tag;
        const void* data;
        size_t size;
        bool taken;
    };
    const Case cases[] = {
        {"another tag", key, kHandOverTag + 1, data.data(), data.size(), false},
        {"a tag with high bits", key, uint64_t{kHandOverTag} | (uint64_t{1} << 40), data.data(), data.size(), false},
        {"another folder's key", dataFolderKey("C:\\other\\"), kHandOverTag, data.data(), data.size(), false},
        {"no data", key, kHandOverTag, nullptr, data.size(), false},
        {"shorter than the key", key, kHandOverTag, data.data(), kHandOverKeySize - 1, false},
        {"longer than the largest", key, kHandOverTag, tooLong.data(), tooLong.size(), false},
        {"the key alone: an empty line", key, kHandOverTag, data.data(), kHandOverKeySize, true},
        {"the largest size", key, kHandOverTag, largest.data(), largest.size(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // has_value tells a refusal from an empty line: the key alone is taken and gives an empty
        // text.
        EXPECT_EQ(unpackHandOver(c.key, c.tag, c.data, c.size).has_value(), c.taken);
    }
    EXPECT_EQ(unpackHandOver(key, kHandOverTag, zeroInside.data(), zeroInside.size()), "Bix.exe /m=5 g")
        << "the text ends at a zero byte";
}

TEST(SingleInstance, ALineLongerThanTheCopyIsSentAtTheCopysFullSize) {
    // Over 1000 characters, more than a message holds. The line is cut rather than refused, and
    // the result is still of a size that the receiver takes.
    const std::string line = "Bix.exe /m=5 g \"/a=" + std::string(1000, 'x') + "\"";
    const std::string data = packHandOver(1, line.c_str());
    EXPECT_EQ(data.size(), kHandOverMaxSize);
}

// Gives the first view a text of its own and three minutes in the boxes, so a test can see whether
// a command line changed either. Tests with several cases call SetUp again for each.
struct HandOverTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        copyText(core->view(0).alarmText, "Own text");
        window.setBoxes(0, 0, 3, 0);
    }
};

struct HandedCase {
    const char* commandLine;
    bool view0Running;
    HandedResult result;
    // The commands in the order they must be posted: the reset comes before the start.
    std::vector<uint32_t> posts;
    uint32_t minutesBox;
};

TEST_F(HandOverTest, TheSwitchesActOnTheRunningCopyByTheStartUpRules) {
    // A time posts a reset, and g adds CMD_START_STOP only while the view is stopped, since that
    // command would stop a running one. A time of zero, /s=0, still posts the reset but leaves the
    // minutes at 3. Switch letters go by their case, so /M=5 does nothing.
    const HandedCase cases[] = {
        {"\"C:\\Bix\\Bix.exe\" /m=5 g", false, HandedResult::Applied, {CMD_RESET, CMD_START_STOP}, 5},
        {"Bix.exe /m=5 g", true, HandedResult::Applied, {CMD_RESET}, 5},
        {"Bix.exe /m=5", false, HandedResult::Applied, {CMD_RESET}, 5},
        {"Bix.exe g", false, HandedResult::Applied, {CMD_START_STOP}, 3},
        {"Bix.exe g", true, HandedResult::Applied, {}, 3},
        {"Bix.exe /s=0", false, HandedResult::Applied, {CMD_RESET}, 3},
        {"Bix.exe", false, HandedResult::NothingToDo, {}, 3},
        {"Bix.exe /M=5 x", false, HandedResult::NothingToDo, {}, 3},
        {"Bix.exe \"/m=5 g", false, HandedResult::NothingToDo, {}, 3},
    };
    for (const HandedCase& c : cases) {
        SCOPED_TRACE(c.commandLine);
        SetUp();
        // Empties the list of posts, so the comparison below sees only what this case posted.
        window.takePosts();
        setState(0, c.view0Running ? kStateRunning : kStateStopped);
        EXPECT_EQ(applyHandedCommandLine(*core, c.commandLine), c.result);
        EXPECT_EQ(window.takePosts(), c.posts);
        EXPECT_EQ(window.boxes[2], c.minutesBox);
    }
}

TEST_F(HandOverTest, TheFirstViewIsSelectedForTheCommands) {
    // Selects the third view, so the selection has to move to view 0 before the posted commands
    // are handled, or they would act on the wrong view.
    core->settings.lastViewIndex = 2;
    core->rt.selectedView = 2;
    EXPECT_EQ(applyHandedCommandLine(*core, "Bix.exe /h=1 g"), HandedResult::Applied);
    EXPECT_EQ(core->rt.selectedView, 0u);
    EXPECT_EQ(window.boxes[1], 1u);
    EXPECT_EQ(window.boxes[2], 0u) << "a box without a switch shows 0";
    EXPECT_GT(window.captionUpdates.load(), 0);
}

TEST_F(HandOverTest, AnAlarmTextIsTheFirstViewsUntilTheEndAndIsNotSaved) {
    EXPECT_EQ(applyHandedCommandLine(*core, "Bix.exe \"/a=Tea is ready\""), HandedResult::Applied);
    EXPECT_STREQ(core->view(0).alarmText, "Tea is ready");
    // The user's own text is put aside here, and the flag checked next tells a later save to write
    // it in place of the shown one.
    EXPECT_STREQ(core->rt.savedAlarmText, "Own text");
    EXPECT_EQ(core->rt.alarmTextFromCommandLine, 1u);
    EXPECT_TRUE(window.takePosts().empty());
}

TEST_F(HandOverTest, ASpecialModeOrAnOpenDialogIsLeftAlone) {
    struct Case {
        const char* name;
        // A pointer to a member, so each row can name the one state field that it sets.
        uint32_t RuntimeState::*field;
        uint32_t value;
    };
    const Case cases[] = {
        {"chess", &RuntimeState::specialMode, kSpecialChess},
        {"Work-Rest", &RuntimeState::specialMode, kSpecialWorking},
        {"options sheet", &RuntimeState::optionsOpen, 1},
        {"About box", &RuntimeState::aboutOpen, 1},
        {"a notice or popup", &RuntimeState::promptOpen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Clears all four fields, so each case is refused for its own reason and not for one left
        // from the case before.
        core->rt.specialMode = core->rt.optionsOpen = core->rt.aboutOpen = core->rt.promptOpen = 0;
        core->rt.*c.field = c.value;
        window.takePosts();
        // The line asks for a time, a text and a start at once. The refusal has to come before any
        // of them takes effect, which the three checks below confirm.
        EXPECT_EQ(applyHandedCommandLine(*core, "Bix.exe /m=5 /a=Hi g"), HandedResult::Refused);
        EXPECT_TRUE(window.takePosts().empty());
        EXPECT_EQ(window.boxes[2], 3u);
        EXPECT_STREQ(core->view(0).alarmText, "Own text");
    }
}

}  // namespace
}  // namespace bix
