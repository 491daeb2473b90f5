// A failed save: what saveSettings reports, the old file kept whole, and the notice told once per
// session and file while every save tries again.
#include <gtest/gtest.h>

#include "core/save_report.h"
#include "core/settings_file.h"
#include "core/text.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Drives saveSettings, takeSaveNotice and reportSave against a fake host whose write and replace
// steps can be made to fail. The fixture points the data folder at C:\Data\, so the two paths held
// here are those the save uses for its file and its temporary file. The first test looks at the
// result of a single save, the second at the once-only rule with hand-made results, and the third
// joins both and reads the prompts the host has recorded.
struct SaveReportTest : test::CoreTest {
    const std::string path = "C:\\Data\\dBixSet.dat";
    const std::string temporary = "C:\\Data\\dBixSet.tmp";
    void SetUp() override {
        CoreTest::SetUp();
        copyText(core->rt.dataFolder, "C:\\Data\\");
    }
};

TEST_F(SaveReportTest, ASaveSaysWhetherItWroteTheFileAndWhyNot) {
    struct Case {
        const char* what;
        bool failWrites;
        bool failReplace;
        bool ok;
    };
    const Case cases[] = {
        {"written and put in place", false, false, true},
        {"the temporary file cannot be written (a read-only folder, a full disk)", true, false, false},
        {"the old file cannot be replaced (held open by another program)", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old file is put back for each case, because the first case replaces it and the
        // failing ones compare against its text.
        host.putFile(path, "old file");
        host.failWrites = c.failWrites;
        host.failReplace = c.failReplace;
        // Set in the good case too, which shows that a reason is passed on only when the save
        // failed.
        host.fileError = "The process cannot access the file because it is being used by another process.";
        const SaveResult result = saveSettings(*core);
        EXPECT_EQ(static_cast<bool>(result), c.ok);
        EXPECT_EQ(result.path, path);
        EXPECT_EQ(host.files.count(temporary), 0u) << "no temporary file is left behind";
        if (c.ok) {
            EXPECT_EQ(host.files[path].size(), 8u + sizeof(SettingsBlock));
            EXPECT_EQ(result.reason, "");
        } else {
            EXPECT_EQ(host.fileText(path), "old file") << "the old file stays whole";
            EXPECT_EQ(result.reason, host.fileError);
        }
    }
}

TEST_F(SaveReportTest, AFailureIsToldOncePerSessionAndFile) {
    const SaveResult ok{true, path, {}};
    // The Extra steps use this result as well, with the settings path in it, so the once-only mark
    // has to go by the SavedFile value and not by the path.
    const SaveResult failed{false, path, "Access denied."};
    struct Step {
        SavedFile file;
        const SaveResult* result;
        bool told;
    };
    // The steps share one core, so their order matters. The first Settings failure is told and the
    // second is not; the success after it does not arm the notice again, so the third failure is
    // silent too. Extra has its own mark and is still told once.
    const Step steps[] = {
        {SavedFile::Settings, &ok, false},      {SavedFile::Settings, &failed, true},
        {SavedFile::Settings, &failed, false},  {SavedFile::Settings, &ok, false},
        {SavedFile::Settings, &failed, false},  {SavedFile::Extra, &failed, true},
        {SavedFile::Extra, &failed, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(takeSaveNotice(*core, s.file, *s.result), s.told) << "step " << i;
        ++i;
    }
}

TEST_F(SaveReportTest, TheNoticeNamesTheFileAndTheReasonAndClosesByItselfAtExit) {
    host.putFile(path, "old file");
    host.failReplace = true;
    host.fileError = "Access denied.";
    reportSave(*core, SavedFile::Settings, saveSettings(*core), false);
    reportSave(*core, SavedFile::Settings, saveSettings(*core), false);
    ASSERT_EQ(host.prompts.size(), 1u) << "the second failure is not told again";
    EXPECT_EQ(host.prompts[0].message, "Bix could not save its settings to C:\\Data\\dBixSet.dat: Access denied.");
    // Zero seconds means the notice waits for the user; the last argument of reportSave, true at
    // the exit, is what gives it a time limit.
    EXPECT_EQ(host.prompts[0].autoCloseSeconds, 0u);
    EXPECT_EQ(host.prompts[0].owner, PromptOwner::MainWindow);

    // The extra file, failing first at the exit: told with a notice that does not hold the exit.
    reportSave(*core, SavedFile::Extra, SaveResult{false, "C:\\Data\\BixExtra.txt", "Access denied."}, true);
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].message, "Bix could not save its settings to C:\\Data\\BixExtra.txt: Access denied.");
    EXPECT_GT(host.prompts[1].autoCloseSeconds, 0u);

    // A later save that works is silent, and the file is whole again.
    host.failReplace = false;
    reportSave(*core, SavedFile::Settings, saveSettings(*core), false);
    EXPECT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.files[path].size(), 8u + sizeof(SettingsBlock));
}

}  // namespace
}  // namespace bix
