// Bix.exe's snprintf (platform/format_win32.cpp), which this program links in place of mingw-w64's: the
// texts the program formats come out as the C99 printf writes them, and a short buffer still ends in a
// zero.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace bix::test {
namespace {

TEST(NarrowFormat, WritesWhatC99PrintfWrites) {
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ", 2027LL, 1LL, 2LL, 7LL, 5LL,
                  9LL, 42LL);
    EXPECT_STREQ(text, "2027-01-02T07:05:09.042Z");
    std::snprintf(text, sizeof text, "Ended at %02lld:%02lld while Bix was closed", 14LL, 2LL);
    EXPECT_STREQ(text, "Ended at 14:02 while Bix was closed");

    struct Case {
        const char* format;
        long long value;
        const char* expected;
    };
    const Case cases[] = {
        {"%lld", 1099511627776LL, "1099511627776"},  // past 32 bits: the length letter reached the library
        {"%lld", -9223372036854775807LL - 1, "-9223372036854775808"},
        {"%05lld", -42LL, "-0042"},
        {"100%% %lld", 7LL, "100% 7"},
        {"%d%%ll%lld", 0LL, "0%ll0"},  // "ll" outside a conversion stays as it is
    };
    for (const Case& c : cases) {
        if (std::string(c.format).rfind("%d", 0) == 0) std::snprintf(text, sizeof text, c.format, 0, c.value);
        else std::snprintf(text, sizeof text, c.format, c.value);
        EXPECT_STREQ(text, c.expected) << c.format;
    }
}

TEST(NarrowFormat, ShortBufferEndsInZeroAndSaysItWasCut) {
    char text[8];
    const int n = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", 2027LL, 11LL, 5LL);
    EXPECT_STREQ(text, "2027-11");
    EXPECT_GE(n, static_cast<int>(sizeof text));
    const int exact = std::snprintf(text, sizeof text, "%lld", 1234567LL);
    EXPECT_STREQ(text, "1234567");
    EXPECT_EQ(exact, 7);
}

}  // namespace
}  // namespace bix::test
