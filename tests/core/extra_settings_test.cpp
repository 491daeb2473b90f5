// The extra settings file: lenient reading (a table of good, bad and unknown lines), writing back byte
// for byte, the hotkey values in it, a long file, one that cannot be read, and the save through the
// temporary file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extra_settings.h"
#include "core/text.h"
#include "hotkeys/hotkeys.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Runs the settings text model, the hotkey values in it and its loading and saving against literal
// texts. The first tests call parse, set and get on an ExtraSettings object and compare text()
// with the expected bytes. The hotkey tests pass such an object through readHotkeys and
// writeHotkeys, and the disk tests use the fake host's in-memory files, where an object whose
// origin is Unreadable must refuse every later save. The heading is spelled out here, so a change
// of its wording in the program has to be made here too.
constexpr char kHeading[] = "# Bix: settings beyond dBixSet.dat, one name=value per line; '#' starts a comment.\r\n";

// The value is compared only for a row with a name. The row "empty=" has a name and an empty
// value, which must be told apart from a line that gives no setting at all.
struct LineCase {
    const char* line;
    const char* name;  // the setting it gives; empty: none
    const char* value;
};

// Every line is written back as it was read, whatever it holds.
const LineCase kLines[] = {
    {"hotkey.startStop=on Ctrl+Alt+S", "hotkey.startStop", "on Ctrl+Alt+S"},
    {"  spaced.name =  a value  ", "spaced.name", "a value"},
    {"empty=", "empty", ""},
    {"equals=a=b", "equals", "a=b"},
    {"future.setting=42", "future.setting", "42"},
    {"# a comment of the user", "", ""},
    {"    # an indented comment", "", ""},
    {"\t# after a tab", "", ""},
    {"", "", ""},
    {"   ", "", ""},
    {"no equals sign", "", ""},
    {"=no name", "", ""},
    {"bad name!=1", "", ""},
    {"\xff\xfe=binary", "", ""},
    {"cr.inside=a\rb", "cr.inside", "a\rb"},
};

TEST(ExtraSettingsFile, EachLineReadLenientlyAndWrittenBackAsItStood) {
    for (const LineCase& c : kLines) {
        // With the empty end the row "" makes a wholly empty input, and text() must then return
        // nothing, not the heading of a new file.
        for (const char* end : {"\r\n", "\n", ""}) {
            SCOPED_TRACE(std::string(c.line) + (end[0] == '\0' ? " (no end)" : end[0] == '\n' ? " (LF)" : " (CR LF)"));
            ExtraSettings file;
            const std::string input = std::string(c.line) + end;
            file.parse(input);
            if (c.name[0] != '\0') {
                ASSERT_TRUE(file.get(c.name).has_value());
                EXPECT_EQ(*file.get(c.name), c.value);
            }
            EXPECT_EQ(file.text(), input);
        }
    }
}

// The input ends its lines in a bare LF, so the added line must end in LF as well, although a new
// file uses CR LF.
TEST(ExtraSettingsFile, OrderCommentsAndUnknownSettingsSurviveAChangeByteForByte) {
    ExtraSettings file;
    const std::string before = "  # mine\nfuture=1\nhotkey.reset=off Ctrl+Alt+R\ngarbage\nfuture=2\n";
    file.parse(before);
    EXPECT_EQ(*file.get("future"), "1") << "the first of two lines counts";
    // Setting the value already in force must be a true no-op: even the later "future=2" stays
    // unmarked, which the repeated-setting test shows would change on a real change.
    file.set("future", "1");
    EXPECT_EQ(file.text(), before) << "the same value leaves its line alone";
    file.set("hotkey.reset", "on Ctrl+Alt+R");
    file.set("added", "x");
    EXPECT_EQ(file.text(), "  # mine\nfuture=1\nhotkey.reset=on Ctrl+Alt+R\ngarbage\nfuture=2\nadded=x\n")
        << "the changed line rewritten, the new one ending as the file's lines do";
    // Read again, the file is the same.
    ExtraSettings again;
    again.parse(file.text());
    EXPECT_EQ(again.text(), file.text());
}

