// The black-box test session: folders, the Bix process, its windows, waiting, files and pixels.
#include "tests/blackbox/session_win32.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "resources/ids.h"

namespace bix::blackbox {
namespace {

// Runs Bix as a separate process in a folder of its own and watches it through window calls, files
// and screen captures. ProgramFolder empties the folder and copies the program in, the settings
// are written, and BixProcess starts it there. waitForMainWindow has to come before the calls that
// post or read, because they use the handle it stores. waitFor is the polling loop under nearly
// all of this and reports to Checks. Emptying the folder starts here: the path must end in a
// backslash, as the mask and the names are appended to it directly.
void removeTree(const std::string& folder) {
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            const std::string full = folder + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(full + "\\");
                RemoveDirectoryA(full.c_str());
            } else {
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
}

// Creates the folder before each backslash, starting behind the drive root: "Z:\tmp\run\" makes
// "Z:\tmp" and then "Z:\tmp\run". A last part without a closing backslash is not created. A folder
// that already exists makes the call fail, which does no harm here.
void makeFolders(const std::string& path) {
    for (size_t i = 3; i < path.size(); ++i) {
        if (path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
}

// Keeps the closing backslash, so a file name can be appended directly. A bare file name gives an
// empty string, and names built on it are then relative to the current folder.
std::string folderOf(const std::string& file) {
    const size_t slash = file.find_last_of('\\');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

// Counts a failure and lets the scenario go on; the result is returned for callers that have to
// stop. The flush after each line keeps the report complete up to that point if the driver hangs
// or is killed.
bool Checks::expect(bool ok, const std::string& what) {
    std::printf("  %s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok) ++failures_;
    return ok;
}

bool Checks::equal(const std::string& actual, const std::string& expected, const std::string& what) {
    return expect(actual == expected, what + ": \"" + actual + "\"" + (actual == expected ? "" : ", expected \"" + expected + "\""));
}

bool Checks::equal(int64_t actual, int64_t expected, const std::string& what) {
    return expect(actual == expected, what + ": " + std::to_string(actual) +
                                          (actual == expected ? "" : ", expected " + std::to_string(expected)));
}

void Checks::note(const std::string& text) {
    std::printf("  .... %s\n", text.c_str());
    std::fflush(stdout);
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. A
// slow condition, such as a screen capture, can overrun the timeout by one evaluation. The
// unsigned difference stays right when GetTickCount wraps. The whole wait counts as one check.
bool waitFor(Checks& checks, const std::string& what, const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) {
            checks.expect(true, what + " (" + std::to_string(GetTickCount() - start) + " ms)");
            return true;
        }
        if (GetTickCount() - start > timeoutMs) {
            checks.expect(false, what + " (not within " + std::to_string(timeoutMs) + " ms)");
            return false;
        }
        Sleep(20);
    }
}

std::string windowsPath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    // Tests the path as given, since the slashes in the copy have already been turned. Z: is where
    // Wine maps the Unix root by default, so "/tmp/bix" becomes "Z:\tmp\bix", while "out/Bix.exe"
    // stays relative.
    if (!path.empty() && path[0] == '/') out = "Z:" + out;
    return out;
}

ProgramFolder::ProgramFolder(const std::string& root, const std::string& scenario, const std::string& bixExe) {
    path_ = windowsPath(root);
    if (path_.empty() || path_.back() != '\\') path_ += '\\';
    path_ += scenario + "\\";
    makeFolders(path_);
    // Files from an earlier run, above all a saved dBixSet.dat, would change how the program
    // starts, so the folder is emptied before the copies go in.
    removeTree(path_);
    const std::string exe = windowsPath(bixExe);
    const std::string from = folderOf(exe);
    CopyFileA(exe.c_str(), file("Bix.exe").c_str(), FALSE);
    CopyFileA((from + "ReadMe.htm").c_str(), file("ReadMe.htm").c_str(), FALSE);
    CopyFileA((from + "dWords.txt").c_str(), file("dWords.txt").c_str(), FALSE);
}

void ProgramFolder::writeSettings(const SettingsBlock& block) const {
    // The explicit length keeps the zero byte, which makes a header of 8 bytes. The block follows
    // as it lies in memory, so a field's place in the file is its offset in SettingsBlock plus 8.
    std::string bytes("BIXY155\0", 8);
    bytes.append(reinterpret_cast<const char*>(&block), sizeof block);
    writeFile("dBixSet.dat", bytes);
}

void ProgramFolder::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file gives an empty vector; fileWord then returns its marker value and fileText an
// empty string, so the checks that use them report it.
std::vector<uint8_t> ProgramFolder::readFile(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SettingsBlock normalSettings() {
    // Zeroed first, so that a field which applyDefaults does not set has a fixed value in the
    // file.
    SettingsBlock block{};
    applyDefaults(block);
    block.featureLevel = 6;
    return block;
}

SettingsBlock noticeSettings(const std::string& text) {
    SettingsBlock b = normalSettings();
    b.entryMinutes = 0;
    // The length of two seconds is written twice, as the entry boxes' 0 minutes 2 seconds and as
    // the view's 2000 ms. The two have to agree.
    b.entrySeconds = 2;
    b.views[0].setTimeMs = 2000;
    b.views[0].flashDisplay = 0;
    b.views[0].alarmTextShow = kTextWindow;
    // At most all but the last byte is written, so a longer text is cut; after a shorter one
    // strncpy fills up with zeros.
    std::strncpy(b.views[0].alarmText, text.c_str(), sizeof b.views[0].alarmText - 1);
    return b;
}

uint32_t fileWord(const std::vector<uint8_t>& file, size_t offset) {
    // A short or missing file gives a value that the scenarios do not expect, so the check fails
    // and nothing is read past the end.
    if (offset + 4 > file.size()) return 0xDEADBEEF;
    // The lowest byte comes first: 60 3D 08 00 is 0x00083D60, or 540000. The top byte is made
    // unsigned before the shift, so a value of 0x80 or more does not end up in the sign bit of an
    // int.
    return file[offset] | (file[offset + 1] << 8) | (file[offset + 2] << 16) | (uint32_t{file[offset + 3]} << 24);
}

std::string fileText(const std::vector<uint8_t>& file, size_t offset) {
    std::string out;
    for (size_t i = offset; i < file.size() && file[i] != 0; ++i) out += static_cast<char>(file[i]);
    return out;
}

BixProcess::BixProcess(Checks& checks, const ProgramFolder& folder, const std::string& arguments) : checks_(checks) {
    // The quotes keep a path with blanks together as the program's name on the command line.
    std::string line = "\"";
    line += folder.file("Bix.exe");
    line += '"';
    if (!arguments.empty()) line += " " + arguments;
    // CreateProcess takes the command line as a buffer it may write to, so it gets a copy with its
    // own terminator.
    std::vector<char> writable(line.begin(), line.end());
    writable.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // On a loaded machine Wine has been seen to refuse a process right after another was killed; the
    // program has not run yet then, so a refusal is retried a few times before it counts.
    for (int attempt = 0; attempt < 4 && process_ == nullptr; ++attempt) {
        if (attempt > 0) Sleep(500);
        // The program folder is also the current directory, so relative file names in the program
        // lead to this scenario's files.
        if (CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.path().c_str(),
                           &startup, &info)) {
            CloseHandle(info.hThread);
            process_ = info.hProcess;
            pid_ = info.dwProcessId;
        } else {
            checks_.note("CreateProcess refused (error " + std::to_string(GetLastError()) + ")");
        }
    }
    checks_.expect(process_ != nullptr, "Bix.exe started" + std::string(arguments.size() < 80 ? " with: " + arguments : " with a long command line"));
}

BixProcess::~BixProcess() {
    if (process_ == nullptr) return;
    // A program that went by itself is a finding of its own: its exit code tells a crash (an exception
    // code), an abort (3) or a close the program chose apart.
    DWORD code = 0;
    // waitForExit and kill set endAsked_, so an end that the scenario asked for is not noted here.
    if (!endAsked_ && !running() && GetExitCodeProcess(process_, &code)) {
        char text[96];
        snprintf(text, sizeof text, "Bix.exe ended before the scenario closed it, exit code %lu (0x%08lX)", code, code);
        checks_.note(text);
    }
    // A scenario that returns early leaves the program running. It is ended here, so that it does
    // not hold its files or show its window during the next scenario.
    if (running()) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

// Class and process both have to match, so a window of another running copy is not taken for this
// one. Gives null if there is none.
HWND BixProcess::findWindow(const char* cls) const {
    const auto found = topLevelWindows([&](HWND w) { return processOf(w) == pid_ && className(w) == cls; });
    return found.empty() ? nullptr : found.front();
}

HWND BixProcess::waitForMainWindow() {
    // The window class is how other programs find the timer; only this test's process counts.
    waitFor(checks_, "main window of class ZuvUvav", [&] {
        main_ = findWindow("ZuvUvav");
        return main_ != nullptr && IsWindowVisible(main_);
    });
    return main_;
}

// The caption depends on view 0's settings: a scenario whose view 0 shows "Down" would run into
// the timeout here.
bool BixProcess::waitForStartUp() {
    if (waitForMainWindow() == nullptr) return false;
    return waitFor(checks_, "start-up done (direction caption Up)", [&] { return text(IDC_DIRECTION) == "Up"; });
}

HWND BixProcess::waitForPrompt() {
    HWND prompt = nullptr;
    waitFor(checks_, "prompt dialog shown", [&] {
        prompt = findWindow("#32770");
        // #32770 is the system's class for dialogs. Asking for the OK button as well makes sure
        // that the controls have been created.
        return prompt != nullptr && IsWindowVisible(prompt) && GetDlgItem(prompt, IDOK) != nullptr;
    });
    return prompt;
}

// A wait of zero returns at once; a timeout means that the process handle is not signalled yet, so
// the program is still there.
bool BixProcess::running() const { return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool BixProcess::waitForExit(DWORD timeoutMs) {
    if (process_ == nullptr) return false;
    // Set before the wait, so that the destructor does not report this end as one the program
    // chose by itself.
    endAsked_ = true;
    const DWORD start = GetTickCount();
    const bool ended = WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
    checks_.expect(ended, "process ended (" + std::to_string(GetTickCount() - start) + " ms)");
    return ended;
}

void BixProcess::kill() {
    if (process_ == nullptr) return;
    endAsked_ = true;
    TerminateProcess(process_, 99);
    // TerminateProcess returns before the process is gone. The wait lets the caller go on with the
    // program's files afterwards.
    WaitForSingleObject(process_, 10000);
}

bool BixProcess::closeAndWait(UINT message) {
    // CMD_EXIT goes along with WM_COMMAND; any other message gets a wParam of 0. With no main
    // window nothing is posted, and the wait of up to 20 seconds still runs.
    if (main_ != nullptr) PostMessageA(main_, message, message == WM_COMMAND ? CMD_EXIT : 0, 0);
    return waitForExit(20000);
}

void BixProcess::post(UINT message, WPARAM wParam, LPARAM lParam) { PostMessageA(main_, message, wParam, lParam); }

void BixProcess::key(UINT virtualKey) {
    // The parts of a key message's lParam: a repeat count of 1 in the low word and the scan code
    // from bit 16. The release below also sets bits 30 and 31, for a key that was down and is now
    // going up. With scan code 0x4B that is 0x004B0001 and then 0xC04B0001.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, 0)) << 16;
    PostMessageA(main_, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageA(main_, WM_KEYUP, virtualKey, scan | 1 | (LPARAM{3} << 30));
}

std::string BixProcess::text(int controlId) {
    char buffer[256] = {};
    // For another process's window this reads the text the system keeps and sends no message, so a
    // program that hangs does not block the driver. A control that is not there gives an empty
    // string.
    GetWindowTextA(GetDlgItem(main_, controlId), buffer, sizeof buffer);
    return buffer;
}

std::string BixProcess::title() {
    char buffer[256] = {};
    GetWindowTextA(main_, buffer, sizeof buffer);
    return buffer;
}

UINT BixProcess::boxValue(int controlId) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(main_, controlId, &ok, FALSE);
    // An empty or unreadable box gives 0xFFFFFFFF, which sets it apart from a box that holds 0.
    return ok ? value : 0xFFFFFFFF;
}

void BixProcess::setBox(int controlId, UINT value) { SetDlgItemInt(main_, controlId, value, FALSE); }

RECT BixProcess::windowRect() {
    RECT r{};
    GetWindowRect(main_, &r);
    return r;
}

SIZE BixProcess::windowSize() {
    const RECT r = windowRect();
    return {r.right - r.left, r.bottom - r.top};
}

LONG BixProcess::extendedStyle() { return GetWindowLongA(main_, GWL_EXSTYLE); }

// Posted messages are handled in order, so once the new width shows, the commands posted before it
// have been taken up too. The width alternates between 800 and 480 to make each call a visible
// change. This needs a window that does not already have the next width, and it leaves the window
// resized.
bool BixProcess::sync() {
    syncLarge_ = !syncLarge_;
    const LONG width = syncLarge_ ? 800 : 480;
    command(syncLarge_ ? CMD_SIZE_LARGE : CMD_SIZE_MEDIUM);
    return waitFor(checks_, "commands posted so far handled", [&] { return windowSize().cx == width; });
}

bool BixProcess::responsive() {
    DWORD_PTR result = 0;
    // WM_NULL does nothing, but it is answered only when the window's thread gets round to its
    // messages. A thread that is stuck gives 0, after 5 seconds at the latest.
    return SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

// Gives the part of the area's pixels whose red, green and blue are each within the tolerance.
// With 40 around 0xFFFF00, 0xF0E010 counts and 0xFFD000 does not, as its green is 47 off. The area
// is clipped to the picture, and if nothing is left the result is 0.
double Screenshot::share(const RECT& r, uint32_t rgb, int tolerance) const {
    long total = 0;
    long close = 0;
    const int tr = (rgb >> 16) & 255, tg = (rgb >> 8) & 255, tb = rgb & 255;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height); ++y) {
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width); ++x) {
            const uint32_t p = at(x, y);
            const int dr = static_cast<int>((p >> 16) & 255) - tr;
            const int dg = static_cast<int>((p >> 8) & 255) - tg;
            const int db = static_cast<int>(p & 255) - tb;
            ++total;
            if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance) ++close;
        }
    }
    return total == 0 ? 0.0 : static_cast<double>(close) / total;
}

bool Screenshot::saveBmp(const std::string& path) const {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // The negative height marks rows stored from the top down, as they lie in pixels. With 32 bits
    // a pixel the rows need no padding, so the whole vector can be written in one piece: 800 x 600
    // makes 1920000 bytes behind 54 bytes of headers.
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * 4);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels.data()), bytes);
    return static_cast<bool>(out);
}

