// The settings file and the data folder: header results, round trips, crafted files and safe saving.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "core/count_engine.h"
#include "core/settings_file.h"
#include "core/time_text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Runs findFolders, checkHeader, loadSettings and saveSettings against a fake host whose file map
// takes the place of the disk. A file is 8 header bytes followed by the raw settings block, so
// tests build one with fileOf and read a saved one by byte offset. findFolders has to run first,
// because it fills in the data folder that loading and saving use. Loads go into another core, as
// in a new start of the program, so values left in the first core cannot pass for loaded ones. The
// last test takes damaged files through loading, use and saving.
const std::string kProgram = "C:\\Program Files\\Bix\\";
const std::string kSettings = kProgram + "dBixSet.dat";
// The block is stored byte for byte, so a change to the size or layout of SettingsBlock is a
// change of the file format.
constexpr size_t kFileSize = 8 + sizeof(SettingsBlock);

// The header must point to at least 8 readable bytes. A seven-character literal such as BIXY155
// gives its ending zero as the eighth; BIXY1540 fills all eight and its zero is not copied.
std::vector<uint8_t> fileOf(const char header[8], const SettingsBlock& block) {
    std::vector<uint8_t> file(kFileSize);
    std::memcpy(file.data(), header, 8);
    std::memcpy(file.data() + 8, &block, sizeof block);
    return file;
}

// Finds the folders before each test, which makes the program folder the data folder and kSettings
// the file that is loaded and saved. That holds as long as no DefSet.txt lies beside the program.
struct SettingsFileTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        findFolders(*core);
    }
    // Another start with its folders found: what loadSettings meets.
    std::unique_ptr<Core> startedCore() {
        // The new core works with the fixture's host, so a file put there beforehand is what it
        // loads, and its prompts are recorded there too. The caller owns the core.
        auto c = anotherStart();
        findFolders(*c);
        return c;
    }
    // A block as a user leaves it: defaults plus some choices of their own.
    static std::unique_ptr<SettingsBlock> userBlock() {
        // The choices differ from the defaults, so a test can tell a kept field from a reset one:
        // a set time of 123000 against 300000, Coding against Working, 9 minutes of rest against
        // 2.
        auto b = std::make_unique<SettingsBlock>();
        applyDefaults(*b);
        b->lastViewIndex = 2;
        b->views[1].setTimeMs = 123000;
        std::strcpy(b->views[0].alarmFile, "C:\\sounds\\bell.wav");
        std::strcpy(b->views[1].alarmText, "Tea");
        std::strcpy(b->chessAlarmFile, "C:\\chess.mp3");
        std::strcpy(b->workRestUpName, "Coding");
        b->workRestDownMinutes = 9;
        b->customColours[5] = 0x00ABCDEF;
        // The 44 is the record's own length in bytes, and the last four numbers are the normal
        // rectangle: left 10, top 20, right 300, bottom 400.
        b->windowPlacement = {44, 0, 1, -1, -1, -1, -1, 10, 20, 300, 400};
        return b;
    }
};

TEST_F(SettingsFileTest, FoldersBesideTheProgramOrUnderApplicationData) {
    EXPECT_STREQ(core->rt.programFolder, kProgram.c_str());
    EXPECT_STREQ(core->rt.dataFolder, kProgram.c_str());

    // An empty marker file is enough to move the data to the application-data folder. It stays in
    // place for the following steps, so the returns to the program folder come from the removable
    // drive and then from the missing application-data folder, not from a missing marker.
    host.putFile(kProgram + "DefSet.txt", "");
    findFolders(*core);
    ASSERT_FALSE(host.openChecks.empty());
    EXPECT_EQ(host.openChecks.back(), std::make_pair(kProgram + "DefSet.txt", true)) << "the marker is opened shared";
    EXPECT_STREQ(core->rt.dataFolder, "C:\\Users\\me\\AppData\\Roaming\\Quillmot\\Bix\\");
    EXPECT_TRUE(host.directories.count("C:\\Users\\me\\AppData\\Roaming\\Quillmot"));
    EXPECT_TRUE(host.directories.count("C:\\Users\\me\\AppData\\Roaming\\Quillmot\\Bix"));

    host.removableRoots.insert("C:\\");
    findFolders(*core);
    EXPECT_STREQ(core->rt.dataFolder, kProgram.c_str()) << "a removable drive keeps the data with the program";
    host.removableRoots.clear();

    host.appData.clear();
    findFolders(*core);
    EXPECT_STREQ(core->rt.dataFolder, kProgram.c_str()) << "no application-data folder: stay with the program";

    host.programPath = "Bix.exe";
    findFolders(*core);
    EXPECT_STREQ(core->rt.programFolder, "Bix.exe") << "a text without a backslash stays whole";
    host.programPath.clear();
    findFolders(*core);
    EXPECT_STREQ(core->rt.programFolder, "");
    // A program path of over 2000 characters must still leave a folder text that ends within
    // kPathSize.
    host.programPath = std::string(2000, 'x') + "\\Bix.exe";
    findFolders(*core);
    EXPECT_LT(std::strlen(core->rt.programFolder), kPathSize);
}

