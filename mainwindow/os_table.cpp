// The operating-system table and its suffix rules.
#include "mainwindow/os_table.h"

#include <iterator>

namespace bix {
namespace {

// Naming a system takes two steps: a first-match search of a constant table gives a base text and
// a numeric code, then suffixes that depend on the platform extend the text and may replace the
// code. describeSystem drives both steps and keeps nothing between calls. The code it returns is
// what transparencyCapable takes.
constexpr uint32_t kAny = 0xFFFFFFFFu;

enum class Needs { Nothing, TabletPc, MediaCenter };

struct OsRow {
    uint32_t platform;
    uint32_t major;
    uint32_t minor;
    Needs needs;
    const char* text;
    uint32_t code;
};

// First matching row wins, so the catch-all rows of a family come after its named versions.
constexpr OsRow kOsTable[] = {
    {kPlatformNt, 5, 0, Needs::Nothing, "Windows 2000", 16},
    {kPlatformNt, 5, 1, Needs::TabletPc, "Windows XP Tablet PC Edition", 22},
    {kPlatformNt, 5, 1, Needs::MediaCenter, "Windows XP Media Center Edition", 21},
    {kPlatformNt, 5, 1, Needs::Nothing, "Windows XP", 19},
    {kPlatformNt, 5, 2, Needs::Nothing, "Windows Server 2003 family", 23},
    {kPlatformNt, 5, kAny, Needs::Nothing, "Unknown Window 2000", 0},
    {kPlatformNt, 6, kAny, Needs::Nothing, "Windows Vista", 24},
    {kPlatformNt, 4, 0, Needs::Nothing, "Windows NT 4.0", 13},
    {kPlatformNt, 3, 1, Needs::Nothing, "Windows NT 3.1", 8},
    {kPlatformNt, 3, 50, Needs::Nothing, "Windows NT 3.5", 9},
    {kPlatformNt, 3, 51, Needs::Nothing, "Windows NT 3.51", 10},
    {kPlatformNt, kAny, kAny, Needs::Nothing, "Unknown NT OS", 0},
    {kPlatform9x, 4, 90, Needs::Nothing, "Windows Me", 17},
    {kPlatform9x, 4, 10, Needs::Nothing, "Windows 98", 14},
    {kPlatform9x, 4, 0, Needs::Nothing, "Windows 95", 11},
    {kPlatform9x, kAny, kAny, Needs::Nothing, "Unknown 9x OS", 0},
    {kAny, kAny, kAny, Needs::Nothing, "Unknown OS", 0},
};

bool fits(uint32_t wanted, uint32_t actual) { return wanted == kAny || wanted == actual; }

bool holds(Needs needs, const SystemMetrics& metrics) {
    switch (needs) {
        case Needs::TabletPc: return metrics.tabletPc;
        case Needs::MediaCenter: return metrics.mediaCenter;
        case Needs::Nothing: break;
    }
    return true;
}

// Row order settles overlaps: 5.1 with both metrics set gives the tablet row, code 22. 5.3 fits no
// named row and falls to the family's catch-all with code 0, while 6.1 takes the 6.x row, code 24.
const OsRow& findRow(const VersionRecord& version, const SystemMetrics& metrics) {
    for (const OsRow& row : kOsTable) {
        if (fits(row.platform, version.platformId) && fits(row.major, version.major) &&
            fits(row.minor, version.minor) && holds(row.needs, metrics)) {
            return row;
        }
    }
    // The last row accepts everything, so the loop has already returned by here; this gives the
    // function a value on every path.
    return kOsTable[std::size(kOsTable) - 1];
}

const char* editionWord(const VersionRecord& version) {
    if (version.productType == kProductWorkstation) {
        // Major version 4 is tested before the suite mask, so the mask plays no part there.
        if (version.major == 4) return "Workstation 4.0";
        return (version.suiteMask & kSuitePersonal) ? "Home Edition" : "Professional";
    }
    if (version.productType == kProductServer) return "Server";
    return "";  // a domain controller gets the blank alone
}

}  // namespace

uint32_t describeSystem(const VersionRecord& version, const SystemMetrics& metrics, std::string& text) {
    const OsRow& row = findRow(version, metrics);
    text = row.text;
    uint32_t code = row.code;
    // The record's text field holds at most 127 characters; more would only come from a bad caller.
    const std::string servicePack = version.servicePack.substr(0, 127);

    if (version.platformId == kPlatformNt) {
        // Without the extended record the product type is unknown, so neither the blank nor an
        // edition word is added.
        if (version.extended) {
            text += ' ';
            text += editionWord(version);
        }
        if (!servicePack.empty()) {
            text += ", ";
            text += servicePack;
        }
    } else if (version.platformId == kPlatform9x && !servicePack.empty()) {
        // The deciding letter is the second character: " A" on a 4.10 system gives "Windows 98 SE"
        // and code 15 instead of 14. A one-character text yields '\0' and is appended as it
        // stands.
        const char second = servicePack.size() > 1 ? servicePack[1] : '\0';
        if (second == 'A') {
            text += " SE";
            code = 15;
        } else if (second == 'C') {
            text += " OSR2";
            code = 12;
        } else {
            text += servicePack;
        }
    }
    return code;
}

// Codes are not in version order: 16 is Windows 2000 and 17 is Windows Me, hence the gap. Unknown
// systems, code 0, are refused.
bool transparencyCapable(uint32_t osCode) { return osCode == 16 || osCode > 18; }

}  // namespace bix
