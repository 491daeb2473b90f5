// The rules of the chess and Work-Rest option dialogs and the About box's texts, without windows.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/about.h"
#include "modes/option_rules.h"

namespace bix {
namespace {

TEST(OptionRules, TheActionListShowsTheStoredKindAndAStrayOneAsSystemSound) {
    EXPECT_STREQ(kAlarmActionNames[0], "System Sound");
    EXPECT_STREQ(kAlarmActionNames[2], "Random Audio File From Folder");
    EXPECT_STREQ(kAlarmActionNames[4], "Random File From Folder");
    // A known kind is its own list index, so the names have to stay in the order of the stored
    // numbers.
    for (uint32_t kind = 0; kind < kAlarmActionCount; ++kind) EXPECT_EQ(actionListSelection(kind), kind);
    // 5 is the first value past the list. A stray kind falls back to entry 0 here, unlike the
    // timer page's restart list, which is left without a selection.
    for (uint32_t stray : {5u, 99u, 0xFFFFFFFFu}) EXPECT_EQ(actionListSelection(stray), 0u) << stray;
}

TEST(OptionRules, FileBoxAndChangeOnlyForKindsAboveSystemSound) {
    EXPECT_FALSE(alarmPathEnabled(0));
    for (uint32_t kind = 1; kind < kAlarmActionCount; ++kind) EXPECT_TRUE(alarmPathEnabled(kind)) << kind;
}

TEST(OptionRules, TheColourBoxesAlwaysHoldOppositeColours) {
    EXPECT_STREQ(kColourNames[0], "White");
    EXPECT_STREQ(kColourNames[1], "Black");
    // With two colours, each the other's opposite, setting one box to the opposite of the other
    // keeps the two sides distinct whichever was changed.
    EXPECT_EQ(oppositeColour(0), 1u);
    EXPECT_EQ(oppositeColour(1), 0u);
}

TEST(AboutText, ProgDirsNamesBothFoldersWithTheirBackslashes) {
    // The folders come with their closing backslash and are inserted as given, with nothing added.
    // The system description "x" doesn't appear in this view.
    EXPECT_EQ(aboutText(AboutView::ProgDirs, "C:\\Tools\\Bix\\", "C:\\Users\\a\\AppData\\Roaming\\Quillmot\\Bix\\", "x"),
              "Location of program:\r\nC:\\Tools\\Bix\\\r\n\r\nWhere program stores user data:\r\n"
              "C:\\Users\\a\\AppData\\Roaming\\Quillmot\\Bix\\");
    // Empty folders leave the labels and all line ends in place, so the text keeps its shape.
    EXPECT_EQ(aboutText(AboutView::ProgDirs, "", "", "x"),
              "Location of program:\r\n\r\n\r\nWhere program stores user data:\r\n");
}

TEST(AboutText, DiagnosticsIsTheSystemDescriptionAndTwoLineEnds) {
    EXPECT_EQ(aboutText(AboutView::Diagnostics, "C:\\", "C:\\", "Windows 7 Service Pack 1"),
              "Windows 7 Service Pack 1\r\n\r\n");
}

TEST(AboutText, TheSelectorsEntries) {
    EXPECT_STREQ(kAboutViewNames[0], "Prog Dirs");
    EXPECT_STREQ(kAboutViewNames[1], "Diagnostics");
    EXPECT_EQ(aboutViewOf(0), AboutView::ProgDirs);
    EXPECT_EQ(aboutViewOf(1), AboutView::Diagnostics);
    // An index outside the two entries shows the folders instead of failing, so a selector without
    // a selection still gives a text.
    EXPECT_EQ(aboutViewOf(7), AboutView::ProgDirs);
}

// The minutes boxes take 999 (a classical game's 120 minutes, a rest of hours); the seconds and delay
// boxes their up-down's range; a game of 120 minutes counts two hours.
TEST(OptionRules, DigitBoxesTakeTheirLongestValues) {
    // The limits are counts of characters: 999 needs three and kDigitBoxMax, 99, needs two.
    // Raising a maximum past its digit count means changing both constants.
    EXPECT_EQ(std::to_string(999).size(), kMinutesBoxDigits);
    EXPECT_EQ(std::to_string(kDigitBoxMax).size(), kDigitBoxDigits);
    EXPECT_EQ(kDigitBoxMax, 99u) << "the up-downs keep their range";
}

}  // namespace
}  // namespace bix
