// The random source, the file extension and the random pick from a folder.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/core.h"
#include "core/random.h"
#include "core/text.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

namespace bix {
namespace {

class RandomTest : public ::testing::Test {
protected:
    test::FakeHost host;
    test::FakeWindow window;
    Core core{host, window};
};

TEST_F(RandomTest, CountsBelowTwoGiveOneWithoutTouchingTheState) {
    for (uint32_t n : {0u, 1u}) {
        core.settings.randomValue = 1234;
        host.randomValues = {77};
        EXPECT_EQ(randomNumber(core, n), 1u);
        EXPECT_EQ(core.settings.randomValue, 1234u);
        EXPECT_EQ(host.randomValues.size(), 1u);
    }
}

TEST_F(RandomTest, TheCryptographicSourceGivesValueModuloNPlusOne) {
    const struct {
        uint32_t value, n, result;
    } cases[] = {{41, 10, 2}, {0, 10, 1}, {9, 10, 10}, {0xFFFFFFFFu, 2, 2}, {0xFFFFFFFFu, 0xFFFFFFFFu, 1}, {5, 3, 3}};
    for (const auto& c : cases) {
        host.randomValues = {c.value};
        EXPECT_EQ(randomNumber(core, c.n), c.result) << c.value << " % " << c.n;
        EXPECT_EQ(core.settings.randomValue, c.result);
        EXPECT_TRUE(host.randomValues.empty());
    }
}

TEST_F(RandomTest, TheFallbackGeneratorFollowsItsFormula) {
    const struct {
        uint32_t state, tick, n, result, newState;
    } cases[] = {
        // (1000 * 1000) & 0xFFFF = 16960; 16960 * 10 >> 12 = 41, brought down to 1.
        {0, 1000, 10, 1, 16960},
        // ((300 * 300) & 0xFFFF) >> 1 = 12232, plus the tick's low byte 0x34: 12284; 12284 * 7 >> 12 = 20 -> 6.
        {300, 0x1234, 7, 6, 12284},
        // A product below 4096 would give 0: brought to 1.
        {0, 0, 10, 1, 0},
        {0, 10, 5, 1, 100},
        // State 0xFFFF: (0xFFFF * 0xFFFF) & 0xFFFF = 1, >> 1 = 0, plus 0xFF = 255; 255 * 100 >> 12 = 6.
        {0xFFFF, 0xFF, 100, 6, 255},
    };
    for (const auto& c : cases) {
        core.settings.randomValue = c.state;
        host.now = c.tick;
        const uint32_t result = randomNumber(core, c.n);
        EXPECT_EQ(result, c.result) << c.state << "/" << c.tick;
        EXPECT_EQ(core.settings.randomValue, c.newState) << c.state << "/" << c.tick;
    }
}

TEST_F(RandomTest, TheFallbackStaysWithinOneToN) {
    core.settings.randomValue = 0;
    for (uint32_t i = 0; i < 5000; ++i) {
        host.now = i * 7919u;
        const uint32_t n = 2 + i % 300;
        const uint32_t r = randomNumber(core, n);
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
    void SetUp() override { copyText(folder, "C:\\Sounds"); }
    void list(const std::vector<std::string>& names) { host.folderListings["C:\\Sounds/*.*"] = names; }
    char folder[kPathSize] = {};
};

TEST_F(PickRandomFileTest, AnEmptyFolderFailsThreeAttemptsAndKeepsTheFolder) {
    list({".", ".."});
    host.randomValues = {0, 1, 0, 1};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
    EXPECT_EQ(host.randomValues.size(), 4u);  // no file listed, nothing drawn
}

TEST_F(PickRandomFileTest, AFolderThatCannotBeListedGivesZero) {
    host.randomValues = {0};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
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
        EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 2u) << c.draw;  // the files, not the five entries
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
        if (pickRandomFile(core, folder, "/*.*") == 0) ++fallbacks;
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
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
    EXPECT_STREQ(folder, "C:\\Sounds");
    EXPECT_EQ(host.randomValues.size(), 3u);
    EXPECT_TRUE(host.openChecks.empty());
}

TEST_F(PickRandomFileTest, TheOneFileBesideTheDotEntriesIsFoundAtOnce) {
    list({".", "..", "bell.wav"});
    host.putFile("C:\\Sounds\\bell.wav", "RIFF");
    host.randomValues = {0, 1, 0};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 1u);
    EXPECT_STREQ(folder, "C:\\Sounds\\bell.wav");
    ASSERT_EQ(host.openChecks.size(), 1u);
    EXPECT_FALSE(host.openChecks.back().second) << "a file another program holds open must fail the test";
}

TEST_F(PickRandomFileTest, AFileHeldOpenElsewhereFails) {
    list({"busy.wav"});
    host.putFile("C:\\Sounds\\busy.wav", "RIFF");
    host.unopenable.insert("C:\\Sounds\\busy.wav");
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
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
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), kMaxListedNames);
    EXPECT_STREQ(folder, "C:\\Sounds\\f9999.wav");
}

TEST_F(PickRandomFileTest, RefusesAPathLongerThan599Bytes) {
    const std::string longFolder(590, 'd');
    copyText(folder, longFolder.c_str());
    host.folderListings[longFolder + "/*.*"] = {"long-name.wav", "b.wav"};
    host.putFile(longFolder + "\\long-name.wav", "RIFF");  // 604 bytes: too long even though it exists
    host.putFile(longFolder + "\\b.wav", "RIFF");          // 596 bytes: fits
    host.randomValues = {0, 0, 0};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
    EXPECT_EQ(std::string(folder), longFolder);

    host.randomValues = {0, 1};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 2u);
    EXPECT_EQ(std::string(folder), longFolder + "\\b.wav");
}

TEST_F(PickRandomFileTest, AFolderTooLongForItsPatternListsNothing) {
    const std::string longFolder(597, 'd');
    copyText(folder, longFolder.c_str());
    host.folderListings[longFolder + "/*.*"] = {"a"};
    host.randomValues = {0};
    EXPECT_EQ(pickRandomFile(core, folder, "/*.*"), 0u);
    EXPECT_EQ(std::string(folder), longFolder);
    EXPECT_EQ(host.randomValues.size(), 1u);
}

}  // namespace
}  // namespace bix
