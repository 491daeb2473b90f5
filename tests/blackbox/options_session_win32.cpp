// The driver's reach into the options sheet, the questions, the Quick Set popup and the choosers.
#include "tests/blackbox/options_session_win32.h"

#include <commctrl.h>

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "resources/ids.h"

namespace bix::blackbox {
namespace {

// The sheet, the questions and the popup are all class #32770, so each is told apart by a direct
// child that it has. FindWindowExA does not look into nested dialogs, which lets pageControl use
// this test to tell the sheet from its pages.
bool hasTabs(HWND window) { return FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr) != nullptr; }
bool isQuestion(HWND window) { return GetDlgItem(window, IDC_PROMPT_MESSAGE) != nullptr; }
bool isPopup(HWND window) { return GetDlgItem(window, IDC_QS_POPUP_FIRST) != nullptr; }

}  // namespace

HWND findProgramWindow(BixProcess& bix, const char* cls, bool (*test)(HWND)) {
    const DWORD pid = processOf(bix.mainWindow());
    const auto found = topLevelWindows([&](HWND w) {
        return processOf(w) == pid && IsWindowVisible(w) && className(w) == cls && (test == nullptr || test(w));
    });
    return found.empty() ? nullptr : found.front();
}

// The lambda stores what each look finds, so when the wait ends without a match the caller gets
// null and has to check for it.
HWND waitForSheet(Checks& c, BixProcess& bix) {
    HWND sheet = nullptr;
    waitFor(c, "options sheet shown", [&] { return (sheet = findProgramWindow(bix, "#32770", hasTabs)) != nullptr; });
    return sheet;
}

HWND waitForQuestion(Checks& c, BixProcess& bix) {
    HWND question = nullptr;
    waitFor(c, "question shown", [&] { return (question = findProgramWindow(bix, "#32770", isQuestion)) != nullptr; });
    return question;
}

HWND waitForPopup(Checks& c, BixProcess& bix) {
    HWND popup = nullptr;
    waitFor(c, "Quick Set popup shown", [&] { return (popup = findProgramWindow(bix, "#32770", isPopup)) != nullptr; });
    return popup;
}

HWND waitForTitled(Checks& c, BixProcess& bix, const char* title) {
    // findProgramWindow takes a plain function pointer, so its test cannot capture title; the test
    // reads it from here instead. It is set anew on each call, before the first look.
    static thread_local const char* wanted = nullptr;
    wanted = title;
    HWND found = nullptr;
    waitFor(c, std::string("dialog \"") + title + "\" shown", [&] {
        found = findProgramWindow(bix, "#32770", [](HWND w) { return windowText(w) == wanted; });
        return found != nullptr;
    });
    return found;
}

