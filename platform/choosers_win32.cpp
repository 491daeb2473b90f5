// The font, colour, file and folder choosers and the shared file Change and Test buttons.
#include "platform/choosers_win32.h"

#include <cderr.h>
#include <commdlg.h>
#include <shlobj.h>

#include "core/text.h"
#include "platform/dpi_win32.h"
#include "platform/lazy_library_win32.h"
#include "platform/pixel_scale.h"

namespace bix {
namespace {

constexpr char kAudioFilter[] =
    "Audio Files\0*.mid;*.wav;*.mp3;*.rmi;*.aif;*.au;*.snd;*.wma\0All Files\0*.*\0";

HINSTANCE instanceOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

// A chooser opened from a property-sheet page belongs to the sheet, so the whole sheet waits for it.
HWND chooserOwner(HWND dialog) {
    HWND root = dialog != nullptr ? GetAncestor(dialog, GA_ROOT) : nullptr;
    return root != nullptr ? root : dialog;
}

bool isExistingFile(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

// The chooser measures heights at the system's dpi; the stored size is the one at 96 dpi, so that a
// settings file means the same size on every screen.
bool chooseFont(HWND owner, char* face, uint32_t& fontSize) {
    const uint32_t dpi = systemDpi();
    LOGFONTA font{};
    copyText(font.lfFaceName, sizeof font.lfFaceName, face);
    font.lfHeight = scalePixels(static_cast<LONG>(fontSize), dpi);
    CHOOSEFONTA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.hInstance = instanceOf(owner);
    chooser.lpLogFont = &font;
    chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!lazyChooseFont(&chooser)) return false;
    copyText(face, kPathSize, font.lfFaceName);
    fontSize = ~static_cast<uint32_t>(unscalePixels(font.lfHeight, dpi));
    return true;
}

uint32_t chooseColour(HWND owner, uint32_t& colour, uint32_t (&customColours)[16]) {
    static_assert(sizeof(COLORREF) == sizeof(uint32_t));
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.hInstance = reinterpret_cast<HWND>(instanceOf(owner));
    chooser.rgbResult = colour;
    chooser.lpCustColors = reinterpret_cast<COLORREF*>(customColours);
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!lazyChooseColor(&chooser)) return kColourCancelled;
    colour = chooser.rgbResult;
    return 1;
}

bool chooseFile(HWND owner, char* path) {
    path[kPathSize - 1] = '\0';
    if (!isExistingFile(path)) {
        // Left as it is when the folder cannot be found.
        char documents[MAX_PATH] = {};
        if (lazyGetSpecialFolderPath(owner, documents, CSIDL_PERSONAL, FALSE)) copyText(path, kPathSize, documents);
    }
    // A folder as the start (the documents folder) is opened, rather than offered as a file name.
    char folder[kPathSize] = {};
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        copyText(folder, path);
        path[0] = '\0';
    }
    OPENFILENAMEA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.hInstance = instanceOf(owner);
    chooser.lpstrFilter = kAudioFilter;
    chooser.lpstrInitialDir = folder[0] != '\0' ? folder : nullptr;
    chooser.lpstrFile = path;
    chooser.nMaxFile = kPathSize;
    chooser.lpstrTitle = kProgramTitle;
    chooser.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (lazyGetOpenFileName(&chooser)) return true;
    // A start path the chooser refuses to show (say, a name with characters no file may hold) would
    // keep it from opening at all: start it once more without one.
    if (lazyCommDlgExtendedError() != FNERR_INVALIDFILENAME) return false;
    path[0] = '\0';
    return lazyGetOpenFileName(&chooser) != FALSE;
}

bool chooseFolder(HWND owner, char* path) {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = "Choose Directory:";
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_EDITBOX;
    LPITEMIDLIST item = lazyBrowseForFolder(&browse);
    if (item == nullptr) return false;
    char chosen[MAX_PATH] = {};
    const bool ok = lazyGetPathFromIDList(item, chosen) != FALSE;
    lazyCoTaskMemFree(item);
    if (!ok) return false;
    copyText(path, kPathSize, chosen);
    return true;
}

void changeAlarmPath(App& app, HWND dialog, int editId, uint32_t kind) {
    RuntimeState& rt = app.core->rt;
    writeShared(rt.fileChooserOpen, 1);
    char path[kPathSize] = {};
    GetDlgItemTextA(dialog, editId, path, kPathSize);
    HWND owner = chooserOwner(dialog);
    const bool chosen = kind == kActionAudioFile || kind == kActionRunFile ? chooseFile(owner, path)
                                                                           : chooseFolder(owner, path);
    if (chosen) SetDlgItemTextA(dialog, editId, path);
    writeShared(rt.fileChooserOpen, 0);
}

}  // namespace bix
