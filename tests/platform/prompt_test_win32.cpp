// The prompt dialog in this process: its texts, its two fonts, its results, the auto-close, and two
// prompts open at once on two threads without disturbing each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <future>

#include "platform/app_win32.h"
#include "platform/prompt_win32.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"
#include "tests/platform/dialogs_win32.h"

namespace bix::test {
namespace {

// Leaves autoCloseSeconds and topMost at the defaults of PromptRequest; the tests that need them
// set them on the returned request.
PromptRequest request(const char* message, const char* upper, const char* lower, PromptType type) {
    PromptRequest r;
    r.message = message;
    r.button1 = upper;
    r.button2 = lower;
    r.type = type;
    r.owner = PromptOwner::None;
    return r;
}

// Gives 0 when the control reports no font or the font handle can't be read, so either case fails
// the comparisons with 16 and 20.
LONG fontHeight(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA info{};
    if (font == nullptr || GetObjectA(font, sizeof info, &info) == 0) return 0;
    return info.lfHeight;
}

// Runs one prompt on a thread of its own, as the alarm thread and the main thread do, counted in core.
std::future<int> openOnThread(const PromptRequest& r, Core& core) {
    return std::async(std::launch::async,
                      [r, &core] { return runPrompt(GetModuleHandleA(nullptr), nullptr, r, &core); });
}

class PromptTest : public ::testing::Test {
protected:
    FakeHost host;
    FakeWindow window;
    Core core{host, window};
};

TEST_F(PromptTest, TwoPromptsOnTwoThreadsKeepTheirOwnTextsFontsAndResults) {
    auto notice = openOnThread(request("The Bix is Done", "OK", "Repeat Time", PromptType::Plain), core);
    auto question = openOnThread(
        request("Change to Simple Mode?", "Yes, this would be easier", "No, do not do this", PromptType::SimpleMode),
        core);
    HWND n = waitForPrompt("The Bix is Done");
    HWND q = waitForPrompt("Change to Simple Mode?");
    ASSERT_NE(n, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(GetWindowThreadProcessId(n, nullptr), GetWindowThreadProcessId(q, nullptr));
    EXPECT_EQ(readShared(core.rt.promptOpen), 2u);

    struct Expected {
        HWND dialog;
        const char* upper;
        const char* lower;
        LONG messageFont;
    };
    for (const Expected& e : {Expected{n, "OK", "Repeat Time", 20}, Expected{q, "Yes, this would be easier", "No, do not do this", 16}}) {
        EXPECT_EQ(dialogItemText(e.dialog, IDOK), e.upper);
        EXPECT_EQ(dialogItemText(e.dialog, IDCANCEL), e.lower);
        EXPECT_EQ(fontHeight(GetDlgItem(e.dialog, IDC_PROMPT_MESSAGE)), e.messageFont);
        EXPECT_EQ(fontHeight(GetDlgItem(e.dialog, IDOK)), 20);
        EXPECT_EQ(fontHeight(GetDlgItem(e.dialog, IDCANCEL)), 20);
    }

    // The question is answered first, with its lower button; the notice keeps its fonts and its answer.
    click(q, IDCANCEL);
    EXPECT_EQ(question.get(), 2);
    EXPECT_EQ(readShared(core.rt.promptOpen), 1u);
    EXPECT_TRUE(IsWindow(n));
    EXPECT_EQ(fontHeight(GetDlgItem(n, IDC_PROMPT_MESSAGE)), 20);
    EXPECT_EQ(dialogItemText(n, IDC_PROMPT_MESSAGE), "The Bix is Done");
    click(n, IDOK);
    EXPECT_EQ(notice.get(), 1);
    EXPECT_EQ(readShared(core.rt.promptOpen), 0u);
}

TEST_F(PromptTest, AutoCloseAnswersWithTheUpperButton) {
    PromptRequest r = request("Closes by itself", "OK", "Stop Repeat", PromptType::Plain);
    r.autoCloseSeconds = 1;
    const DWORD start = GetTickCount();
    auto result = openOnThread(r, core);
    ASSERT_NE(waitForPrompt("Closes by itself"), nullptr);
    EXPECT_EQ(result.get(), 1);
    const DWORD took = GetTickCount() - start;
    std::printf("benchmark: a 1 s auto-close took %lu ms\n", static_cast<unsigned long>(took));
    EXPECT_GE(took, 900u);
}

TEST_F(PromptTest, TopMostOnlyWhenAsked) {
    for (bool topMost : {true, false}) {
        PromptRequest r = request(topMost ? "Top-most" : "Not top-most", "OK", "Repeat Time", PromptType::Plain);
        r.topMost = topMost;
        auto result = openOnThread(r, core);
        HWND w = waitForPrompt(r.message);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, topMost) << r.message;
        click(w, IDOK);
        EXPECT_EQ(result.get(), 1);
    }
}

TEST_F(PromptTest, AMissingTextShowsEmpty) {
    auto result = openOnThread(request("", "", "", PromptType::Plain), core);
    HWND w = nullptr;
    for (int i = 0; i < 2000 && w == nullptr; ++i) {
        const auto all = promptDialogs();
        if (!all.empty()) w = all.front();
        Sleep(10);
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogItemText(w, IDOK), "");
    EXPECT_EQ(dialogItemText(w, IDCANCEL), "");
    click(w, IDCANCEL);
    EXPECT_EQ(result.get(), 2);
}

}  // namespace
}  // namespace bix::test
