// Naming the Windows version: every row of the table and the suffix rules.
#include <gtest/gtest.h>

#include <string>

#include "mainwindow/os_table.h"

namespace bix {
namespace {

struct TableCase {
    uint32_t platform, major, minor;
    bool tablet, media;
    const char* text;
    uint32_t code;
};

TEST(DescribeSystem, NamesEveryRowOfTheTable) {
    const TableCase cases[] = {
        {2, 5, 0, false, false, "Windows 2000", 16},
        {2, 5, 0, true, true, "Windows 2000", 16},  // the edition metrics matter only for 5.1
        {2, 5, 1, true, false, "Windows XP Tablet PC Edition", 22},
        {2, 5, 1, true, true, "Windows XP Tablet PC Edition", 22},
        {2, 5, 1, false, true, "Windows XP Media Center Edition", 21},
        {2, 5, 1, false, false, "Windows XP", 19},
        {2, 5, 2, false, false, "Windows Server 2003 family", 23},
        {2, 5, 3, false, false, "Unknown Window 2000", 0},
        {2, 5, 99, true, false, "Unknown Window 2000", 0},
        {2, 6, 0, false, false, "Windows Vista", 24},
        {2, 6, 1, false, false, "Windows Vista", 24},
        {2, 6, 3, true, true, "Windows Vista", 24},
        {2, 4, 0, false, false, "Windows NT 4.0", 13},
        {2, 4, 1, false, false, "Unknown NT OS", 0},
        {2, 3, 1, false, false, "Windows NT 3.1", 8},
        {2, 3, 50, false, false, "Windows NT 3.5", 9},
        {2, 3, 51, false, false, "Windows NT 3.51", 10},
        {2, 3, 5, false, false, "Unknown NT OS", 0},
        {2, 7, 0, false, false, "Unknown NT OS", 0},
        {2, 10, 0, false, false, "Unknown NT OS", 0},
        {1, 4, 90, false, false, "Windows Me", 17},
        {1, 4, 10, false, false, "Windows 98", 14},
        {1, 4, 0, false, false, "Windows 95", 11},
        {1, 4, 1, false, false, "Unknown 9x OS", 0},
        {1, 5, 1, true, false, "Unknown 9x OS", 0},
        {0, 5, 1, false, false, "Unknown OS", 0},
        {3, 4, 10, false, false, "Unknown OS", 0},
    };
    for (const TableCase& c : cases) {
        VersionRecord version;
        version.platformId = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        std::string text = "stale";
        EXPECT_EQ(describeSystem(version, SystemMetrics{c.tablet, c.media}, text), c.code)
            << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(text, c.text) << c.platform << " " << c.major << "." << c.minor;
    }
}

struct SuffixCase {
    uint32_t platform, major, minor;
    bool extended;
    uint32_t productType, suiteMask;
    const char* servicePack;
    const char* text;
    uint32_t code;
};

TEST(DescribeSystem, AddsEditionAndServicePackSuffixes) {
    const SuffixCase cases[] = {
        {2, 5, 1, true, 1, 0, "Service Pack 2", "Windows XP Professional, Service Pack 2", 19},
        {2, 5, 1, true, 1, 0x200, "", "Windows XP Home Edition", 19},
        {2, 5, 1, true, 1, 0x310, "", "Windows XP Home Edition", 19},
        {2, 6, 0, true, 1, 0, "Service Pack 1", "Windows Vista Professional, Service Pack 1", 24},
        {2, 4, 0, true, 1, 0x200, "Service Pack 6", "Windows NT 4.0 Workstation 4.0, Service Pack 6", 13},
        {2, 5, 2, true, 3, 0, "", "Windows Server 2003 family Server", 23},
        {2, 5, 2, true, 2, 0, "Service Pack 1", "Windows Server 2003 family , Service Pack 1", 23},
        {2, 5, 0, true, 0, 0, "", "Windows 2000 ", 16},
        {2, 7, 0, true, 1, 0, "", "Unknown NT OS Professional", 0},
        // Without the extended record: no edition word and no blank before the service pack.
        {2, 5, 1, false, 1, 0x200, "Service Pack 3", "Windows XP, Service Pack 3", 19},
        {2, 5, 1, false, 3, 0, "", "Windows XP", 19},
        // The 9x family: the second character of the service-pack text decides.
        {1, 4, 10, false, 0, 0, " A", "Windows 98 SE", 15},
        {1, 4, 10, false, 0, 0, " C", "Windows 98 OSR2", 12},
        {1, 4, 10, false, 0, 0, "xA", "Windows 98 SE", 15},
        {1, 4, 0, false, 0, 0, " C", "Windows 95 OSR2", 12},
        {1, 4, 10, false, 0, 0, " B", "Windows 98 B", 14},
        {1, 4, 10, false, 0, 0, " a", "Windows 98 a", 14},
        {1, 4, 10, false, 0, 0, "A", "Windows 98A", 14},
        {1, 4, 90, true, 1, 0x200, "", "Windows Me", 17},
        {1, 4, 1, false, 0, 0, " A", "Unknown 9x OS SE", 15},
        // No suffix at all outside the two families.
        {3, 5, 1, true, 1, 0, " A", "Unknown OS", 0},
    };
    for (const SuffixCase& c : cases) {
        VersionRecord version;
        version.platformId = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        version.extended = c.extended;
        version.productType = c.productType;
        version.suiteMask = c.suiteMask;
        version.servicePack = c.servicePack;
        std::string text;
        EXPECT_EQ(describeSystem(version, SystemMetrics{}, text), c.code) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(DescribeSystem, StaysUnder200CharactersWithTheLongestParts) {
    VersionRecord version;
    version.platformId = kPlatformNt;
    version.major = 5;
    version.minor = 1;
    version.extended = true;
    version.productType = kProductWorkstation;
    version.servicePack = std::string(300, 'x');
    std::string text;
    EXPECT_EQ(describeSystem(version, SystemMetrics{false, true}, text), 21u);
    EXPECT_EQ(text, "Windows XP Media Center Edition Professional, " + std::string(127, 'x'));
    EXPECT_LT(text.size(), 200u);
}

TEST(TransparencyCapable, Windows2000AndFromXpOn) {
    for (uint32_t code = 0; code <= 30; ++code) {
        const bool expected = code == 16 || code > 18;
        EXPECT_EQ(transparencyCapable(code), expected) << code;
    }
}

}  // namespace
}  // namespace bix