namespace {

std::string unixPath(const std::string& windowsPath) {
    // Undoes windowsPath: "Z:\tmp\a.bmp" becomes "/tmp/a.bmp". Any drive letter is dropped, so the
    // result is right for a drive that stands for the Unix root.
    std::string out = windowsPath.size() > 2 && windowsPath[1] == ':' ? windowsPath.substr(2) : windowsPath;
    for (char& ch : out) {
        if (ch == '\\') ch = '/';
    }
    return out;
}

// A 24-bit bottom-up BMP as ImageMagick writes it, once it is complete.
bool parseBmp(const std::vector<uint8_t>& file, Screenshot& shot) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
    auto word = [&](size_t o) { return static_cast<uint32_t>(file[o] | (file[o + 1] << 8) | (file[o + 2] << 16) | (file[o + 3] << 24)); };
    // The size in the header has to be the size on disk. A file that is still being written fails
    // this, and captureScreen reads it again.
    if (word(2) != file.size()) return false;
    const uint32_t offset = word(10);
    const int32_t width = static_cast<int32_t>(word(18));
    const int32_t height = static_cast<int32_t>(word(22));
    const uint16_t bits = static_cast<uint16_t>(file[28] | (file[29] << 8));
    if (bits != 24 || width <= 0 || height == 0) return false;
    const int32_t rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const auto rowCount = static_cast<size_t>(rows), columns = static_cast<size_t>(width);
    if (offset + stride * rowCount > file.size()) return false;
    // The picture is filled in after all the tests, so a failed attempt leaves it as it was for
    // the next poll.
    shot.width = width;
    shot.height = rows;
    shot.pixels.assign(columns * rowCount, 0);
    for (size_t y = 0; y < rowCount; ++y) {
        // With a positive height the last row of the picture is stored first: of 600 rows, row 0
        // is found at position 599.
        const uint8_t* row = file.data() + offset + stride * (height < 0 ? y : rowCount - 1 - y);
        for (size_t x = 0; x < columns; ++x) {
            const uint8_t* p = row + x * 3;
            shot.pixels[y * columns + x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
    }
    return true;
}

}  // namespace

// Wine's screen DC does not show other processes' windows, so the X server's picture is taken with
// ImageMagick's import, which Wine starts as a Unix program (without waiting for it: the file is
// read once it is whole).
Screenshot captureScreen(const RECT& area, const std::string& folder) {
    static int serial = 0;
    // A new name for each capture, so that an import which finishes after its call has given up
    // cannot write into a later picture. The delete that follows removes a file of that name from
    // an earlier run, which would otherwise be taken for the new one.
    const std::string file = folder + "capture" + std::to_string(++serial) + ".bmp";
    DeleteFileA(file.c_str());
    std::string command = "/usr/bin/import -window root -crop ";
    // The area goes in as width x height + left + top, for example 800x600+0+0. The BMP3: prefix
    // asks for the plain header that parseBmp reads.
    command += std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) + "+" +
               std::to_string(area.left) + "+" + std::to_string(area.top) + " +repage BMP3:" + unixPath(file);
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Screenshot shot;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return shot;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 15000) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (parseBmp(bytes, shot)) break;
        Sleep(30);
    }
    DeleteFileA(file.c_str());
    return shot;
}

