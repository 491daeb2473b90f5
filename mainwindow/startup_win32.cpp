// The program's entry: start-up in its fixed order, then the message loop until the end.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "core/alarm_watch.h"
#include "core/count_engine.h"
#include "core/extra_settings.h"
#include "core/running_counts.h"
#include "core/settings_file.h"
#include "dialogs/prompt_count_win32.h"
#include "hotkeys/hotkeys_win32.h"
#include "mainwindow/command_line.h"
#include "mainwindow/layout.h"
#include "mainwindow/main_window_win32.h"
#include "mainwindow/message_loop_win32.h"
#include "mainwindow/os_table.h"
#include "mainwindow/single_instance_win32.h"
#include "mainwindow/window_win32.h"
#include "platform/com_win32.h"
#include "platform/dll_search_win32.h"
#include "platform/dpi_win32.h"
#include "platform/host_win32.h"
#include "platform/screen_fit_win32.h"
#include "platform/window_effects_win32.h"
#include "resources/ids.h"

namespace bix {
namespace {

constexpr int kStartWidth = 155;
constexpr int kStartHeight = 120;

// The version record as GetVersionExA gives it, the extended one when the system has it.
uint32_t identifySystem(App& app) {
    VersionRecord record;
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
        record.extended = true;
        record.suiteMask = extended.wSuiteMask;
        record.productType = extended.wProductType;
    } else {
        extended = {};
        extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended));
    }
    record.platformId = extended.dwPlatformId;
    record.major = extended.dwMajorVersion;
    record.minor = extended.dwMinorVersion;
    record.servicePack.assign(extended.szCSDVersion, strnlen(extended.szCSDVersion, sizeof extended.szCSDVersion));
    const SystemMetrics metrics{GetSystemMetrics(SM_TABLETPC) != 0, GetSystemMetrics(SM_MEDIACENTER) != 0};
    return describeSystem(record, metrics, app.systemDescription);
}

// At the system's dpi, which the task bar and the notification area use.
void loadIcons(App& app, uint32_t dpi) {
    app.largeIcon = loadIconAtDpi(app.instance, IDI_BIX, kLargeIconSide, dpi);
    app.smallIcon = loadIconAtDpi(app.instance, IDI_BIX, kSmallIconSide, dpi);
}

// A saved placement is used only when it describes a window that lies on some screen; one that lies
// partly off (saved on a larger or another monitor) is brought wholly onto the nearest work area.
bool restorePlacement(App& app, HWND window) {
    const WindowPlacementRecord& saved = app.core->settings.windowPlacement;
    if (!placementUsable(saved)) return false;
    RECT normal{saved.normalLeft, saved.normalTop, saved.normalRight, saved.normalBottom};
    if (!fitSavedPlacement(normal)) return false;
    WINDOWPLACEMENT wp{};
    std::memcpy(&wp, &saved, sizeof wp);
    wp.length = sizeof wp;
    wp.rcNormalPosition = normal;
    return SetWindowPlacement(window, &wp) != FALSE;
}

int startUp(App& app, Win32Host& host, Win32Window& windowObject) {
    Core& core = *app.core;
    app.instance = GetModuleHandleA(nullptr);
    dropPostedDpiChanges();
    const uint32_t dpi = usableDpi(systemDpi());
    loadIcons(app, dpi);

    findFolders(core);
    // A second start on these settings hands its command line to the running copy and ends here.
    if (!claimDataFolder(core)) return 0;
    loadSettings(core);
    InitCommonControls();
    writeShared(core.rt.transparencyCapable, transparencyCapable(identifySystem(app)) ? 1 : 0);

    windowObject.useTaskbarCreatedMessage(RegisterWindowMessageA("TaskbarCreated"));
    if (!windowObject.registerClass()) return 1;
    const int width = scalePixels(kStartWidth, dpi);
    const int height = scalePixels(kStartHeight, dpi);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // The window procedure finds its object through the creation parameter (a BaseWindow).
    HWND window = CreateWindowExA(0, kWindowClass, "Bix", WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr, nullptr,
                                  app.instance, static_cast<BaseWindow*>(&windowObject));
    if (window == nullptr) return 1;
    // The primary screen's dpi may differ from the system's (changed since log-on).
    if (windowObject.dpi() != dpi) {
        SetWindowPos(window, nullptr, 0, 0, scalePixels(kStartWidth, windowObject.dpi()),
                     scalePixels(kStartHeight, windowObject.dpi()),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    SettingsBlock& st = core.settings;
    if (readShared(st.transparent) != 0 && readShared(core.rt.transparencyCapable) != 0) {
        applyTransparency(window, readShared(st.transparencyAlpha));
    }
    if (readShared(st.rememberPosition) == 0 || !restorePlacement(app, window)) ShowWindow(window, SW_SHOW);
    applyOnTop(window, readShared(st.onTop));

    writeShared(st.entryDays, 0);
    writeShared(st.entryHours, 0);
    writeShared(st.entryMinutes, 0);
    writeShared(st.entrySeconds, 0);
    applyCommandLine(core, GetCommandLineA());
    showSwitchTimes(core);
    // The counts that ran at the last close, ready for the timing thread's first step.
    startExtraSettings(core);
    prepareResume(core, core.extra);
    // The timing thread's first step needs the command line applied.
    host.releaseStart();

    windowObject.rebuildSystemMenu();
    windowObject.hotkeys().start(core, window);
    // The alarm watch's switches live in the same file as the hotkeys, read once at start-up.
    setAlarmWatchSwitches(core, readAlarmWatchSwitches(core.extra));
    acceptHandOvers();
    return runMessageLoop(windowObject);
}

}  // namespace
}  // namespace bix

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything can load a library: none is then looked for beside the program.
    bix::restrictDllSearch();
    // The program's one record of each; the window object comes first, as the host owns prompts to it.
    // The window object is never destroyed: the other threads reach it until the process ends.
    static bix::App app;
    static bix::Win32Window& window = *new bix::Win32Window(app);
    static bix::Win32Host host(app, &window, &window.mediaWindow());
    static bix::Core core(host, window);
    // Not static, and still alive for every prompt: the process ends inside this function.
    bix::PromptOpenCount promptCount(core.rt);
    host.watchPrompts(promptCount);
    app.core = &core;
    int result;
    {
        // The Help command and the Test buttons open files through the shell on this thread.
        const bix::ComApartment com;
        result = bix::startUp(app, host, window);
    }
    ExitProcess(static_cast<UINT>(result));
}