// A later line of a name is kept as it stands while nothing changes that setting; once the program
// changes or rejects it, the later line says it is not used, so the next start reads what was saved.
TEST(ExtraSettingsFile, ARepeatedSettingIsMarkedOnceItsSettingChanges) {
    ExtraSettings file;
    // Both names appear twice, with a valid quickSet binding only on the second line. Falling back
    // to that line would hide the user's error, so the defaults are expected instead.
    file.parse("future=1\nhotkey.quickSet=on Hyper+Q\nfuture=2\nhotkey.quickSet=on Ctrl+Alt+Q\n");
    const HotkeySettings keys = readHotkeys(file);
    EXPECT_EQ(keys, defaultHotkeys()) << "the first line of a name counts, and it is not understood";
    file.set("future", "3");
    // The keys are the unchanged defaults, yet writing them must still comment out the line that
    // was not understood and its repeat, since neither gave the value in use.
    writeHotkeys(file, keys);
    const std::string text = file.text();
    // The tail is taken from the text itself, so the test fixes the first four lines and that the
    // hotkey lines follow directly, but not their wording. If no startStop line exists, find gives
    // npos and substr throws, which fails the test.
    EXPECT_EQ(text, "future=3\n# not understood: hotkey.quickSet=on Hyper+Q\n# repeated, not used: future=2\n"
                    "# repeated, not used: hotkey.quickSet=on Ctrl+Alt+Q\n" +
                        text.substr(text.find("hotkey.startStop=")));
    // The marked lines are now comments, so the second reading meets "future=3" as the only line
    // of that name.
    ExtraSettings again;
    again.parse(text);
    EXPECT_EQ(*again.get("future"), "3");
    EXPECT_EQ(readHotkeys(again), keys);
}

TEST(ExtraSettingsFile, ALineAddedAfterALastLineWithoutEndGivesItOne) {
    for (const char* end : {"\r\n", "\n"}) {
        ExtraSettings file;
        file.parse(std::string("a=1") + end + "b=2");
        // The value carries a line break and what looks like another setting. Only "3" may reach
        // the file; otherwise a value could add a line "d=4" of its own.
        file.set("c", "3\r\nd=4");
        EXPECT_EQ(file.text(), std::string("a=1") + end + "b=2" + end + "c=3" + end) << "one line stays one line";
    }
}

TEST(ExtraSettingsFile, ANewFileStartsWithItsHeading) {
    ExtraSettings file;
    file.set("hotkey.reset", "on Ctrl+Alt+R");
    EXPECT_EQ(file.text(), std::string(kHeading) + "hotkey.reset=on Ctrl+Alt+R\r\n");
    ExtraSettings read;
    read.parse(file.text());
    EXPECT_EQ(read.text(), file.text()) << "once";
    // Parsing an empty text differs from never parsing: it stands for a file that exists, so no
    // heading is put in. With no line to copy an ending from, the added line gets CR LF.
    ExtraSettings emptyFile;
    emptyFile.parse("");
    emptyFile.set("a", "1");
    EXPECT_EQ(emptyFile.text(), "a=1\r\n") << "a file of the user's, even empty, gets none";
}

TEST(ExtraSettingsFile, EndsAtNulAndTakesBareLineFeedsAndNoLastNewline) {
    ExtraSettings file;
    // The length 11 is needed because a string built from the literal alone would stop at the NUL:
    // 4 bytes for "a=1" and its LF, 3 for "b=2", 1 for the NUL and 3 for "c=3".
    const std::string input("a=1\nb=2\0c=3", 11);
    file.parse(input);
    EXPECT_EQ(*file.get("a"), "1");
    EXPECT_EQ(*file.get("b"), "2");
    EXPECT_FALSE(file.get("c").has_value());
    EXPECT_EQ(file.text(), input) << "the bytes after the NUL are kept";
}

// The fields after understood are compared only when it is true; in refused rows they are fillers.
struct BindingCase {
    const char* value;
    bool understood;
    bool on;
    uint32_t modifiers;
    uint32_t key;
};

// Function keys count up from F1 at 0x70, so F9 is 0x70 + 8 = 0x78 and F24 is 0x70 + 23 = 0x87; F0
// and F25 lie just outside the range. A bare "off" is a full value without a key, while a bare
// "on" is refused.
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
        // A refused value holds no binding, so reading through b below would be undefined.
        if (!b) continue;
        EXPECT_EQ(b->on, c.on);
        EXPECT_EQ(b->key.modifiers, c.modifiers);
        EXPECT_EQ(b->key.key, c.key);
        // Written and read again, the same binding.
        EXPECT_EQ(parseBinding(bindingText(*b)), b);
    }
}

// The modifiers come out in the fixed order Ctrl, Alt, Shift, Win, whatever order the flags were
// joined in. A key without a name is written in hex, a form that parseBinding reads back.
TEST(HotkeyValues, KeyTextsAsThePageAndTheFileShowThem) {
    EXPECT_EQ(keyText({kModControl | kModAlt, 'S'}), "Ctrl+Alt+S");
    EXPECT_EQ(keyText({kModAlt | kModShift | kModWin | kModControl, 0x20}), "Ctrl+Alt+Shift+Win+Space");
    EXPECT_EQ(keyText({0, 0x70}), "F1");
    EXPECT_EQ(keyText({kModControl, 0xBA}), "Ctrl+0xBA");
    EXPECT_EQ(keyText({kModControl, 0}), "") << "no key chosen";
    // Writing "on" here would produce a value that parseBinding refuses, and the next start would
    // treat the line as not understood.
    EXPECT_EQ(bindingText({true, {kModControl, 0}}), "off") << "on without a key is off";
}

