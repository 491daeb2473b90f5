// The extra settings file: lenient reading (a table of good, bad and unknown lines), writing back line
// for line, the hotkey values in it, and the save through the temporary file.
#include <gtest/gtest.h>

#include <string>

#include "core/extra_settings.h"
#include "core/text.h"
#include "hotkeys/hotkeys.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Tests the path of a setting from a line of text through ExtraSettings to a hotkey binding, back
// to text and out to disk. The first tests parse strings and compare the whole written text, which
// starts with this heading and ends its lines with CR LF. The hotkey tests convert single values,
// then read and write all bindings through an ExtraSettings object. The disk tests load and save
// through the fixture's fake host, whose in-memory files and failure switches show what a save
// leaves behind.
constexpr char kHeading[] = "# Bix: settings beyond dBixSet.dat, one name=value per line; '#' starts a comment.\r\n";

struct LineCase {
    const char* line;
    const char* name;      // the setting it gives; empty: none
    const char* value;
    const char* writtenAs;  // the line a save writes for it
};

// The name ends at the first equals sign, so equals=a=b has the value a=b. Spaces around name and
// value go. A line that gives no setting is not dropped: comments and blank lines stay as they
// are, others come back as a comment with the old text in it.
const LineCase kLines[] = {
    {"hotkey.startStop=on Ctrl+Alt+S", "hotkey.startStop", "on Ctrl+Alt+S", "hotkey.startStop=on Ctrl+Alt+S"},
    {"  spaced.name =  a value  ", "spaced.name", "a value", "spaced.name=a value"},
    {"empty=", "empty", "", "empty="},
    {"equals=a=b", "equals", "a=b", "equals=a=b"},
    {"future.setting=42", "future.setting", "42", "future.setting=42"},
    {"# a comment of the user", "", "", "# a comment of the user"},
    {"", "", "", ""},
    {"no equals sign", "", "", "# not understood: no equals sign"},
    {"=no name", "", "", "# not understood: =no name"},
    {"bad name!=1", "", "", "# not understood: bad name!=1"},
    {"\xff\xfe=binary", "", "", "# not understood: \xff\xfe=binary"},
};

TEST(ExtraSettingsFile, EachLineReadLenientlyAndWrittenBack) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.line);
        ExtraSettings file;
        file.parse(std::string(c.line) + "\r\n");
        // Rows without a name only check the written text, as there is nothing to look up.
        if (c.name[0] != '\0') {
            ASSERT_TRUE(file.get(c.name).has_value());
            EXPECT_EQ(*file.get(c.name), c.value);
        }
        EXPECT_EQ(file.text(), std::string(kHeading) + c.writtenAs + "\r\n");
    }
}

TEST(ExtraSettingsFile, OrderCommentsAndUnknownSettingsSurviveAChange) {
    ExtraSettings file;
    // The input has bare line feeds, yet the text comes back with CR LF. A set on a known name
    // changes its line in place, a new name goes to the end.
    file.parse("# mine\nfuture=1\nhotkey.reset=off Ctrl+Alt+R\ngarbage\nfuture=2\n");
    EXPECT_EQ(*file.get("future"), "1") << "the first of two lines counts";
    file.set("hotkey.reset", "on Ctrl+Alt+R");
    file.set("added", "x");
    EXPECT_EQ(file.text(), std::string(kHeading) +
                               "# mine\r\nfuture=1\r\nhotkey.reset=on Ctrl+Alt+R\r\n# not understood: garbage\r\n"
                               "# repeated, not used: future=2\r\nadded=x\r\n");
    // Read again, the file is the same: the heading is not added twice.
    ExtraSettings again;
    // The lines marked as not understood or repeated are now ordinary comments, so a second pass
    // must not mark them again.
    again.parse(file.text());
    EXPECT_EQ(again.text(), file.text());
}

TEST(ExtraSettingsFile, EndsAtNulAndTakesBareLineFeedsAndNoLastNewline) {
    ExtraSettings file;
    // The length of 11 is needed: without it the string would end at the NUL and c=3 would never
    // reach parse.
    file.parse(std::string("a=1\nb=2\0c=3", 11));
    EXPECT_EQ(*file.get("a"), "1");
    EXPECT_EQ(*file.get("b"), "2");
    EXPECT_FALSE(file.get("c").has_value());
}

// The last three fields count only where understood is true; the other rows hold placeholders.
struct BindingCase {
    const char* value;
    bool understood;
    bool on;
    uint32_t modifiers;
    uint32_t key;
};

// Keys are Windows virtual-key codes. F1 is 0x70, so F9 is 0x70 + 8 = 0x78 and F24 is 0x70 + 23 =
// 0x87. A hexadecimal code is taken too, but not 0x00, nor 0x11, which is the Ctrl key itself. Off
// may stand without a key, on may not.
const BindingCase kBindings[] = {
    {"on Ctrl+Alt+S", true, true, kModControl | kModAlt, 'S'},
    {"off ctrl+alt+s", true, false, kModControl | kModAlt, 'S'},
    {"ON Shift+F9", true, true, kModShift, 0x78},
    {"on F24", true, true, 0, 0x87},
    {"on Win+Ctrl+Alt+Shift+PageDown", true, true, kModWin | kModControl | kModAlt | kModShift, 0x22},
    {"on Ctrl+0x6A", true, true, kModControl, 0x6A},
    {"on Ctrl+Alt+7", true, true, kModControl | kModAlt, '7'},
    {"off", true, false, 0, 0},
    {"on", false, false, 0, 0},
    {"maybe Ctrl+Alt+S", false, false, 0, 0},
    {"on Ctrl+Alt+", false, false, 0, 0},
    {"on Hyper+S", false, false, 0, 0},
    {"on Ctrl+F25", false, false, 0, 0},
    {"on Ctrl+F0", false, false, 0, 0},
    {"on Ctrl+0x00", false, false, 0, 0},
    {"on Ctrl+0x11", false, false, 0, 0},
    {"on Ctrl+0xZZ", false, false, 0, 0},
    {"on Ctrl+Alt+SS", false, false, 0, 0},
    {"on Ctrl+Alt+%", false, false, 0, 0},
    {"", false, false, 0, 0},
};

