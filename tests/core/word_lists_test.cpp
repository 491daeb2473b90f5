// The word-list file: line ends, marks, capacities, sections, pairing, truncation and the master copy.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/text.h"
#include "dialogs/word_lists.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

constexpr char kDataFile[] = "C:\\Data\\dWords.txt";
constexpr char kMasterFile[] = "C:\\Prog\\dWords.txt";

struct WordListsTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        copyText(core->rt.dataFolder, "C:\\Data\\");
        copyText(core->rt.programFolder, "C:\\Prog\\");
    }
    uint32_t load(const std::string& content) {
        host.putFile(kDataFile, content);
        return loadWordLists(*core);
    }
    std::string text(uint32_t i) const { return core->rt.textList.at(i).text; }
    std::string soundName(uint32_t i) const { return core->rt.soundList.at(i).name; }
    std::string soundPath(uint32_t i) const { return core->rt.soundList.at(i).path; }
};

TEST_F(WordListsTest, ReadsTheExampleFile) {
    EXPECT_EQ(load("# my alarms\r\n-s20\r\n*sound\r\nBell\r\nC:\\Media\\bell.wav\r\n*text\r\nTea is ready\r\n"), 1u);
    EXPECT_EQ(core->rt.soundCount, 1u);
    EXPECT_EQ(soundName(0), "Bell");
    EXPECT_EQ(soundPath(0), "C:\\Media\\bell.wav");
    EXPECT_EQ(core->rt.textCount, 1u);
    EXPECT_EQ(text(0), "Tea is ready");
    EXPECT_EQ(core->rt.soundList.size(), 20u);
    EXPECT_EQ(core->rt.textList.size(), 10u);
}

TEST_F(WordListsTest, OnlyACarriageReturnEndsALine) {
    const struct {
        const char* content;
        uint32_t texts;
    } cases[] = {
        {"*text\r\nOne\r\nTwo\r\n", 2},
        {"*text\rOne\rTwo\r", 2},
        {"*text\n\rOne\n\rTw\no\n\r", 2},   // a line feed is ignored wherever it stands
        {"*text\nOne\nTwo\n", 0},           // line feeds only: one unfinished line
        {"*text\r\nOne\r\nTwo", 1},         // a last line without a carriage return is not processed
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.content), c.texts ? 1u : 0u) << c.content;
        EXPECT_EQ(core->rt.textCount, c.texts) << c.content;
        if (c.texts >= 2) {
            EXPECT_EQ(text(0), "One");
            EXPECT_EQ(text(1), "Two");
        }
    }
    load("*text\nOne\nTwo\n");
    EXPECT_TRUE(core->rt.textList.empty());
}

TEST_F(WordListsTest, SectionHeadersUseTheirFirstThreeLoweredCharacters) {
    EXPECT_EQ(load("Orphan line\r\n*Sounds and more\r\nBell\r\nC:\\b.wav\r\n*TEXTS\r\nHello\r\n*xyz\r\nStill text\r\n"
                   "*te\r\nAnd this\r\n*te*xt\r\nStar\r\n"),
              1u);
    EXPECT_EQ(core->rt.soundCount, 1u);
    EXPECT_EQ(soundName(0), "Bell");
    EXPECT_EQ(core->rt.textCount, 4u);
    EXPECT_EQ(text(0), "Hello");
    EXPECT_EQ(text(1), "Still text");
    EXPECT_EQ(text(2), "And this");
    EXPECT_EQ(text(3), "Star");
}

TEST_F(WordListsTest, DataBeforeAnyHeaderIsNotStored) {
    EXPECT_EQ(load("Bell\r\nC:\\b.wav\r\nSome text\r\n"), 0u);
    EXPECT_EQ(core->rt.soundCount, 0u);
    EXPECT_EQ(core->rt.textCount, 0u);
}

TEST_F(WordListsTest, AHeaderWithACommentMarkMakesTheNextLineAComment) {
    EXPECT_EQ(load("*text # my texts\r\nTaken as a comment\r\nReal text\r\n"), 1u);
    EXPECT_EQ(core->rt.textCount, 1u);
    EXPECT_EQ(text(0), "Real text");
}

TEST_F(WordListsTest, MarksAreNeverPartOfALine) {
    EXPECT_EQ(load("*text\r\nTea #2\r\nBoiled\r\n"), 1u);
    EXPECT_EQ(core->rt.textCount, 1u);
    EXPECT_EQ(text(0), "Boiled");
}

TEST_F(WordListsTest, AHyphenMakesACapacityLineAndTheTextIsLost) {
    EXPECT_EQ(load("*text\r\nFirst\r\nTime is up - go\r\nNext\r\n"), 1u);
    EXPECT_EQ(core->rt.textCount, 2u);
    EXPECT_EQ(text(0), "First");
    EXPECT_EQ(text(1), "Next");
    EXPECT_EQ(core->rt.textList.size(), 10u);
}