TEST_F(SettingsFileTest, HeaderResults) {
    struct Case {
        // Nine bytes, because an eight-character literal brings its ending zero along.
        const char bytes[9];
        uint32_t result;
    };
    // The digits after BIXY1 are read as a number up to a zero byte or the end of the header: 5,
    // 4, 0 give 540, and 5, 3 give 53. No digits give 0. BIXY155 is reported as kHeaderCurrent
    // rather than as 55. A 2 in the fifth place or small letters make the header foreign.
    const Case cases[] = {
        {"BIXY155", kHeaderCurrent},
        {"BIXY1540", 540},
        {"BIXY153", 53},
        {"BIXY1600", 600},
        {"BIXY2550", kHeaderForeign},
        {"bixy155", kHeaderForeign},
        {"BIXY1", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkHeader(reinterpret_cast<const uint8_t*>(c.bytes), 8), c.result) << c.bytes;
    }
    const uint8_t digits[8] = {'B', 'I', 'X', 'Y', '1', 5, 4, 0};  // bytes 5, 4, 0 rather than digits
    // The subtraction wraps within one byte: 5 - 48 becomes 213 and 4 - 48 becomes 212, so the
    // result is 213 * 10 + 212 = 2342. The zero byte after them ends the number.
    EXPECT_EQ(checkHeader(digits, 8), static_cast<uint32_t>(static_cast<uint8_t>(5 - 48) * 10 + static_cast<uint8_t>(4 - 48)));
    EXPECT_EQ(checkHeader(reinterpret_cast<const uint8_t*>("BIX"), 3), kHeaderForeign) << "a short file";
}

TEST_F(SettingsFileTest, FirstStartAsksForSimpleMode) {
    // The answers are button numbers: 1 is Yes and 2 is No. The question must come up in both
    // rounds, so the first load may not leave a settings file behind.
    for (int answer : {1, 2}) {
        auto c = startedCore();
        host.answer = [answer](const PromptRequest&) { return answer; };
        host.prompts.clear();
        c->settings.onTop = 1;
        loadSettings(*c);
        ASSERT_EQ(host.prompts.size(), 1u);
        const PromptRequest& q = host.prompts[0];
        EXPECT_EQ(q.message,
                  "Thanks for trying Bix. Right Click on the main window to set advanced options or to see the help "
                  "file. Do you want Bix to be in Simple mode?");
        EXPECT_EQ(q.button1, "Yes, this would be easier");
        EXPECT_EQ(q.button2, "No, do not do this");
        EXPECT_EQ(q.type, PromptType::SimpleMode);
        EXPECT_EQ(q.owner, PromptOwner::None);
        EXPECT_EQ(c->settings.featureLevel, answer == 1 ? 0u : 6u);
        EXPECT_EQ(c->settings.onTop, 0u) << "the defaults were applied";
        EXPECT_EQ(c->settings.views[0].fontSize, answer == 1 ? 60u : 50u) << "Simple mode sets its own values";
    }
}