TEST(HotkeyValues, ReadFromTheFileWithDefaultsForMissingAndBadLines) {
    ExtraSettings file;
    file.parse("hotkey.startStop=on Ctrl+Shift+F5\nhotkey.reset=on Ctrl+Nothing\nhotkey.sing=on Ctrl+Alt+L\n");
    const HotkeySettings s = readHotkeys(file);
    // F5 is 0x70 + 4 = 0x74. Index 0 is startStop and index 1 is reset, so the order of the
    // bindings matters to these checks.
    EXPECT_EQ(s[0], (HotkeyBinding{true, {kModControl | kModShift, 0x74}}));
    EXPECT_EQ(s[1], defaultHotkeys()[1]) << "a bad value gives the default";
    for (uint32_t i = 2; i < kHotkeyCount; ++i) EXPECT_EQ(s[i], defaultHotkeys()[i]);
    // The bad line is reported in the file; the unknown one is kept as it is.
    writeHotkeys(file, s);
    const std::string text = file.text();
    EXPECT_NE(text.find("# not understood: hotkey.reset=on Ctrl+Nothing\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hotkey.sing=on Ctrl+Alt+L\n"), std::string::npos) << text;
    // The default that replaced the bad value is written out as a line of its own, so the file
    // then says what is in force.
    EXPECT_NE(text.find("hotkey.reset=off Ctrl+Alt+R\n"), std::string::npos) << text;
}

// Each key is compared with the ones before it, which covers every pair once. The keys must be
// non-zero although they are off, because keyText gives an empty text for key 0.
TEST(HotkeyValues, AllOffWithSuggestedKeysByDefault) {
    const HotkeySettings s = defaultHotkeys();
    for (uint32_t i = 0; i < kHotkeyCount; ++i) {
        EXPECT_FALSE(s[i].on);
        EXPECT_NE(s[i].key.key, 0u);
        for (uint32_t k = 0; k < i; ++k) EXPECT_NE(s[i].key, s[k].key) << "each suggestion its own key";
    }
    EXPECT_EQ(keyText(s[static_cast<uint32_t>(HotkeyAction::StartStop)].key), "Ctrl+Alt+S");
}

// Both paths are the data folder set in SetUp plus a file name, so the three texts must change
// together. The folder text ends in a backslash.
struct ExtraFileOnDisk : test::CoreTest {
    const std::string path = "C:\\Data\\BixExtra.txt";
    const std::string temporary = "C:\\Data\\BixExtra.tmp";
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called by hand, and before core is
        // used.
        CoreTest::SetUp();
        copyText(core->rt.dataFolder, "C:\\Data\\");
    }
};

TEST_F(ExtraFileOnDisk, LoadedFromTheDataFolderAndSavedThroughTheTemporaryFile) {
    ExtraSettings none = loadExtraSettings(*core);
    EXPECT_TRUE(none.empty()) << "no file: nothing";
    EXPECT_EQ(none.origin, ExtraOrigin::NoFile);
    host.putFile(path, "hotkey.stopAll=on Alt+X\r\nother=keep\r\n");
    ExtraSettings file = loadExtraSettings(*core);
    EXPECT_EQ(file.origin, ExtraOrigin::Read);
    EXPECT_EQ(*file.get("other"), "keep");
    file.set("hotkey.stopAll", "off Alt+X");
    ASSERT_TRUE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), "hotkey.stopAll=off Alt+X\r\nother=keep\r\n");
    EXPECT_EQ(host.files.count(temporary), 0u);
    host.files.erase(path);
    // This object was loaded when no file existed and holds no settings, so the heading alone is
    // what it saves.
    ASSERT_TRUE(saveExtraSettings(*core, none)) << "no file yet: the save makes one";
    EXPECT_EQ(host.fileText(path), std::string(kHeading));
}

