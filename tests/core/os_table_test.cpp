// What a user sees of the Windows version the program runs on: the About box's Diagnostics text and
// whether the context menu offers "Transparent", for every system the program can name.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "dialogs/about.h"
#include "mainwindow/menus.h"
#include "mainwindow/os_table.h"
#include "tests/core/core_fixture.h"

namespace bix {
namespace {

// Turns Windows version records into the two things a user can see and compares both with tables
// of expected results. The see() helper takes a record through describeSystem and
// transparencyCapable, puts the answer in the runtime flag, and then builds the context menu and
// the Diagnostics text from that state. The first table covers the system's name, the second the
// edition and service pack added to it, and the last test a service-pack text that is too long.
// The flag is set again on each call, so one case does not affect the next.
struct Seen {
    std::string diagnostics;  // the About box's "Diagnostics" view
    bool transparentOffered;  // the context menu's "Transparent" entry
};

struct OnSystem : test::CoreTest {
    // What start-up makes of the system (its line for the About box, the translucency it allows), as the
    // user meets it afterwards.
    Seen see(const VersionRecord& version, const SystemMetrics& metrics = {}) {
        // Starts with a text of its own so that a describeSystem which appended to the string, or
        // left it alone, would show in the Diagnostics text.
        std::string description = "stale";
        // This call also writes the description, so it has to come before aboutText reads it. The
        // flag has to be set before the menu is built, since the menu is where the answer becomes
        // visible.
        core->rt.transparencyCapable = transparencyCapable(describeSystem(version, metrics, description)) ? 1 : 0;
        bool offered = false;
        for (const MenuEntry& e : contextMenu(*core)) offered = offered || e.text == "Transparent";
        // The two folders are needed for the call but do not appear in the expected Diagnostics
        // text, which is the system's line followed by an empty one.
        return {aboutText(AboutView::Diagnostics, "C:\\Bix\\", "C:\\Data\\", description), offered};
    }
};

// Fields not set here keep the defaults of VersionRecord. The first table relies on that: its
// expected names have no edition word or service pack after them.
VersionRecord plainRecord(uint32_t platform, uint32_t major, uint32_t minor) {
    VersionRecord version;
    version.platformId = platform;
    version.major = major;
    version.minor = minor;
    return version;
}

// The system field only labels a failure; shown is the expected line without the two line breaks
// that end the Diagnostics text.
struct SystemCase {
    const char* system;
    uint32_t platform, major, minor;
    bool tabletPc, mediaCenter;
    const char* shown;
    bool transparent;
};

// Platform 2 is the NT family and 1 the 9x family; others are unknown whatever their version. The
// edition flags matter only for 5.1, where Tablet PC wins over Media Center. Minor versions are
// matched exactly for 5.x, so 5.3 is unknown, while 6.0, 6.1 and 6.3 all read as Vista.
// Translucency is offered for 5.0 to 5.2 and those 6.x versions, and not for an unknown system,
// even a newer one such as 10.0.
TEST_F(OnSystem, TheAboutBoxNamesTheSystemAndTheMenuOffersTranslucencyWhereItWorks) {
    const SystemCase cases[] = {
        {"Windows 2000", 2, 5, 0, false, false, "Windows 2000", true},
        {"Windows 2000 reporting both editions", 2, 5, 0, true, true, "Windows 2000", true},
        {"XP on a Tablet PC", 2, 5, 1, true, false, "Windows XP Tablet PC Edition", true},
        {"XP on a Tablet PC that is a Media Center too", 2, 5, 1, true, true, "Windows XP Tablet PC Edition", true},
        {"XP Media Center", 2, 5, 1, false, true, "Windows XP Media Center Edition", true},
        {"XP", 2, 5, 1, false, false, "Windows XP", true},
        {"Server 2003", 2, 5, 2, false, false, "Windows Server 2003 family", true},
        {"an unknown 5.3", 2, 5, 3, false, false, "Unknown Window 2000", false},
        {"an unknown 5.99 tablet", 2, 5, 99, true, false, "Unknown Window 2000", false},
        {"Vista", 2, 6, 0, false, false, "Windows Vista", true},
        {"a 6.1", 2, 6, 1, false, false, "Windows Vista", true},
        {"a 6.3 reporting both editions", 2, 6, 3, true, true, "Windows Vista", true},
        {"NT 4.0", 2, 4, 0, false, false, "Windows NT 4.0", false},
        {"an unknown NT 4.1", 2, 4, 1, false, false, "Unknown NT OS", false},
        {"NT 3.1", 2, 3, 1, false, false, "Windows NT 3.1", false},
        {"NT 3.5", 2, 3, 50, false, false, "Windows NT 3.5", false},
        {"NT 3.51", 2, 3, 51, false, false, "Windows NT 3.51", false},
        {"an NT 3 of minor 5", 2, 3, 5, false, false, "Unknown NT OS", false},
        {"an NT 7.0", 2, 7, 0, false, false, "Unknown NT OS", false},
        {"an NT 10.0", 2, 10, 0, false, false, "Unknown NT OS", false},
        {"Me", 1, 4, 90, false, false, "Windows Me", false},
        {"98", 1, 4, 10, false, false, "Windows 98", false},
        {"95", 1, 4, 0, false, false, "Windows 95", false},
        {"an unknown 9x 4.1", 1, 4, 1, false, false, "Unknown 9x OS", false},
        {"an unknown 9x 5.1 tablet", 1, 5, 1, true, false, "Unknown 9x OS", false},
        {"platform 0", 0, 5, 1, false, false, "Unknown OS", false},
        {"platform 3", 3, 4, 10, false, false, "Unknown OS", false},
    };
    for (const SystemCase& c : cases) {
        const Seen seen = see(plainRecord(c.platform, c.major, c.minor), SystemMetrics{c.tabletPc, c.mediaCenter});
        EXPECT_EQ(seen.diagnostics, std::string(c.shown) + "\r\n\r\n") << c.system;
        EXPECT_EQ(seen.transparentOffered, c.transparent) << c.system;
    }
}

// The extended field says whether productType and suiteMask count. The service-pack text is used
// with or without it.
struct EditionCase {
    const char* system;
    uint32_t platform, major, minor;
    bool extended;
    uint32_t productType, suiteMask;
    const char* servicePack;
    const char* shown;
    bool transparent;
};

// On NT systems the line is the name, a blank, the edition word, then a comma and the service
// pack. A product type without a word still adds its blank, hence "family , Service Pack 1" and
// the blank that ends "Windows 2000 ". For XP the suite mask is tested for one bit, so 0x310,
// which contains 0x200, gives Home Edition just as 0x200 does; NT 4.0 ignores that bit.
TEST_F(OnSystem, TheAboutBoxAddsTheEditionAndTheServicePack) {
    // On 9x systems the service-pack text follows the name directly, with no comma. If its second
    // character is a capital A or C, it is replaced by " SE" or " OSR2"; otherwise it is added as
    // it stands. So " A" gives "Windows 98 SE", while a lone "A" has no second character and gives
    // "Windows 98A".
    const EditionCase cases[] = {
        {"XP Professional SP2", 2, 5, 1, true, 1, 0, "Service Pack 2", "Windows XP Professional, Service Pack 2", true},
        {"XP Home", 2, 5, 1, true, 1, 0x200, "", "Windows XP Home Edition", true},
        {"XP Home with more suite bits", 2, 5, 1, true, 1, 0x310, "", "Windows XP Home Edition", true},
        {"Vista workstation SP1", 2, 6, 0, true, 1, 0, "Service Pack 1", "Windows Vista Professional, Service Pack 1",
         true},
        {"NT 4.0 Workstation SP6", 2, 4, 0, true, 1, 0x200, "Service Pack 6",
         "Windows NT 4.0 Workstation 4.0, Service Pack 6", false},
        {"Server 2003 as a server", 2, 5, 2, true, 3, 0, "", "Windows Server 2003 family Server", true},
        {"Server 2003 as a domain controller, SP1", 2, 5, 2, true, 2, 0, "Service Pack 1",
         "Windows Server 2003 family , Service Pack 1", true},
        {"2000 of no product type", 2, 5, 0, true, 0, 0, "", "Windows 2000 ", true},
        {"an unknown NT 7.0 workstation", 2, 7, 0, true, 1, 0, "", "Unknown NT OS Professional", false},
        // Without the extended record: no edition word and no blank before the service pack.
        {"XP SP3, basic record", 2, 5, 1, false, 1, 0x200, "Service Pack 3", "Windows XP, Service Pack 3", true},
        {"XP server, basic record", 2, 5, 1, false, 3, 0, "", "Windows XP", true},
        // The 9x family: the second character of the service-pack text decides.
        {"98 SE", 1, 4, 10, false, 0, 0, " A", "Windows 98 SE", false},
        {"98 OSR2", 1, 4, 10, false, 0, 0, " C", "Windows 98 OSR2", false},
        {"98 SE spelled xA", 1, 4, 10, false, 0, 0, "xA", "Windows 98 SE", false},
        {"95 OSR2", 1, 4, 0, false, 0, 0, " C", "Windows 95 OSR2", false},
        {"98 B", 1, 4, 10, false, 0, 0, " B", "Windows 98 B", false},
        {"98 a", 1, 4, 10, false, 0, 0, " a", "Windows 98 a", false},
        {"98A", 1, 4, 10, false, 0, 0, "A", "Windows 98A", false},
        {"Me with an extended record", 1, 4, 90, true, 1, 0x200, "", "Windows Me", false},
        {"an unknown 9x SE", 1, 4, 1, false, 0, 0, " A", "Unknown 9x OS SE", false},
        // No suffix at all outside the two families.
        {"platform 3 with everything", 3, 5, 1, true, 1, 0, " A", "Unknown OS", false},
    };
    for (const EditionCase& c : cases) {
        VersionRecord version = plainRecord(c.platform, c.major, c.minor);
        version.extended = c.extended;
        version.productType = c.productType;
        version.suiteMask = c.suiteMask;
        version.servicePack = c.servicePack;
        // No metrics are passed, so these cases run with neither Tablet PC nor Media Center
        // reported.
        const Seen seen = see(version);
        EXPECT_EQ(seen.diagnostics, std::string(c.shown) + "\r\n\r\n") << c.system;
        EXPECT_EQ(seen.transparentOffered, c.transparent) << c.system;
    }
}

TEST_F(OnSystem, TheLongestServicePackTextStillGivesALineUnder200Characters) {
    // The service-pack text is cut to 127 characters, not the whole line. The name takes 31, "
    // Professional" 13 and the comma with its blank 2, which makes 31 + 13 + 2 + 127 = 173 and
    // stays below 200. A longer name or edition word would use up part of the 26 left.
    VersionRecord version = plainRecord(kPlatformNt, 5, 1);
    version.extended = true;
    version.productType = kProductWorkstation;
    version.servicePack = std::string(300, 'x');
    const Seen seen = see(version, SystemMetrics{false, true});
    const std::string line = "Windows XP Media Center Edition Professional, " + std::string(127, 'x');
    EXPECT_EQ(seen.diagnostics, line + "\r\n\r\n");
    EXPECT_LT(line.size(), 200u);
    EXPECT_TRUE(seen.transparentOffered);
}

}  // namespace
}  // namespace bix