TEST_F(SettingsFileTest, EachHeaderKeepsWhatItShould) {
    // The same block goes behind five headers, so what differs after loading comes from the header
    // alone. 155 and 1600 keep the user's choices, 1540 resets the Work-Rest names and minutes,
    // 153 resets all but the alarm files, the placement and the custom colours, and a foreign
    // header leaves the block unread.
    auto user = userBlock();
    RecordInHand::put(user->views[2].state, kStateRunning);  // saved while a view ran

    host.files[kSettings] = fileOf("BIXY155", *user);
    auto current = startedCore();
    loadSettings(*current);
    EXPECT_TRUE(host.prompts.empty()) << "a file exists: no question";
    EXPECT_EQ(current->settings.views[1].setTimeMs, 123000u);
    EXPECT_STREQ(current->settings.workRestUpName, "Coding");
    EXPECT_EQ(current->settings.views[2].state, kStateStopped) << "no view runs after a load";

    host.files[kSettings] = fileOf("BIXY1540", *user);
    auto old540 = startedCore();
    loadSettings(*old540);
    EXPECT_STREQ(old540->settings.workRestUpName, "Working");
    EXPECT_STREQ(old540->settings.workRestDownName, "Resting");
    EXPECT_EQ(old540->settings.workRestDownMinutes, 2u);
    EXPECT_EQ(old540->settings.views[1].setTimeMs, 123000u) << "everything else is kept";
    EXPECT_EQ(old540->settings.lastViewIndex, 2u);

    host.files[kSettings] = fileOf("BIXY153", *user);
    auto old53 = startedCore();
    loadSettings(*old53);
    EXPECT_EQ(old53->settings.views[1].setTimeMs, 300000u) << "all defaults";
    EXPECT_EQ(old53->settings.lastViewIndex, 0u);
    EXPECT_STREQ(old53->settings.views[1].alarmText, "The Bix is Done");
    EXPECT_STREQ(old53->settings.views[0].alarmFile, "C:\\sounds\\bell.wav") << "alarm files survive";
    EXPECT_STREQ(old53->settings.chessAlarmFile, "C:\\chess.mp3");
    EXPECT_EQ(old53->settings.windowPlacement.normalRight, 300) << "the placement survives";
    EXPECT_EQ(old53->settings.customColours[5], 0x00ABCDEFu);

    host.files[kSettings] = fileOf("BIXY1600", *user);
    auto newer = startedCore();
    loadSettings(*newer);
    EXPECT_EQ(newer->settings.views[1].setTimeMs, 123000u) << "used unchanged";
    EXPECT_STREQ(newer->settings.workRestUpName, "Coding");

    host.files[kSettings] = fileOf("XIXY155", *user);
    auto foreign = startedCore();
    loadSettings(*foreign);
    EXPECT_EQ(foreign->settings.views[1].setTimeMs, 300000u);
    EXPECT_STREQ(foreign->settings.views[0].alarmFile, "") << "the block was not read";
    // A foreign file still counts as a file, so the first-start question is not asked although the
    // defaults are used.
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(SettingsFileTest, SaveThenLoadGivesBackEveryByte) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    auto& s = core->settings;
    auto* bytes = reinterpret_cast<uint8_t*>(&s);
    for (size_t i = 0; i < sizeof s; ++i) bytes[i] = static_cast<uint8_t>(random());
    // Loading repairs bad indexes and unterminated texts and stops running views. Doing both here
    // first leaves a block that loading has no cause to change, which the byte comparison below
    // needs.
    makeSafe(s);
    for (TimerView& v : s.views) RecordInHand::put(v.state, 0);
    std::strcpy(core->rt.currentAlarmFile, "C:\\now.wav");
    // A save takes the entry fields from the window's boxes, so the boxes must hold what the block
    // holds, or those fields would come back different.
    window.setBoxes(s.entryDays, s.entryHours, s.entryMinutes, s.entrySeconds);
    core->rt.windowState = kWindowMinimised;  // keep the stored placement as it is
    (void)saveSettings(*core);

    ASSERT_EQ(host.files[kSettings].size(), kFileSize);
    EXPECT_EQ(std::memcmp(host.files[kSettings].data(), "BIXY155\0", 8), 0);
    auto loaded = startedCore();
    loadSettings(*loaded);
    EXPECT_EQ(std::memcmp(&loaded->settings, &s, sizeof s), 0);
    EXPECT_EQ(host.files.count(kProgram + "dBixSet.tmp"), 0u);
}

TEST_F(SettingsFileTest, SaveReadsTheBoxesAndThePlacement) {
    applyDefaults(core->settings);
    window.setBoxes(1, 2, 3, 4);
    (void)saveSettings(*core);
    const auto& file = host.files[kSettings];
    uint32_t entries[4];
    // The four entry fields lie one after the other, days first and seconds last, so one copy
    // fetches them all.
    std::memcpy(entries, file.data() + 8 + offsetof(SettingsBlock, entryDays), sizeof entries);
    EXPECT_EQ(entries[0], 1u);
    EXPECT_EQ(entries[3], 4u);
    WindowPlacementRecord placement;
    // The offset 200 and the length 44 are written out, so the test also fails if the placement
    // moves within the block.
    std::memcpy(&placement, file.data() + 8 + 200, 44);
    EXPECT_EQ(placement.length, 44u);
    EXPECT_EQ(placement.normalRight, 255);

    core->rt.windowState = kWindowInTray;
    // A save that read the window's placement now would store 999 and be noticed.
    window.windowPlacement.normalRight = 999;
    (void)saveSettings(*core);
    std::memcpy(&placement, host.files[kSettings].data() + 8 + 200, 44);
    EXPECT_EQ(placement.normalRight, 255) << "minimised: the placement saved before stays";
}