RECT displayArea(HWND window, int top) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // GetClientRect starts at 0, 0, so its right and bottom are the width and height. The
    // parameter top cuts that many pixels off above, for example the control strip.
    return {origin.x, origin.y + top, origin.x + client.right, origin.y + client.bottom};
}

RECT clientOnScreen(HWND window) { return displayArea(window, 0); }

uint32_t screenDpi() {
    // Without this, Windows reports 96 dpi to a process that does not declare itself DPI aware,
    // whatever the screen has. The setting holds for the whole driver process from here on.
    SetProcessDPIAware();
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return static_cast<uint32_t>(dpi);
}

std::string rectText(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

std::string className(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string windowTitle(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string itemText(HWND dialog, int id) {
    char text[1024] = {};
    // This sends WM_GETTEXT, so it also reads what an edit box holds, and it waits for the
    // dialog's thread to answer.
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

DWORD processOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

namespace {

// Carries the filter and the matches through the enumeration's LPARAM. The filter is held by
// reference, which works because the enumeration is over before the functions that build this
// return.
struct WindowSearch {
    const std::function<bool(HWND)>& keep;
    std::vector<HWND> found;
};

BOOL CALLBACK keepWindow(HWND w, LPARAM param) {
    auto* s = reinterpret_cast<WindowSearch*>(param);
    if (s->keep(w)) s->found.push_back(w);
    // TRUE keeps the enumeration going, so the result has every match and not just the first.
    return TRUE;
}

}  // namespace

std::vector<HWND> topLevelWindows(const std::function<bool(HWND)>& keep, HDESK desk) {
    WindowSearch search{keep, {}};
    if (desk != nullptr) EnumDesktopWindows(desk, keepWindow, reinterpret_cast<LPARAM>(&search));
    else EnumWindows(keepWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> childWindows(HWND parent, const std::function<bool(HWND)>& keep) {
    WindowSearch search{keep, {}};
    // This visits the children of children too, so controls nested in other windows are found as
    // well.
    EnumChildWindows(parent, keepWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> windowsOfOthers(DWORD pid) {
    return topLevelWindows([&](HWND w) { return processOf(w) != pid && IsWindowVisible(w); });
}

std::vector<HWND> promptsOf(DWORD pid, HDESK desk) {
    return topLevelWindows(
        [&](HWND w) {
            // Reads the window's own style bit. Together with the message control this picks the
            // program's shown prompts from among its other dialogs.
            const bool shown = (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0;
            return processOf(w) == pid && className(w) == "#32770" && shown &&
                   GetDlgItem(w, IDC_PROMPT_MESSAGE) != nullptr;
        },
        desk);
}

POINT putPointer(POINT at) {
    POINT now{};
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Wine moves the X pointer only when its own record of the position changes, so a point it
        // already records may not be where X has the pointer (after a refused warp): step off it and
        // back. For 100 ms after a move Wine answers from its record; after that it asks X, as the
        // program then does too.
        SetCursorPos(at.x + 1, at.y + 1);
        SetCursorPos(at.x, at.y);
        Sleep(150);
        if (GetCursorPos(&now) && now.x == at.x && now.y == at.y) break;
    }
    // Gives the position last read, so that a caller can see whether the pointer got there after
    // up to five attempts.
    return now;
}

bool largeAtCorner(Checks& c, BixProcess& bix) {
    bix.command(CMD_SIZE_LARGE);
    // This is a toggle: the window must not be on top before the call, or it would lose the style
    // and the wait would fail.
    bix.command(CMD_TOGGLE_ON_TOP);
    if (!waitFor(c, "window 800 x 600 on top", [&] {
            const SIZE s = bix.windowSize();
            return s.cx == 800 && s.cy == 600 && (bix.extendedStyle() & WS_EX_TOPMOST) != 0;
        })) {
        return false;
    }
    // The large size keeps the window's corner where it was, partly off the screen: bring it all on,
    // and the pointer off it so that no tooltip covers the display.
    SetWindowPos(bix.mainWindow(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    putPointer({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    return waitFor(c, "window at the screen's corner", [&] { return bix.windowRect().left == 0 && bix.windowRect().top == 0; });
}

HWND mediaWindowOf(HWND main) {
    // Compares the start of the class name, so a name with something after "MCIWnd" matches too.
    const auto found = childWindows(main, [](HWND w) { return className(w).rfind("MCIWnd", 0) == 0; });
    return found.empty() ? nullptr : found.front();
}

std::string versionString(const std::vector<char>& info, const char* name) {
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT size = 0;
    // The table of translations has to hold at least one entry, since the first one is used below.
    // It points into info, so info has to stay alive until the value has been copied into the
    // result.
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &size) ||
        size < sizeof(Translation)) {
        return {};
    }
    char path[128];
    // Language and code page make up the block's name as four hex digits each: 0x0409 and 0x04B0
    // give "040904b0".
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", translations->language, translations->codePage, name);
    char* value = nullptr;
    if (!VerQueryValueA(info.data(), path, reinterpret_cast<void**>(&value), &size) || value == nullptr) return {};
    return value;
}

}  // namespace bix::blackbox