// A user's long file, its lines ending in LF, with one key on: a Keys change saves it, and the next
// starts read every line of it and both keys. One just below 64 KiB, one well beyond.
TEST_F(ExtraFileOnDisk, ALongFileIsReadWholeAndKeepsEveryLine) {
    // The first file ends below 65536 bytes: the loop passes 62000 by less than one short line,
    // and the hotkey line adds 31 bytes.
    for (const size_t size : {size_t{62000}, size_t{200000}}) {
        SCOPED_TRACE(size);
        std::string original;
        for (int i = 0; original.size() < size; ++i) original += "my.setting." + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
        original += "hotkey.startStop=on Ctrl+Alt+S\n";
        host.putFile(path, original);

        startExtraSettings(*core);
        HotkeySettings keys = readHotkeys(core->extra);
        ASSERT_TRUE(keys[0].on);
        keys[1].on = true;
        writeHotkeys(core->extra, keys);
        ASSERT_TRUE(saveExtraSettings(*core, core->extra));
        const std::string saved = host.fileText(path);
        // Only the reset key was switched on, so the existing startStop line stays as it was and
        // everything new must come after the original text.
        EXPECT_EQ(saved.substr(0, original.size()), original) << "every line as it stood";

        // Two rounds, because the second one reads what the first one saved; a line added or
        // altered at each save would show up there.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            startExtraSettings(*core);
            EXPECT_EQ(readHotkeys(core->extra), keys) << "both keys on";
            EXPECT_EQ(*core->extra.get("my.setting.0"), "0");
            ASSERT_TRUE(saveExtraSettings(*core, core->extra));
            EXPECT_EQ(host.fileText(path), saved) << "saved again, the same bytes";
        }
    }
    EXPECT_TRUE(host.prompts.empty());
}

// A file that another program holds open without sharing it: the run says so once, uses the defaults,
// and never writes over the file, even after the other program let go of it.
TEST_F(ExtraFileOnDisk, AFileThatCannotBeReadIsSaidOnceAndNeverWrittenOver) {
    const std::string original = "keep.me=1\r\nhotkey.startStop=on Ctrl+Alt+S\r\n";
    host.putFile(path, original);
    // The path stays in host.files as well, which makes the fake host report Unreadable and not
    // Missing.
    host.unopenable.insert(path);
    startExtraSettings(*core);
    EXPECT_EQ(core->extra.origin, ExtraOrigin::Unreadable);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_NE(host.prompts[0].message.find("could not read BixExtra.txt"), std::string::npos) << host.prompts[0].message;
    EXPECT_FALSE(host.prompts[0].topMost);
    EXPECT_EQ(host.prompts[0].type, PromptType::Explanation) << "a longer text, in the small font";
    EXPECT_TRUE(host.opened.empty()) << "OK: no folder opened";
    HotkeySettings keys = readHotkeys(core->extra);
    EXPECT_EQ(keys, defaultHotkeys());

    // The file can be opened again from here on, but core->extra still carries the origin from the
    // failed read. Saving it would replace the user's lines with defaults, so both saves must fail
    // without another notice.
    host.unopenable.clear();
    keys[1].on = true;
    writeHotkeys(core->extra, keys);
    EXPECT_FALSE(saveExtraSettings(*core, core->extra));
    EXPECT_FALSE(saveExtraSettings(*core, core->extra));
    EXPECT_EQ(host.fileText(path), original);
    EXPECT_EQ(host.files.count(temporary), 0u);
    EXPECT_EQ(host.prompts.size(), 1u) << "said once";

    // The notice's second button opens the data folder; a file that is simply missing is no news.
    host.unopenable.insert(path);
    // Answer 2 stands for the second button; without an answer function the fake host returns 1.
    // The new start reads the file afresh, so it may show its own notice, the second prompt
    // counted below.
    host.answer = [](const PromptRequest&) { return 2; };
    startExtraSettings(*core);
    EXPECT_EQ(host.opened, std::vector<std::string>{"C:\\Data\\"});
    host.files.erase(path);
    host.unopenable.clear();
    startExtraSettings(*core);
    EXPECT_EQ(core->extra.origin, ExtraOrigin::NoFile);
    EXPECT_EQ(host.prompts.size(), 2u);
}

TEST_F(ExtraFileOnDisk, AFileLargerThanAnySettingsIsLeftAlone) {
    // This is 17 * 1048576 = 17825792 bytes. The fake host reports Unreadable for content above
    // the limit passed to it, so the test needs that limit to be lower than this size.
    host.putFile(path, std::string(size_t{17} << 20, '#'));
    ExtraSettings file = loadExtraSettings(*core);
    EXPECT_EQ(file.origin, ExtraOrigin::Unreadable);
    file.set("a", "1");
    EXPECT_FALSE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.files.at(path).size(), size_t{17} << 20);
}

TEST_F(ExtraFileOnDisk, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    host.putFile(path, "a=1\r\n");
    ExtraSettings file;
    file.set("a", "2");
    // Here the temporary file is written and only the replacement fails, so the save itself has to
    // remove it.
    host.failReplace = true;
    EXPECT_FALSE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), "a=1\r\n");
    EXPECT_EQ(host.files.count(temporary), 0u);
    // The replacement works again, so the next failure can only come from the write, which happens
    // before the old file is touched.
    host.failReplace = false;
    host.failWrites = true;
    EXPECT_FALSE(saveExtraSettings(*core, file));
    EXPECT_EQ(host.fileText(path), "a=1\r\n");
}

}  // namespace
}  // namespace bix
