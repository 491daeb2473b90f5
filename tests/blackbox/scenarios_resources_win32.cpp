// A scenario of the program file's resources: the version record, the icons, the manifest and the
// prompt dialog's template, read from the built Bix.exe as Windows reads them.
#include <cstdint>
#include <cstring>
#include <string>

#include "resources/ids.h"
#include "tests/blackbox/scenarios_win32.h"

namespace bix::blackbox {
namespace {

// Each byte is widened to 32 bits before its shift, so a first byte of 0x80 or more never lands in
// the sign bit of an int. The bytes 00 00 00 30 give 48. The caller must have four bytes to read.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// An icon image of side x side: a PNG (its header chunk gives width and height) or a bitmap with its
// mask (a header of twice the height).
bool imageIsSquareOf(const unsigned char* data, DWORD size, int side) {
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto want = static_cast<uint32_t>(side);
    // The size test comes first so that a short image is never read past its end: 24 bytes reach
    // just to the end of the height, which starts at byte 20, after the width at byte 16.
    if (size >= 24 && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        return bigEndian32(data + 16) == want && bigEndian32(data + 20) == want;
    }
    if (size < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    // For side 32 the header must say 32 wide and 64 high; a negative height, which marks a
    // top-down bitmap, does not match.
    return header.biWidth == side && header.biHeight == 2 * side;
}

// Works on the file on disk and never starts the program. A missing version record skips only the
// version checks, while a file that cannot be opened as a module ends the scenario.
void resources(Checks& c, const ProgramFolder& f) {
    const std::string exe = f.file("Bix.exe");
    DWORD handle = 0;
    // The size is 0 when there is no version record; the vector is then empty and the check below
    // fails before anything is read.
    std::vector<char> info(GetFileVersionInfoSizeA(exe.c_str(), &handle));
    if (c.expect(!info.empty() && GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()),
                 "version record present")) {
        c.equal(versionString(info, "FileDescription"), "Compact Multifunction Timer", "FileDescription");
        c.equal(versionString(info, "FileVersion"), "1.5.5.0", "FileVersion");
        c.equal(versionString(info, "OriginalFilename"), "Bix.exe", "OriginalFilename");
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        if (VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size) && fixed != nullptr) {
            c.equal(HIWORD(fixed->dwFileVersionMS), 1, "file version major");
            c.equal(LOWORD(fixed->dwFileVersionMS), 5, "file version minor");
            c.equal(HIWORD(fixed->dwFileVersionLS), 5, "file version build");
            c.equal(LOWORD(fixed->dwFileVersionLS), 0, "file version revision");
        }
    }

    // Mapped as data, so none of the program's code runs and its imports are not loaded.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!c.expect(module != nullptr, "program file opens as a resource module")) return;
    // The icon group holds the three sizes the program draws.
    for (int side : {48, 32, 16}) {
        HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(IDI_BIX), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
        // The lookup returns the nearest image when the wanted size is absent, so an id alone
        // proves nothing; the image's own header is measured below.
        const int id = group != nullptr ? LookupIconIdFromDirectoryEx(static_cast<PBYTE>(LockResource(LoadResource(module, group))),
                                                                       TRUE, side, side, LR_DEFAULTCOLOR)
                                        : 0;
        HRSRC image = id != 0 ? FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3)) : nullptr;  // RT_ICON
        bool exact = false;
        if (image != nullptr) {
            const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, image)));
            exact = data != nullptr && imageIsSquareOf(data, SizeofResource(module, image), side);
        }
        c.expect(exact, "icon 500 has a " + std::to_string(side) + " x " + std::to_string(side) + " image");
    }
    c.expect(FindResourceA(module, MAKEINTRESOURCEA(IDI_BIX_SECOND), MAKEINTRESOURCEA(14)) != nullptr, "icon 501");
    c.expect(FindResourceA(module, MAKEINTRESOURCEA(IDD_PROMPT), MAKEINTRESOURCEA(5)) != nullptr,
             "dialog template 1601");  // RT_DIALOG
    HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    if (c.expect(manifest != nullptr, "manifest")) {
        // Resource text carries no terminating zero, so the length must come from the resource's
        // size.
        const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                               SizeofResource(module, manifest));
        c.expect(text.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
                     text.find("version=\"6.0.0.0\"") != std::string::npos,
                 "manifest asks for common controls 6");
        c.expect(text.find("level=\"asInvoker\"") != std::string::npos, "manifest asks for the invoker's level");
    }
    // Pointers from LockResource lie inside the mapped module, so this comes after their last use.
    FreeLibrary(module);
}

}  // namespace

const Scenario kResourceScenarios[] = {
    {"resources", resources},
};
// A const at namespace scope is private to its source file, so other scenario files can use the
// same name.
const ScenarioTable registered{kResourceScenarios};

}  // namespace bix::blackbox
