// Failures forced in process under Wine: a timing thread that cannot be created (the import of
// CreateThread answered with a failure, as in a process out of memory) is told to the user in a message
// box and the main window is not made, with nothing saved; dialogs whose template cannot be had are
// written to the debug log and leave their guards down.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core.h"
#include "dialogs/about_win32.h"
#include "dialogs/option_dialog_win32.h"
#include "dialogs/options_sheet_win32.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/window_win32.h"
#include "platform/app_win32.h"
#include "platform/debug_log_win32.h"
#include "resources/ids.h"
#include "tests/core/fake_host.h"
#include "tests/core/fake_window.h"

// The program's calls of these go through their slots of its import table.
extern "C" decltype(&CreateThread) __imp_CreateThread;
extern "C" decltype(&MessageBoxA) __imp_MessageBoxA;

namespace bix::test {
namespace {

// An import of the program answered by a stand-in while the object lives.
template <typename Function>
class ImportReplaced {
public:
    ImportReplaced(Function& slot, Function standIn) : slot_(slot), saved_(slot) { put(standIn); }
    ~ImportReplaced() { put(saved_); }
    ImportReplaced(const ImportReplaced&) = delete;
    ImportReplaced& operator=(const ImportReplaced&) = delete;

private:
    void put(Function f) {
        DWORD old = 0;
        VirtualProtect(&slot_, sizeof f, PAGE_READWRITE, &old);
        slot_ = f;
        VirtualProtect(&slot_, sizeof f, old, &old);
    }
    Function& slot_;
    Function saved_;
};

HANDLE WINAPI refuseThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

struct Box {
    std::string text, title;
    UINT type;
};
std::vector<Box> boxes;
int WINAPI recordBox(HWND, LPCSTR text, LPCSTR title, UINT type) {
    boxes.push_back({text, title, type});
    return IDOK;
}

std::vector<std::string> logged;
void recordLine(const char* line) { logged.emplace_back(line); }

// The debug log's lines kept while the object lives.
class LogRecorder {
public:
    LogRecorder() {
        logged.clear();
        replaceDebugOutputForTests(recordLine);
    }
    ~LogRecorder() { replaceDebugOutputForTests(nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
};

// The program record of these tests; never freed, as a window object made over it outlives the test.
App& testApp() {
    static App& app = *new App;
    return app;
}

// A core over the fake host in the program record; never freed for the same reason.
Core& freshCore(FakeHost*& host) {
    host = new FakeHost;
    auto* core = new Core(*host, *new FakeWindow);
    applyDefaults(core->settings);
    std::strcpy(core->rt.dataFolder, "C:\\Data\\");
    std::strcpy(core->rt.programFolder, "C:\\Bix\\");
    App& app = testApp();
    app.core = core;
    app.instance = GetModuleHandleA(nullptr);
    return *core;
}

TEST(StartFailure, ATimingThreadThatCannotStartIsToldAndNoWindowIsMade) {
    FakeHost* host = nullptr;
    Core& core = freshCore(host);
    core.settings.trayIconMode = 0;
    App& app = testApp();
    InitCommonControls();
    static Win32Window& windowObject = *new Win32Window(app);
    if (!windowObject.registerClass()) {
        ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }

    const LogRecorder log;
    boxes.clear();
    HWND window = nullptr;
    {
        const ImportReplaced refused(__imp_CreateThread, &refuseThread);
        const ImportReplaced shown(__imp_MessageBoxA, &recordBox);
        window = CreateWindowExA(0, kWindowClass, "Bix", WS_OVERLAPPEDWINDOW, 0, 0, 155, 120, nullptr, nullptr,
                                 app.instance, static_cast<BaseWindow*>(&windowObject));
    }
    EXPECT_EQ(window, nullptr) << "start-up ends when the window is not made";
    if (window != nullptr) DestroyWindow(window);

    ASSERT_EQ(boxes.size(), 1u) << "the user is told";
    EXPECT_EQ(boxes[0].text, "Bix could not start its timer and closes. Close some programs and start it again.");
    EXPECT_EQ(boxes[0].title, "Bix 1.55");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(host->prompts.empty());

    EXPECT_TRUE(host->files.empty()) << "nothing ran, so nothing is saved";
    MSG quit{};
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no message loop was asked to end";
    EXPECT_EQ(logged, std::vector<std::string>{"Bix: timing thread failed, error 8\n"});
}

// Each dialog opened from a module that has no templates: it cannot be made, the debug log says so, and
// the program can open it again.
TEST(StartFailure, ADialogThatCannotBeShownIsLoggedAndLeavesItsGuardDown) {
    struct Case {
        const char* name;
        void (*open)(App& app);
        const char* line;
    };
    const Case cases[] = {
        {"About",
         [](App& app) {
             app.core->rt.aboutOpen = 1;  // as the box's start marks it
             runAboutBox(app, nullptr);
             EXPECT_EQ(app.core->rt.aboutOpen, 0u) << "the About command is not blocked";
         },
         "Bix: About box failed, error "},
        {"Quick Set popup", [](App& app) { EXPECT_EQ(openQuickSetPopup(app, nullptr), 2u) << "taken as a cancel"; },
         "Bix: Quick Set popup failed, error "},
        {"Chess Clock Options",
         [](App& app) {
             runOptionDialog(app, nullptr, IDD_CHESS, {}, [](HWND, OptionDialog&) {}, [](HWND, OptionDialog&, int, int) {});
         },
         "Bix: option dialog failed, error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost* host = nullptr;
        Core& core = freshCore(host);
        App& app = testApp();
        app.instance = GetModuleHandleA("kernel32.dll");  // no dialog templates of the program
        const LogRecorder log;
        c.open(app);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].rfind(c.line, 0), 0u) << logged[0];
        EXPECT_EQ(core.rt.promptOpen, 0u) << "no modal window is counted open";
        app.instance = GetModuleHandleA(nullptr);
    }
}

}  // namespace
}  // namespace bix::test
