// The prompt dialog in this process: its texts, its two fonts, its results, the auto-close, and two
// prompts open at once on two threads without disturbing each other.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/prompt_count_win32.h"
#include "platform/prompt_win32.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"
#include "tests/platform/dialogs_win32.h"

namespace bix::test {
namespace {

PromptRequest request(const char* message, const char* upper, const char* lower, PromptType type) {
    PromptRequest r;
    r.message = message;
    r.button1 = upper;
    r.button2 = lower;
    r.type = type;
    r.owner = PromptOwner::None;
    return r;
}

LONG fontHeight(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA info{};
    if (font == nullptr || GetObjectA(font, sizeof info, &info) == 0) return 0;
    return info.lfHeight;
}

// Runs one prompt on a thread of its own, as the alarm thread and the main thread do.
std::future<int> openOnThread(const PromptRequest& r, PromptWatch* watch) {
    return std::async(std::launch::async, [r, watch] { return runPrompt(GetModuleHandleA(nullptr), nullptr, r, watch); });
}

// Counts the open prompts as the program does.
class PromptTest : public ::testing::Test {
protected:
    std::future<int> open(const PromptRequest& r) { return openOnThread(r, &count); }
    FakeHost host;
    FakeWindow window;
    Core core{host, window};
    PromptOpenCount count{core.rt};
};

TEST_F(PromptTest, TwoPromptsOnTwoThreadsKeepTheirOwnTextsFontsAndResults) {
    auto notice = open(request("The Bix is Done", "OK", "Repeat Time", PromptType::Plain));
    auto question =
        open(request("Change to Simple Mode?", "Yes, this would be easier", "No, do not do this", PromptType::SimpleMode));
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

// Hears a prompt's reports and what the screen showed of it at each, on which thread.
class RecordingWatch final : public PromptWatch {
public:
    explicit RecordingWatch(std::string message) : message_(std::move(message)) {}
    void opening() override { heard("opening"); }
    void closed() override { heard("closed"); }
    // Read once the prompt has returned.
    std::vector<std::string> reports;
    std::vector<DWORD> threads;
    // Read while it is up.
    std::atomic<int> count{0};

private:
    void heard(const char* what) {
        ++count;
        bool shown = false;
        for (HWND w : promptDialogs()) shown = shown || dialogItemText(w, IDC_PROMPT_MESSAGE) == message_;
        reports.push_back(std::string(what) + (shown ? ", shown" : ", not shown"));
        threads.push_back(GetCurrentThreadId());
    }
    std::string message_;
};

TEST(PromptWatch, HearsOfThePromptBeforeItsDialogAndAfterItHasGoneOnItsOwnThread) {
    struct Case {
        const char* message;
        HINSTANCE instance;
        bool shows;
    };
    // A module without the template: the dialog cannot be made, and the watch still hears both ends.
    for (const Case& k : {Case{"Watched prompt", GetModuleHandleA(nullptr), true},
                          Case{"Prompt without its template", GetModuleHandleA("kernel32.dll"), false}}) {
        RecordingWatch watch(k.message);
        const PromptRequest r = request(k.message, "OK", "Cancel", PromptType::Plain);
        auto answer = std::async(std::launch::async, [&] {
            int result = 0;
            return tryPrompt(k.instance, nullptr, r, &watch, result) ? result : 0;
        });
        DWORD dialogThread = 0;
        if (k.shows) {
            HWND w = waitForPrompt(k.message);
            ASSERT_NE(w, nullptr) << k.message;
            dialogThread = GetWindowThreadProcessId(w, nullptr);
            EXPECT_EQ(watch.count.load(), 1) << "while it is up, only its opening was heard";
            click(w, IDCANCEL);
        }
        EXPECT_EQ(answer.get(), k.shows ? 2 : 0) << k.message;
        EXPECT_EQ(watch.reports, (std::vector<std::string>{"opening, not shown", "closed, not shown"})) << k.message;
        ASSERT_EQ(watch.threads.size(), 2u) << k.message;
        EXPECT_EQ(watch.threads[0], watch.threads[1]) << k.message;
        if (k.shows) {
            EXPECT_EQ(watch.threads[0], dialogThread) << k.message;
        }
    }
}

TEST_F(PromptTest, AutoCloseAnswersWithTheUpperButton) {
    PromptRequest r = request("Closes by itself", "OK", "Stop Repeat", PromptType::Plain);
    r.autoCloseSeconds = 1;
    const DWORD start = GetTickCount();
    auto result = open(r);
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
        auto result = open(r);
        HWND w = waitForPrompt(r.message);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, topMost) << r.message;
        click(w, IDOK);
        EXPECT_EQ(result.get(), 1);
    }
}

TEST_F(PromptTest, AMissingTextShowsEmpty) {
    auto result = open(request("", "", "", PromptType::Plain));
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