TEST_F(SettingsFileTest, CommandLineTextNeverBecomesASetting) {
    applyDefaults(core->settings);
    // Sets up what a command-line alarm text leaves behind: the user's own text put aside, the
    // other one shown in the first view, and a flag that tells the save which of them to write.
    std::strcpy(core->rt.savedAlarmText, "Own text");
    std::strcpy(core->view(0).alarmText, "Tea is ready");
    core->rt.alarmTextFromCommandLine = 1;
    (void)saveSettings(*core);
    // Past the 8 header bytes, the two fixed offsets lead to the alarm text of the first view in
    // the saved block.
    const char* saved = reinterpret_cast<const char*>(host.files[kSettings].data()) + 8 + 1528 + 764;
    EXPECT_STREQ(saved, "Own text");
    EXPECT_STREQ(core->view(0).alarmText, "Tea is ready") << "the shown text stays";
}

TEST_F(SettingsFileTest, InterruptedSaveLeavesTheOldFileWhole) {
    auto user = userBlock();
    host.files[kSettings] = fileOf("BIXY155", *user);
    // A copy rather than a reference, because the saves below work on the same map entry.
    const auto before = host.files[kSettings];
    // The core now differs from the user's file, so a save that goes through is bound to change
    // the file's bytes.
    applyDefaults(core->settings);

    host.failReplace = true;  // the temporary file is written, the replacing step fails
    (void)saveSettings(*core);
    EXPECT_EQ(host.files[kSettings], before);
    EXPECT_EQ(host.files.count(kProgram + "dBixSet.tmp"), 0u) << "the temporary file is cleaned up";

    host.failReplace = false;
    host.failWrites = true;
    (void)saveSettings(*core);
    EXPECT_EQ(host.files[kSettings], before);

    // With both failures switched off the same save works, which shows that it was the switches
    // that kept the old file in place.
    host.failWrites = false;
    (void)saveSettings(*core);
    EXPECT_NE(host.files[kSettings], before);
}

// Damaged or crafted files: huge indexes, unterminated texts, any length. Loading and then using the
// block must stay inside the records (ASan/UBSan watch this).
TEST_F(SettingsFileTest, CraftedFilesAreSafeToUse) {
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> file;
        // Shape 0 is a stub of up to 39 bytes, shape 1 has the exact size, and shapes 2 and 3 have
        // any length up to 63 bytes past it. In shape 3 about two bytes in three are 0xFF, which
        // favours huge indexes and texts without an end.
        const int shape = round % 4;
        if (shape == 0) {
            file.resize(random() % 40);
        } else {
            file.resize(shape == 1 ? kFileSize : random() % (kFileSize + 64));
        }
        for (auto& b : file) b = static_cast<uint8_t>(shape == 3 ? (random() % 3 ? 0xFF : random()) : random());
        // Purely random headers would nearly all be foreign, and the block would hardly ever be
        // read. So two rounds in three get the BIXY1 prefix where the file has room for it.
        if (file.size() >= 8 && round % 3 != 0) std::memcpy(file.data(), "BIXY1", 5);
        // Rounds 1, 7, 13 and so on get the full current header. None of them is a multiple of 3,
        // so the prefix is already there, and the third byte copied is the zero that ends the
        // number.
        if (file.size() >= 8 && round % 6 == 1) std::memcpy(file.data() + 5, "55", 3);
        host.files[kSettings] = file;

        auto c = startedCore();
        window.setBoxes(static_cast<uint32_t>(random()), static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
                      static_cast<uint32_t>(random()));
        loadSettings(*c);
        c->rt.selectedView = c->settings.lastViewIndex;
        // lastViewIndex comes out of the crafted file, so this loop itself relies on loading
        // having brought it within the table of views.
        for (uint32_t v = 0; v <= c->settings.lastViewIndex; ++v) {
            c->rt.selectedView = v;
            startStop(*c, v);
            host.advance(static_cast<uint32_t>(random() % 100000));
            {
                // formatViewText is handed proof that the lock is held. The inner braces release
                // the lock again before the calls below, which are given none.
                BookkeepingLock lock(*c);
                formatViewText(*c, lock.held(), c->view(v).targetMs - (host.now - c->view(v).tickMark), v);
            }
            showTitleTime(*c, v);
            reverseView(*c, v);
            resetView(*c, v);
            startStop(*c, v);
        }
        readEntry(*c, kAllViews);
        char tip[128];
        trayTip(*c, tip, sizeof tip);
        ASSERT_LT(std::strlen(tip), sizeof tip);
        (void)saveSettings(*c);
    }
}

}  // namespace
}  // namespace bix
