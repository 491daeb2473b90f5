// The alarm source of each mode, the random pick on the way, the action by kind and mute, and the
// end-of-media rule.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alarm/actions.h"
#include "resources/ids.h"
#include "tests/core/core_fixture.h"
#include "tests/core/fake_host.h"

namespace bix {
namespace {

// Tests the way of an alarm from its setting to its effect, against a fake host and window that
// record what is asked of them. selectAlarmSource puts the kind into settings.currentAlarmAction
// and the path into rt.currentAlarmFile, and runAlarmAction acts on these two, so its test fills
// them directly with setCurrent. checkMediaEnd is tested apart, by the command it posts. The
// fixture gives view 2, chess and Work-Rest a different file each, so the chosen path tells which
// source was used.
struct ActionsTest : test::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        SettingsBlock& st = core->settings;
        st.views[2].alarmAction = kActionAudioFile;
        std::strcpy(st.views[2].alarmFile, "C:\\view2.wav");
        st.chessAlarmAction = kActionRunFile;
        std::strcpy(st.chessAlarmFile, "C:\\chess.exe");
        st.workRestAlarmAction = kActionAudioFile;
        std::strcpy(st.workRestAlarmFile, "C:\\rest.mp3");
    }
    void setCurrent(uint32_t kind, const char* path) {
        core->settings.currentAlarmAction = kind;
        std::strcpy(core->rt.currentAlarmFile, path);
    }
};

// A mode, and the kind and file that must be current after selecting for view 2 in it.
struct SourceCase {
    uint32_t specialMode;
    uint32_t kind;
    const char* file;
};

TEST_F(ActionsTest, TheSourceFollowsTheMode) {
    const SourceCase cases[] = {
        {kSpecialNone, kActionAudioFile, "C:\\view2.wav"},
        {kSpecialChessSwitching, kActionRunFile, "C:\\chess.exe"},
        {kSpecialChess, kActionRunFile, "C:\\chess.exe"},
        {kSpecialWorkRestSwitching, kActionAudioFile, "C:\\rest.mp3"},
        {kSpecialWorking, kActionAudioFile, "C:\\rest.mp3"},
        {kSpecialResting, kActionAudioFile, "C:\\rest.mp3"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.specialMode);
        core->rt.specialMode = c.specialMode;
        // The view stays 2 in every row, so the special modes must pass over that view's own
        // alarm.
        selectAlarmSource(*core, 2);
        EXPECT_EQ(core->settings.currentAlarmAction, c.kind);
        EXPECT_STREQ(core->rt.currentAlarmFile, c.file);
    }
}

TEST_F(ActionsTest, RandomKindsPickAnOpenableEntryOfTheFolder) {
    for (uint32_t kind : {kActionRandomAudio, kActionRandomFile}) {
        SCOPED_TRACE(kind);
        core->view(0).alarmAction = kind;
        std::strcpy(core->view(0).alarmFile, "C:\\sounds");
        // The folder is listed under a pattern with a forward slash, while the picked path is
        // joined with a backslash.
        host.folderListings["C:\\sounds/*.*"] = {".", "..", "a.wav", "b.mp3"};
        // Only b.mp3 exists as a file; a.wav is listed but was not put there.
        host.putFile("C:\\sounds\\b.mp3", "x");
        // Counted from 0 with "." and ".." included. Set anew for each kind, as a draw uses its
        // value up.
        host.randomValues = {3};  // the fourth name
        selectAlarmSource(*core, 0);
        EXPECT_STREQ(core->rt.currentAlarmFile, "C:\\sounds\\b.mp3");
        EXPECT_STREQ(core->view(0).alarmFile, "C:\\sounds");  // the setting keeps the folder
        // The kind stays a random one after the pick; runAlarmAction has to handle it as such.
        EXPECT_EQ(core->settings.currentAlarmAction, kind);
    }
}

TEST_F(ActionsTest, AFolderWithoutAnOpenableFileLeavesTheFolderPath) {
    core->view(0).alarmAction = kActionRandomAudio;
    std::strcpy(core->view(0).alarmFile, "C:\\empty");
    host.folderListings["C:\\empty/*.*"] = {".", ".."};
    // Three values are on offer, so that any draw would show in the count below.
    host.randomValues = {0, 1, 0};
    selectAlarmSource(*core, 0);
    EXPECT_STREQ(core->rt.currentAlarmFile, "C:\\empty");
    EXPECT_EQ(host.randomValues.size(), 3u);  // no file listed, so nothing to draw from
}

TEST_F(ActionsTest, FixedKindsUseTheFileAsItIs) {
    core->view(1).alarmAction = kActionAudioFile;
    std::strcpy(core->view(1).alarmFile, "C:\\sounds");
    // The folder is listed and holds an existing file, as for the random kinds, yet a fixed kind
    // must pass the path on unchanged.
    host.folderListings["C:\\sounds/*.*"] = {"a.wav"};
    host.putFile("C:\\sounds\\a.wav", "x");
    selectAlarmSource(*core, 1);
    EXPECT_STREQ(core->rt.currentAlarmFile, "C:\\sounds");
}

