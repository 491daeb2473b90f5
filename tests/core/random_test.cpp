// The random source, random start times without its provider, the file extension and the pick from a folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/random.h"
#include "core/settings_file.h"
#include "core/text.h"
#include "mainwindow/commands.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

class RandomTest : public test::CoreTest {};

TEST_F(RandomTest, CountsBelowTwoGiveOneWithoutTouchingTheState) {
    for (uint32_t n : {0u, 1u}) {
        core->settings.randomValue = 1234;
        host.randomValues = {77};
        EXPECT_EQ(randomNumber(*core, n), 1u);
        EXPECT_EQ(core->settings.randomValue, 1234u);
        EXPECT_EQ(host.randomValues.size(), 1u);
    }
}

TEST_F(RandomTest, TheCryptographicSourceGivesValueModuloNPlusOne) {
    const struct {
        uint32_t value, n, result;
    } cases[] = {{41, 10, 2}, {0, 10, 1}, {9, 10, 10}, {0xFFFFFFFFu, 2, 2}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1}, {5, 3, 3}};
    for (const auto& c : cases) {
        host.randomValues = {c.value};
        EXPECT_EQ(randomNumber(*core, c.n), c.result) << c.value << " % " << c.n;
        EXPECT_EQ(core->settings.randomValue, c.result);
        EXPECT_TRUE(host.randomValues.empty());
    }
}

// Random start times as the user meets them on a system without the cryptographic provider: Random
// chosen in the menu, then Reset pressed; the state the draws leave is kept in the settings file. The
// host has no random values queued: the provider is missing.
class RandomTimeWithoutProvider : public test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        findFolders(*core);
    }
    // A program started afresh on the same machine; Random is chosen in the menu once settings are in.
    void startProgram() {
        core = anotherStart();
        findFolders(*core);
    }
    void chooseRandom() { run(CMD_TOGGLE_RANDOM); }
    void run(uint32_t command) {
        CommandContext context{*core, window};
        ASSERT_TRUE(dispatchCommand(context, command));
    }
    // Reset pressed at the given moment: the whole minutes the view then shows.
    uint32_t resetAt(uint32_t tick) {
        host.now = tick;
        run(CMD_RESET);
        EXPECT_EQ(core->view(0).setTimeMs % kMinuteMs, 0u) << "whole minutes";
        return core->view(0).setTimeMs / kMinuteMs;
    }
    // The random state as the next save writes it into the settings file.
    uint32_t savedState() {
        (void)saveSettings(*core);
        const std::vector<uint8_t>& file = host.files["C:\\Program Files\\Bix\\dBixSet.dat"];
        uint32_t state = 0;
        EXPECT_EQ(file.size(), 8 + sizeof(SettingsBlock));
        if (file.size() >= 8 + offsetof(SettingsBlock, randomValue) + 4) {
            std::memcpy(&state, file.data() + 8 + offsetof(SettingsBlock, randomValue), sizeof state);
        }
        return state;
    }
    static constexpr uint32_t kMinuteMs = 60000;
};