TEST(HotkeyValues, EachValueUnderstoodOrNot) {
    for (const BindingCase& c : kBindings) {
        SCOPED_TRACE(c.value);
        const std::optional<HotkeyBinding> b = parseBinding(c.value);
        ASSERT_EQ(b.has_value(), c.understood);
        if (!b) continue;
        EXPECT_EQ(b->on, c.on);
        EXPECT_EQ(b->key.modifiers, c.modifiers);
        EXPECT_EQ(b->key.key, c.key);
        // Written and read again, the same binding.
        EXPECT_EQ(parseBinding(bindingText(*b)), b);
    }
}

TEST(HotkeyValues, KeyTextsAsThePageAndTheFileShowThem) {
    EXPECT_EQ(keyText({kModControl | kModAlt, 'S'}), "Ctrl+Alt+S");
    // The modifiers are flags in one number, so the order they are given in is lost and the text
    // has its own fixed order.
    EXPECT_EQ(keyText({kModAlt | kModShift | kModWin | kModControl, 0x20}), "Ctrl+Alt+Shift+Win+Space");
    EXPECT_EQ(keyText({0, 0x70}), "F1");
    // A key without a name here is written as its code, a form parseBinding reads as well.
    EXPECT_EQ(keyText({kModControl, 0xBA}), "Ctrl+0xBA");
    EXPECT_EQ(keyText({kModControl, 0}), "") << "no key chosen";
    EXPECT_EQ(bindingText({true, {kModControl, 0}}), "off") << "on without a key is off";
}

TEST(HotkeyValues, ReadFromTheFileWithDefaultsForMissingAndBadLines) {
    ExtraSettings file;
    file.parse("hotkey.startStop=on Ctrl+Shift+F5\nhotkey.reset=on Ctrl+Nothing\nhotkey.sing=on Ctrl+Alt+L\n");
    const HotkeySettings s = readHotkeys(file);
    // 0x74 is F5, counted from F1 at 0x70.
    EXPECT_EQ(s[0], (HotkeyBinding{true, {kModControl | kModShift, 0x74}}));
    EXPECT_EQ(s[1], defaultHotkeys()[1]) << "a bad value gives the default";
    for (uint32_t i = 2; i < kHotkeyCount; ++i) EXPECT_EQ(s[i], defaultHotkeys()[i]);
    // The bad line is reported in the file; the unknown one is kept as it is.
    writeHotkeys(file, s);
    const std::string text = file.text();
    EXPECT_NE(text.find("# not understood: hotkey.reset=on Ctrl+Nothing\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hotkey.sing=on Ctrl+Alt+L\r\n"), std::string::npos) << text;
    // The default that replaced the bad value is written as a setting of its own, beside the
    // comment that keeps the user's text.
    EXPECT_NE(text.find("hotkey.reset=off Ctrl+Alt+R\r\n"), std::string::npos) << text;
}

TEST(HotkeyValues, AllOffWithSuggestedKeysByDefault) {
    const HotkeySettings s = defaultHotkeys();
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        EXPECT_FALSE(s[i].on);
        EXPECT_NE(s[i].key.key, 0u);
        for (uint32_t k = 0; k < i; ++k) EXPECT_NE(s[i].key, s[k].key) << "each suggestion its own key";
    }
    EXPECT_EQ(keyText(s[static_cast<uint32_t>(HotkeyAction::StartStop)].key), "Ctrl+Alt+S");
}

// The data folder ends in a backslash, and both paths must be that folder plus the file name, or
// the tests would look at files the save never touches.
struct ExtraFileOnDisk : test::CoreTest {
    const std::string path = "C:\\Data\\BixExtra.txt";
    const std::string temporary = "C:\\Data\\BixExtra.tmp";
    void SetUp() override {
        CoreTest::SetUp();
        copyText(core->rt.dataFolder, "C:\\Data\\");
    }
};

TEST_F(ExtraFileOnDisk, LoadedFromTheDataFolderAndSavedThroughTheTemporaryFile) {
    EXPECT_TRUE(loadExtraSettings(*core).empty()) << "no file: nothing";
    host.putFile(path, "hotkey.stopAll=on Alt+X\r\nother=keep\r\n");
    ExtraSettings file = loadExtraSettings(*core);
    EXPECT_EQ(*file.get("other"), "keep");
    file.set("hotkey.stopAll", "off Alt+X");
    ASSERT_TRUE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), std::string(kHeading) + "hotkey.stopAll=off Alt+X\r\nother=keep\r\n");
    EXPECT_EQ(host.files.count(temporary), 0u);
}

TEST_F(ExtraFileOnDisk, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    host.putFile(path, "a=1\r\n");
    // This object never loaded the old file, so a=1 can only survive if the save leaves the file
    // itself alone.
    ExtraSettings file;
    file.set("a", "2");
    // The temporary file can be written but not moved into place. A save that wrote straight to
    // the real file would be caught here.
    host.failReplace = true;
    EXPECT_FALSE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), "a=1\r\n");
    EXPECT_EQ(host.files.count(temporary), 0u);
    host.failReplace = false;
    host.failWrites = true;
    EXPECT_FALSE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), "a=1\r\n");
}

}  // namespace
}  // namespace bix