// What an unmuted run must do; each row expects exactly one of the four effects, and muted none.
struct RunCase {
    uint32_t kind;
    const char* path;
    const char* wave;     // played with PlaySound, or nullptr
    bool mediaRequest;    // command 2006
    const char* opened;   // opened through the shell, or nullptr
    bool beep;
};

TEST_F(ActionsTest, TheActionByKind) {
    // The wave rows show that the extension counts in any case, and only the last one: "a.wav.mp3"
    // goes to the media window. A dot in a folder name makes no extension. Kind 9, which has no
    // name here, is opened like a file to run.
    const RunCase cases[] = {
        {kActionSystemSound, "C:\\ignored.wav", nullptr, false, nullptr, true},
        {kActionAudioFile, "C:\\Media\\Bell.WAV", "C:\\Media\\Bell.WAV", false, nullptr, false},
        {kActionAudioFile, "C:\\Media\\bell.mp3", nullptr, true, nullptr, false},
        {kActionAudioFile, "C:\\my.sounds\\bell", nullptr, true, nullptr, false},
        {kActionAudioFile, "C:\\a.wav.mp3", nullptr, true, nullptr, false},
        {kActionRandomAudio, "C:\\sounds\\x.wav", "C:\\sounds\\x.wav", false, nullptr, false},
        {kActionRandomAudio, "C:\\sounds\\x.ogg", nullptr, true, nullptr, false},
        {kActionRunFile, "C:\\notes.txt", nullptr, false, "C:\\notes.txt", false},
        {kActionRandomFile, "C:\\docs", nullptr, false, "C:\\docs", false},
        {9, "C:\\tool.exe", nullptr, false, "C:\\tool.exe", false},
    };
    for (const RunCase& c : cases) {
        for (uint32_t mute : {0u, 1u}) {
            SCOPED_TRACE(std::string(c.path) + (mute ? " muted" : ""));
            // The records pile up over the runs, so they are emptied first; takePosts is called
            // here only to drop old commands.
            host.beeps.clear();
            host.waves.clear();
            host.opened.clear();
            window.takePosts();
            core->settings.mute = mute;
            setCurrent(c.kind, c.path);
            runAlarmAction(*core);
            const bool act = mute == 0;
            // Whole lists are compared, so a second beep or an effect of another kind fails too.
            EXPECT_EQ(host.beeps, act && c.beep ? std::vector<uint32_t>{0} : std::vector<uint32_t>{});
            EXPECT_EQ(host.waves, act && c.wave ? std::vector<std::string>{c.wave} : std::vector<std::string>{});
            EXPECT_EQ(host.opened, act && c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
            EXPECT_EQ(window.takePosts(),
                      act && c.mediaRequest ? std::vector<uint32_t>{CMD_PLAY_AUDIO_FILE} : std::vector<uint32_t>{});
        }
    }
}

// The state of the media window at one check, and whether the sound must be ended.
struct MediaEndCase {
    const char* name;
    bool open;
    bool starting;
    uint32_t position;
    bool stopped;
    bool terminate;
};

TEST_F(ActionsTest, TheEndOfAMediaSound) {
    // With a length of 5000, position 1200 plays on and 5000 is the end. Position 0 ends the sound
    // when playback has stopped. Without a window, or while the file is still being opened,
    // nothing is posted, even at 5000.
    const MediaEndCase cases[] = {
        {"playing", true, false, 1200, false, false},
        {"at its end", true, false, 5000, false, true},
        {"stopped at 0 after playing (Wine, mp3)", true, false, 0, true, true},
        {"no media window", false, false, 5000, true, false},
        {"still being opened", true, true, 5000, false, false},
    };
    for (const MediaEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.takePosts();
        host.mediaIsOpen = c.open;
        host.mediaPos = c.position;
        host.mediaHasStopped = c.stopped;
        core->rt.mediaStarting = c.starting;
        core->rt.soundLength = 5000;
        checkMediaEnd(*core);
        EXPECT_EQ(window.takePosts(), c.terminate ? std::vector<uint32_t>{CMD_TERMINATE_SOUND} : std::vector<uint32_t>{});
    }
}

TEST_F(ActionsTest, AMediaWindowThatCouldNotOpenItsFileIsClosed) {
    // No length and no position: the window is closed on the next check.
    host.mediaIsOpen = true;
    host.mediaPos = 0;
    // Position 0 has then reached length 0, as 5000 reaches 5000 in the rows above.
    core->rt.soundLength = 0;
    checkMediaEnd(*core);
    EXPECT_EQ(window.takePosts(), std::vector<uint32_t>{CMD_TERMINATE_SOUND});
}

}  // namespace
}  // namespace bix