TEST_F(RandomTimeWithoutProvider, TheSameStoredStateAndClockGiveTheSameTime) {
    const struct {
        const char* what;
        uint32_t storedState, tick, spread, minutes, savedState;
        const char* shown;
    } cases[] = {
        {"a first draw at tick 1000", 0, 1000, 10, 6, 16960, "06:00"},
        {"a state left by an earlier draw", 300, 0x1234, 7, 11, 12284, "11:00"},
        {"a draw that would give no minutes at all gives one", 0, 0, 10, 6, 0, "06:00"},
        {"a small first draw", 0, 10, 5, 6, 100, "06:00"},
        {"the largest stored state", 0xFFFF, 0xFF, 100, 11, 255, "11:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        applyDefaults(core->settings);
        core->settings.randomSpreadMinutes = c.spread;
        core->settings.randomValue = c.storedState;
        chooseRandom();
        EXPECT_EQ(resetAt(c.tick), c.minutes);
        EXPECT_STREQ(core->view(0).timeText, c.shown);
        run(CMD_TOGGLE_RANDOM);  // with Random on, a save would draw a time of its own
        EXPECT_EQ(savedState(), c.savedState);
    }
}

TEST_F(RandomTimeWithoutProvider, TimesStayWithinBaseAndSpreadAndVary) {
    chooseRandom();
    const uint32_t base = core->settings.randomBaseMinutes, spread = core->settings.randomSpreadMinutes;
    ASSERT_EQ(base, 5u);
    ASSERT_EQ(spread, 55u);
    std::set<uint32_t> seen;
    uint32_t changes = 0, last = 0;
    for (uint32_t i = 0; i < 200; ++i) {
        const uint32_t minutes = resetAt(1000 + i * 7919u);
        ASSERT_GE(minutes, base + 1) << i;
        ASSERT_LE(minutes, base + spread) << i;
        if (i > 0 && minutes != last) ++changes;
        last = minutes;
        seen.insert(minutes);
    }
    EXPECT_GT(seen.size(), 40u) << "the times spread over the range";
    EXPECT_GT(changes, 180u) << "one reset after another mostly gives a new time";
}

TEST_F(RandomTimeWithoutProvider, TheSequenceGoesOnAcrossARestart) {
    const uint32_t ticks[] = {5000, 5600, 7100, 9001, 12345, 20000};
    chooseRandom();
    std::vector<uint32_t> oneRun;
    for (uint32_t t : ticks) oneRun.push_back(resetAt(t));

    startProgram();
    applyDefaults(core->settings);
    chooseRandom();
    std::vector<uint32_t> twoRuns;
    for (size_t i = 0; i < 3; ++i) twoRuns.push_back(resetAt(ticks[i]));
    run(CMD_TOGGLE_RANDOM);  // Random is not kept in the file: the next run starts without it
    (void)saveSettings(*core);
    startProgram();
    loadSettings(*core);
    chooseRandom();
    for (size_t i = 3; i < std::size(ticks); ++i) twoRuns.push_back(resetAt(ticks[i]));
    EXPECT_EQ(twoRuns, oneRun);
}

TEST_F(RandomTest, TheFallbackStaysWithinOneToN) {
    core->settings.randomValue = 0;
    for (uint32_t i = 0; i < 5000; ++i) {
        host.now = i * 7919u;
        const uint32_t n = 2 + i % 300;
        const uint32_t r = randomNumber(*core, n);
        ASSERT_GE(r, 1u) << i;
        ASSERT_LE(r, n) << i;
    }
}

TEST(FileExtension, TakesFromTheLastDotLowered) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"C:\\Media\\Bell.WAV", ".wav"},
        {"C:\\Media\\bell.mp3", ".mp3"},
        {"C:\\my.sounds\\bell", ".sounds\\bell"},
        {"C:\\Media\\archive.tar.GZ", ".gz"},
        {"C:\\Media\\BELL", "c:\\media\\bell"},
        {"name.", "."},
        {"", ""},
        {"\xC4.W\xC4V", ".w\xC4v"},  // only A..Z are lowered
    };
    for (const auto& c : cases) EXPECT_EQ(fileExtension(c.path), c.extension) << c.path;
}

class PickRandomFileTest : public RandomTest {
protected:
    void SetUp() override {
        RandomTest::SetUp();
        copyText(folder, "C:\\Sounds");
    }
    void list(const std::vector<std::string>& names) { host.folderListings["C:\\Sounds/*.*"] = names; }
    char folder[kPathSize] = {};
};

TEST_F(PickRandomFileTest, AnEmptyFolderFailsThreeAttemptsAndKeepsTheFolder) {
    list({".", ".."});
    host.randomValues = {0, 1, 0, 1};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
    EXPECT_EQ(host.randomValues.size(), 4u);  // no file listed, nothing drawn
}

TEST_F(PickRandomFileTest, AFolderThatCannotBeListedGivesZero) {
    host.randomValues = {0};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
    EXPECT_EQ(host.randomValues.size(), 1u);  // nothing listed, nothing drawn
}

TEST_F(PickRandomFileTest, FolderEntriesAreNeverListedOrDrawn) {
    // The draws that used to land on ".", ".." and the subfolder: the first attempt now finds a file.
    list({".", "..", "sub", "a.wav", "b.wav"});
    host.directories.insert("C:\\Sounds\\sub");
    host.putFile("C:\\Sounds\\a.wav", "RIFF");
    host.putFile("C:\\Sounds\\b.wav", "RIFF");
    const struct {
        uint32_t draw;
        const char* chosen;
    } cases[] = {{0, "C:\\Sounds\\a.wav"}, {1, "C:\\Sounds\\b.wav"}, {2, "C:\\Sounds\\a.wav"}, {7, "C:\\Sounds\\b.wav"}};
    for (const auto& c : cases) {
        copyText(folder, "C:\\Sounds");
        host.randomValues = {c.draw, c.draw, c.draw};
        EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 2u) << c.draw;  // the files, not the five entries
        EXPECT_STREQ(folder, c.chosen) << c.draw;
        EXPECT_EQ(host.randomValues.size(), 2u) << "one draw, at the first attempt";
    }
    for (const auto& check : host.openChecks) EXPECT_NE(check.first, "C:\\Sounds\\sub");
}

