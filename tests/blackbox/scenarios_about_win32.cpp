// Scenarios of the About box: its two views against the real folders and system, Open Dirs, the keys
// that close it, and a second About command while it is open.
#include <algorithm>
#include <string>
#include <vector>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"
#include "tests/blackbox/special_modes_win32.h"

namespace bix::blackbox {
namespace {

constexpr const char* kBox = "About Bix";

// The system as the kernel reports it (ntdll's RtlGetVersion, not the GetVersionExA the program asks),
// named here by hand as the About box must name it: the name, the edition and the service pack. Only the
// NT names: the driver runs on NT. A program whose manifest names no later Windows is told 6.2 from
// Windows 8.1 on, without a service pack.
std::string systemAsTheKernelSees(Checks& c) {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof v;
    if (!c.expect(rtlGetVersion != nullptr && rtlGetVersion(&v) == 0, "the kernel tells the system's version")) return {};
    DWORD major = v.dwMajorVersion, minor = v.dwMinorVersion;
    std::string servicePack;
    for (const wchar_t* p = v.szCSDVersion; *p != 0; ++p) servicePack += static_cast<char>(*p);
    c.note("the kernel: NT " + std::to_string(major) + "." + std::to_string(minor) + ", product type " +
           std::to_string(v.wProductType) + ", \"" + servicePack + "\"");
    if (major > 6 || (major == 6 && minor > 2)) {
        major = 6;
        minor = 2;
        servicePack.clear();
    }
    std::string name = "Unknown NT OS";
    if (major == 6) {
        name = "Windows Vista";  // every 6.x
    } else if (major == 5) {
        name = minor == 0   ? "Windows 2000"
               : minor == 1 ? "Windows XP"  // not a tablet nor a media center here
               : minor == 2 ? "Windows Server 2003 family"
                            : "Unknown Window 2000";
    } else if (major == 4 && minor == 0) {
        name = "Windows NT 4.0";
    }
    std::string edition;
    if (v.wProductType == VER_NT_WORKSTATION) {
        edition = major == 4 ? "Workstation 4.0" : (v.wSuiteMask & VER_SUITE_PERSONAL) != 0 ? "Home Edition" : "Professional";
    } else if (v.wProductType == VER_NT_SERVER) {
        edition = "Server";
    }
    std::string text = name + " " + edition;
    if (!servicePack.empty()) text += ", " + servicePack;
    return text;
}

std::string listItem(HWND box, int id, int index) {
    wchar_t text[64] = {};
    SendDlgItemMessageW(box, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    std::string out;
    for (const wchar_t* p = text; *p != 0; ++p) out += static_cast<char>(*p);
    return out;
}

int aboutBoxes(HWND main) {
    const DWORD pid = processOf(main);
    return static_cast<int>(
        topLevelWindows([&](HWND w) { return processOf(w) == pid && windowTitle(w) == kBox && IsWindowVisible(w); })
            .size());
}

// Top-level windows of other processes whose title names the folder (the file browser's windows).
std::vector<HWND> foldersShown(HWND main, const std::string& name) {
    const DWORD pid = processOf(main);
    return topLevelWindows([&](HWND w) {
        return processOf(w) != pid && IsWindowVisible(w) && windowTitle(w).find(name) != std::string::npos;
    });
}

// Closes the browser windows and waits for their processes to end (ends them if they will not).
void closeBrowsers(Checks& c, const std::vector<HWND>& windows) {
    for (HWND w : windows) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
        PostMessageA(w, WM_CLOSE, 0, 0);
        if (process == nullptr) continue;
        if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
            c.note("a file browser did not close; ended");
            TerminateProcess(process, 0);
        }
        CloseHandle(process);
    }
}

void aboutBox(Checks& c, const ProgramFolder& f) {
    f.writeSettings(normalSettings());
    BixProcess bix(c, f, "");
    if (!bix.waitForMainWindow()) return;
    bix.command(CMD_ABOUT);
    HWND box = waitForDialog(c, bix.mainWindow(), kBox);
    if (box == nullptr) return;
    c.expect((GetWindowLongA(box, GWL_STYLE) & WS_SYSMENU) != 0, "a close box");
    c.equal(listItem(box, IDC_ABOUT_VIEW, 0), "Prog Dirs", "first view");
    c.equal(listItem(box, IDC_ABOUT_VIEW, 1), "Diagnostics", "second view");
    c.equal(listSelection(box, IDC_ABOUT_VIEW), 0, "Prog Dirs shown first");
    // Without DefSet.txt the data folder is the program folder.
    const std::string dirs = "Location of program:\r\n" + f.path() + "\r\n\r\nWhere program stores user data:\r\n" + f.path();
    c.equal(itemText(box, IDC_ABOUT_INFO), dirs, "the folders, each with its backslash");
    // The info box at (5, 190), up to 290 x 140 but ending above the row of the list and the buttons and
    // at Close's right, where Wine's dialog font makes the box smaller than those pixels.
    auto place = [&](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(box, id), &r);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT info = place(IDC_ABOUT_INFO), list = place(IDC_ABOUT_VIEW), closeButton = place(IDOK);
    c.expect(info.left == 5 && info.top == 190 && info.right - info.left <= 290 && info.bottom - info.top <= 140 &&
                 info.bottom < list.top && info.right == std::min<LONG>(295, closeButton.right),
             "info box at (5, 190), ending above the list at " + std::to_string(list.top) + " and at Close's right " +
                 std::to_string(closeButton.right) + ": (" + std::to_string(info.left) + ", " + std::to_string(info.top) +
                 "), " + std::to_string(info.right - info.left) + " x " + std::to_string(info.bottom - info.top));
    c.equal(itemText(box, IDC_ABOUT_OPEN_DIRS), "Open Dirs", "button 3");
    saveWindowPicture(c, f, box, "about_box.bmp");
    c.equal(tooltipText(box, IDC_ABOUT_OPEN_DIRS),
            "Opens the directory where the program was installed as well as the directory where the program data is stored.",
            "the tooltip of Open Dirs");
    c.expect(isEnabled(box, IDC_ABOUT_OPEN_DIRS), "Open Dirs enabled in Prog Dirs");

    chooseInList(box, IDC_ABOUT_VIEW, 1);
    const std::string system = systemAsTheKernelSees(c);
    c.equal(itemText(box, IDC_ABOUT_INFO), system + "\r\n\r\n", "Diagnostics: the system's description");
    c.expect(!system.empty(), "the system is named: " + system);
    c.expect(!isEnabled(box, IDC_ABOUT_OPEN_DIRS), "Open Dirs disabled in Diagnostics");
    saveWindowPicture(c, f, box, "about_diagnostics.bmp");
    chooseInList(box, IDC_ABOUT_VIEW, 0);
    c.equal(itemText(box, IDC_ABOUT_INFO), dirs, "back to the folders");

    // A second About command changes nothing.
    bix.command(CMD_ABOUT);
    bix.sync();
    c.equal(aboutBoxes(bix.mainWindow()), 1, "a second About opens none");

    // Open Dirs: the program folder and the data folder (the same folder here) each open in Wine's
    // file browser, whose windows are closed again so that no browser outlives the test.
    std::string name = f.path().substr(0, f.path().size() - 1);
    name = name.substr(name.find_last_of('\\') + 1);
    c.expect(foldersShown(bix.mainWindow(), name).empty(), "no window of the folder before");
    pressButton(box, IDC_ABOUT_OPEN_DIRS);
    std::vector<HWND> shown;
    waitFor(c, "Open Dirs: both folders open, two windows of \"" + name + "\"",
            [&] { return (shown = foldersShown(bix.mainWindow(), name)).size() >= 2; }, 30000);
    closeBrowsers(c, shown);
    c.equal(aboutBoxes(bix.mainWindow()), 1, "the box stays open");
    c.equal(itemText(box, IDC_ABOUT_INFO), dirs, "showing the folders");

    // Enter closes it (the default button, Close).
    HWND close = GetDlgItem(box, IDOK);
    c.equal(itemText(box, IDOK), "Close", "the default button");
    c.expect((GetWindowLongA(close, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0, "Close is the default button");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    waitForNoDialog(c, bix.mainWindow(), kBox);
    bix.command(CMD_ABOUT);
    box = waitForDialog(c, bix.mainWindow(), kBox);
    c.note("a new About opens after Close");
    // Escape closes it as well (the dialog's cancel command).
    if (box != nullptr) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    c.expect(waitForNoDialog(c, bix.mainWindow(), kBox), "Escape closes the box");
    bix.closeAndWait();
}

}  // namespace

const Scenario kAboutScenarios[] = {
    {"about_box", aboutBox},
};
const ScenarioTable registered{kAboutScenarios};

}  // namespace bix::blackbox