TEST_F(WordListsTest, CapacityLinesCountOnlyBetweenTenAndTwoHundred) {
    const struct {
        const char* line;
        size_t sounds, texts;
    } cases[] = {
        {"-s20", 20, 10}, {"-S150", 150, 10}, {"-t50", 10, 50}, {"-T199", 10, 199}, {"-s11", 11, 10},
        {"-s10", 10, 10}, {"-s5", 10, 10},    {"-s200", 10, 10}, {"-s250", 10, 10}, {"-x50", 10, 10},
        {"-s", 10, 10},   {"-", 10, 10},      {"s-20", 20, 10},
    };
    for (const auto& c : cases) {
        load(std::string(c.line) + "\r\n*text\r\nHello\r\n");
        EXPECT_EQ(core->rt.soundList.size(), c.sounds) << c.line;
        EXPECT_EQ(core->rt.textList.size(), c.texts) << c.line;
        EXPECT_EQ(core->rt.textCount, 1u) << c.line;
    }
}

TEST_F(WordListsTest, CapacityLinesAfterTheFirstDataLineAreIgnored) {
    EXPECT_EQ(load("-s20\r\n-T50\r\nNo section yet\r\n-s30\r\n-t40\r\n*sound\r\nName\r\nC:\\n.wav\r\n"), 1u);
    EXPECT_EQ(core->rt.soundList.size(), 20u);
    EXPECT_EQ(core->rt.textList.size(), 50u);
    EXPECT_EQ(core->rt.soundCount, 1u);
    EXPECT_EQ(soundName(0), "Name");
}

TEST_F(WordListsTest, PairsNamesAndPathsAcrossSectionsAndShortLines) {
    EXPECT_EQ(load("*sound\r\nBell\r\n\r\nab\r\nx\r\n*text\r\nHello\r\n*sound\r\nC:\\bell.wav\r\nGong\r\n"), 1u);
    EXPECT_EQ(core->rt.soundCount, 1u);
    EXPECT_EQ(soundName(0), "Bell");
    EXPECT_EQ(soundPath(0), "C:\\bell.wav");
    EXPECT_EQ(core->rt.textCount, 1u);
    EXPECT_EQ(text(0), "Hello");
}

TEST_F(WordListsTest, CutsNamesPathsAndTextsToTheirFields) {
    const std::string name(40, 'n'), path(300, 'p'), longText(250, 't'), overLine(1000, 'o');
    EXPECT_EQ(load("*sound\r\n" + name + "\r\n" + path + "\r\n*text\r\n" + longText + "\r\n" + overLine + "\r\nTea\r\n"), 1u);
    EXPECT_EQ(soundName(0), std::string(29, 'n'));
    EXPECT_EQ(soundPath(0), std::string(269, 'p'));
    EXPECT_EQ(core->rt.textCount, 3u);
    EXPECT_EQ(text(0), std::string(199, 't'));
    EXPECT_EQ(text(1), std::string(199, 'o'));
    EXPECT_EQ(text(2), "Tea");
}

TEST_F(WordListsTest, AFullListIgnoresFurtherLinesOfItsSection) {
    std::string content = "*text\r\n";
    for (int i = 0; i < 12; ++i) content += "Text " + std::to_string(i) + "\r\n";
    content += "*sound\r\n";
    for (int i = 0; i < 11; ++i) content += "Name " + std::to_string(i) + "\r\nC:\\" + std::to_string(i) + ".wav\r\n";
    EXPECT_EQ(load(content), 1u);
    EXPECT_EQ(core->rt.textCount, 10u);
    EXPECT_EQ(text(9), "Text 9");
    EXPECT_EQ(core->rt.soundCount, 10u);
    EXPECT_EQ(soundName(9), "Name 9");
    EXPECT_EQ(soundPath(9), "C:\\9.wav");
    EXPECT_EQ(core->rt.soundList.size(), 10u);
    EXPECT_EQ(core->rt.textList.size(), 10u);
}

TEST_F(WordListsTest, CopiesTheMasterWhenTheDataFolderHasNone) {
    host.putFile(kMasterFile, "*text\r\nFrom the master\r\n");
    EXPECT_EQ(loadWordLists(*core), 1u);
    EXPECT_EQ(host.fileText(kDataFile), "*text\r\nFrom the master\r\n");
    EXPECT_EQ(text(0), "From the master");

    // The data folder's own copy wins over the master.
    host.putFile(kDataFile, "*text\r\nEdited\r\n");
    EXPECT_EQ(loadWordLists(*core), 1u);
    EXPECT_EQ(text(0), "Edited");
    EXPECT_EQ(host.fileText(kMasterFile), "*text\r\nFrom the master\r\n");

    // Deleting the copy brings the master back at the next load.
    host.removeFile(kDataFile);
    EXPECT_EQ(loadWordLists(*core), 1u);
    EXPECT_EQ(text(0), "From the master");
}

TEST_F(WordListsTest, WithoutAnyFileBothListsStayEmpty) {
    load("*text\r\nOld\r\n");
    host.removeFile(kDataFile);
    EXPECT_EQ(loadWordLists(*core), 0u);
    EXPECT_EQ(core->rt.soundCount, 0u);
    EXPECT_EQ(core->rt.textCount, 0u);
    EXPECT_TRUE(core->rt.soundList.empty());
    EXPECT_TRUE(core->rt.textList.empty());
}

TEST_F(WordListsTest, AnUnopenableFileLeavesTheListsEmpty) {
    host.putFile(kDataFile, "*text\r\nLocked\r\n");
    host.unopenable.insert(kDataFile);
    host.putFile(kMasterFile, "*text\r\nMaster\r\n");
    EXPECT_EQ(loadWordLists(*core), 0u);
    EXPECT_EQ(core->rt.textCount, 0u);
}

}  // namespace
}  // namespace bix