bool waitGone(Checks& c, const std::string& what, HWND window) {
    // Hidden counts as gone, and so does a null handle, which ends the wait at once.
    return waitFor(c, what, [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

std::string windowText(HWND window) {
    // GetWindowText does not ask a control of another process for its text; the message does.
    char buffer[1024] = {};
    // The system carries WM_GETTEXT's buffer across processes, so a local one will do. Text beyond
    // 1023 characters is cut, and a null window gives an empty string.
    SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string questionMessage(HWND question) { return windowText(GetDlgItem(question, IDC_PROMPT_MESSAGE)); }

// Posted, not sent: a click that opens a modal dialog would hold a sent message until that dialog
// closed. The caller therefore has to wait for the effect.
void press(HWND dialog, int buttonId) { PostMessageA(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0); }

HWND pageControl(HWND sheet, int id) {
    // Only controls of the pages count, not the sheet's own buttons.
    const auto found = childWindows(sheet, [&](HWND child) {
        return GetDlgCtrlID(child) == id && className(GetParent(child)) == "#32770" && !hasTabs(GetParent(child));
    });
    // An id can repeat on several pages, and pages already visited may stay alive but hidden. The
    // visible control wins; otherwise the first hidden one is returned, so a page can be read
    // while another is in front. Null means that no page holds the id at the moment.
    const auto visible = std::find_if(found.begin(), found.end(), [](HWND w) { return IsWindowVisible(w) != FALSE; });
    if (visible != found.end()) return *visible;
    return found.empty() ? nullptr : found.front();
}

// The index counts from 0. controlOfPage should be an id the page in front does not share, since a
// control that is already visible ends the wait before the page has changed.
bool showPage(Checks& c, HWND sheet, int index, int controlOfPage) {
    PostMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return waitFor(c, "page " + std::to_string(index) + " in front", [&] {
        HWND control = pageControl(sheet, controlOfPage);
        return control != nullptr && IsWindowVisible(control);
    });
}

void pressSheet(HWND sheet, int button) { PostMessageA(GetDlgItem(sheet, button), BM_CLICK, 0, 0); }

// A control that is not found reads as unchecked, because a message to a null window returns 0.
bool isChecked(HWND sheet, int id) { return SendMessageA(pageControl(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setChecked(HWND sheet, int id, bool on) {
    HWND box = pageControl(sheet, id);
    SendMessageA(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK alone sends no notification. The page dialog, not the sheet, is the parent that
    // expects it, and as it is sent, the page has handled it on return.
    SendMessageA(GetParent(box), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

// Gives -1 when nothing is selected.
int listSelection(HWND sheet, int id) { return static_cast<int>(SendMessageA(pageControl(sheet, id), CB_GETCURSEL, 0, 0)); }

int listCount(HWND sheet, int id) { return static_cast<int>(SendMessageA(pageControl(sheet, id), CB_GETCOUNT, 0, 0)); }

std::string listItem(HWND sheet, int id, int index) {
    wchar_t wide[700] = {};
    SendMessageW(pageControl(sheet, id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide));
    // Twice the wide size, because a character can take two bytes in a double-byte code page.
    char text[1400] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

void selectItem(HWND sheet, int id, int index) {
    HWND list = pageControl(sheet, id);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::string controlText(HWND sheet, int id) { return windowText(pageControl(sheet, id)); }

void setControlText(HWND sheet, int id, const std::string& text) {
    // No notification is added here: a single-line edit control sends its parent EN_CHANGE by
    // itself on WM_SETTEXT.
    SendMessageA(pageControl(sheet, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool isEnabled(HWND sheet, int id) { return IsWindowEnabled(pageControl(sheet, id)) != FALSE; }

// Compares whole items with case, unlike CB_FINDSTRINGEXACT; of duplicates the first counts. The
// -1 for no match would clear the selection if handed to pickListItem.
int findListItem(HWND combo, const std::string& text) {
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t wide[300] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
        char item[600] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, nullptr, nullptr);
        if (text == item) return i;
    }
    return -1;
}

void pickListItem(HWND combo, int index) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// When either step fails, address_ stays null, and write and read then return false.
RemoteMemory::RemoteMemory(HWND window, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_ != nullptr) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    // The memory goes first, as freeing it needs the process handle; MEM_RELEASE demands a size of
    // 0.
    if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
}

bool RemoteMemory::write(const void* data, size_t size, size_t offset) {
    return address_ != nullptr && WriteProcessMemory(process_, address() + offset, data, size, nullptr);
}

bool RemoteMemory::read(void* data, size_t size, size_t offset) {
    return address_ != nullptr && ReadProcessMemory(process_, address() + offset, data, size, nullptr);
}

namespace {

// The text of the folder browser's selected tree item, read through memory inside its process.
std::string selectedFolderName(HWND tree) {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr) return "";
    constexpr size_t kTextSize = 260;
    // One block holds the request and, right behind it, the text. The tree view gets the bare
    // pointer, so pszText must be an address in its own process, and TVITEMA must have the same
    // layout there, which means the same pointer size as in the driver.
    RemoteMemory memory(tree, sizeof(TVITEMA) + kTextSize);
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = memory.address() + sizeof(TVITEMA);
    request.cchTextMax = kTextSize;
    const char empty[kTextSize] = {};
    if (!memory.write(&request, sizeof request) || !memory.write(empty, kTextSize, sizeof(TVITEMA))) return "";
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(memory.address()));
    char text[kTextSize] = {};
    // Reading 259 of the 260 bytes leaves the last zero in place as terminator.
    if (!memory.read(text, kTextSize - 1, sizeof(TVITEMA))) return "";
    return text;
}

}  // namespace

bool browseTo(HWND browser, const std::string& path) {
    RemoteMemory memory(browser, path.size() + 1);
    if (!memory.write(path.c_str(), path.size() + 1)) return false;
    HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    // The last part of the path: "C:\work\prog" gives "prog". The path must not end in a
    // backslash, or the name would be empty and equal the empty string that stands for no
    // selection.
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    // The browser fills its tree after it appears; a selection asked for before that is lost, so it is
    // asked for again until the folder's own item is the selected one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(memory.address()));
        // Without a tree as direct child there is no selection to read back, so a single request
        // has to do.
        if (tree == nullptr) return true;
        if (lstrcmpiA(selectedFolderName(tree).c_str(), name.c_str()) == 0) return true;
        // 100 attempts with this pause give the browser about ten seconds.
        Sleep(100);
    }
    return false;
}

std::string tooltipText(BixProcess& bix, HWND control) {
    HWND tooltip = findProgramWindow(bix, TOOLTIPS_CLASSA, nullptr);
    if (tooltip == nullptr) {
        // A tooltip window that is not showing a tip is hidden; look for it among every window.
        DWORD pid = 0;
        GetWindowThreadProcessId(bix.mainWindow(), &pid);
        HWND w = nullptr;
        // Each search goes on behind the previous window. The loop ends with w at the program's
        // first tooltip, or null when it has none.
        while ((w = FindWindowExA(nullptr, w, TOOLTIPS_CLASSA, nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid) break;
        }
        tooltip = w;
    }
    if (tooltip == nullptr) return "";
    // The wide form: the ANSI one hands back no more than 80 characters.
    constexpr size_t kTextChars = 1024;
    RemoteMemory memory(tooltip, sizeof(TOOLINFOW) + kTextChars * sizeof(wchar_t));
    TOOLINFOW info{};
    // The size without the lpReserved member, because common controls before version 6 reject the
    // longer one. The text still starts after the full structure, here and in the read below.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.hwnd = control;
    // A tool is looked up by hwnd and uId together, so only one registered with the control as
    // both is found. Otherwise the zeros written below read back as empty text.
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = reinterpret_cast<wchar_t*>(memory.address() + sizeof(TOOLINFOW));
    const wchar_t empty[kTextChars] = {};
    if (!memory.write(&info, sizeof info) || !memory.write(empty, sizeof empty, sizeof info)) return "";
    SendMessageW(tooltip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(memory.address()));
    wchar_t wide[kTextChars] = {};
    memory.read(wide, sizeof wide - sizeof(wchar_t), sizeof info);
    char text[kTextChars * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

SettingsBlock readSettings(const std::vector<uint8_t>& file) {
    SettingsBlock block{};
    // The block is copied as it lies in the file, right after the header. Bytes beyond it are
    // ignored.
    if (file.size() >= kHeaderSize + sizeof block) std::memcpy(static_cast<void*>(&block), file.data() + kHeaderSize, sizeof block);
    return block;
}

HWND openSheet(Checks& c, BixProcess& bix) {
    bix.command(CMD_OPTIONS);
    return waitForSheet(c, bix);
}

}  // namespace bix::blackbox