TEST_F(PickRandomFileTest, TwoFilesBesideFoldersAreAlwaysPicked) {
    // With every entry listed, one pick in eight drew a folder three times and fell back to the folder.
    list({".", "..", "sub", "a.wav", "b.wav"});
    host.directories.insert("C:\\Sounds\\sub");
    host.putFile("C:\\Sounds\\a.wav", "RIFF");
    host.putFile("C:\\Sounds\\b.wav", "RIFF");
    int fallbacks = 0;
    int picks[2] = {0, 0};
    std::mt19937 source(0xF0Du);
    for (int i = 0; i < 4000; ++i) {
        copyText(folder, "C:\\Sounds");
        for (int d = 0; d < 3; ++d) host.randomValues.push_back(static_cast<uint32_t>(source()));
        if (pickRandomFile(*core, folder, "/*.*") == 0) ++fallbacks;
        else ++picks[std::string(folder) == "C:\\Sounds\\a.wav" ? 0 : 1];
        host.randomValues.clear();
    }
    EXPECT_EQ(fallbacks, 0);
    EXPECT_GT(picks[0], 1500);
    EXPECT_GT(picks[1], 1500);
}

TEST_F(PickRandomFileTest, AFolderOfFoldersFallsBackWithoutADraw) {
    list({".", "..", "one", "two.wav"});
    host.directories.insert("C:\\Sounds\\one");
    host.directories.insert("C:\\Sounds\\two.wav");  // a folder whose name looks like a sound
    host.randomValues = {0, 1, 2};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
    EXPECT_EQ(host.randomValues.size(), 3u);
    EXPECT_TRUE(host.openChecks.empty());
}

TEST_F(PickRandomFileTest, TheOneFileBesideTheDotEntriesIsFoundAtOnce) {
    list({".", "..", "bell.wav"});
    host.putFile("C:\\Sounds\\bell.wav", "RIFF");
    host.randomValues = {0, 1, 0};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 1u);
    EXPECT_STREQ(folder, "C:\\Sounds\\bell.wav");
    ASSERT_EQ(host.openChecks.size(), 1u);
    EXPECT_FALSE(host.openChecks.back().second) << "a file another program holds open must fail the test";
}

TEST_F(PickRandomFileTest, AFileHeldOpenElsewhereFails) {
    list({"busy.wav"});
    host.putFile("C:\\Sounds\\busy.wav", "RIFF");
    host.unopenable.insert("C:\\Sounds\\busy.wav");
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
}

TEST_F(PickRandomFileTest, KeepsAtMostTenThousandNames) {
    std::vector<std::string> names;
    for (int i = 0; i < 10005; ++i) {
        // Built by appending: GCC 12 gives a false -Wrestrict for a literal + std::to_string.
        std::string name = "f";
        name += std::to_string(i);
        name += ".wav";
        names.push_back(name);
    }
    // Folders do not take up the room of the list.
    for (int i = 0; i < 20; ++i) {
        std::string name = "folder";
        name += std::to_string(i);
        names.insert(names.begin(), name);
        host.directories.insert(std::string("C:\\Sounds\\") + name);
    }
    list(names);
    host.putFile("C:\\Sounds\\f9999.wav", "RIFF");
    host.putFile("C:\\Sounds\\f10004.wav", "RIFF");
    host.randomValues = {9999};  // 9999 % 10000 + 1: the last name kept
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), kMaxListedNames);
    EXPECT_STREQ(folder, "C:\\Sounds\\f9999.wav");
}

TEST_F(PickRandomFileTest, RefusesAPathLongerThan599Bytes) {
    const std::string longFolder(590, 'd');
    copyText(folder, longFolder.c_str());
    host.folderListings[longFolder + "/*.*"] = {"long-name.wav", "b.wav"};
    host.putFile(longFolder + "\\long-name.wav", "RIFF");  // 604 bytes: too long even though it exists
    host.putFile(longFolder + "\\b.wav", "RIFF");          // 596 bytes: fits
    host.randomValues = {0, 0, 0};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_EQ(std::string(folder), longFolder);

    host.randomValues = {0, 1};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 2u);
    EXPECT_EQ(std::string(folder), longFolder + "\\b.wav");
}

TEST_F(PickRandomFileTest, AFolderTooLongForItsPatternListsNothing) {
    const std::string longFolder(597, 'd');
    copyText(folder, longFolder.c_str());
    host.folderListings[longFolder + "/*.*"] = {"a"};
    host.randomValues = {0};
    EXPECT_EQ(pickRandomFile(*core, folder, "/*.*"), 0u);
    EXPECT_EQ(std::string(folder), longFolder);
    EXPECT_EQ(host.randomValues.size(), 1u);
}

}  // namespace
}  // namespace bix
