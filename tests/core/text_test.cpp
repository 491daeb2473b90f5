// The text helpers: the non-validating decimal parse, number texts and bounded copies.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/text.h"

namespace bix {
namespace {

TEST(Text, DecimalParseWrapsEachCharacterModulo256) {
    EXPECT_EQ(parseDecimal(""), 0u);
    EXPECT_EQ(parseDecimal("540"), 540u);
    EXPECT_EQ(parseDecimal("20"), 20u);
    EXPECT_EQ(parseDecimal("1a"), 10u + static_cast<uint8_t>('a' - 48));
    EXPECT_EQ(parseDecimal("/"), 255u) << "'/' is 47: (47 - 48) mod 256";
    EXPECT_EQ(parseDecimal("4294967296"), 0u) << "wrapping 32-bit arithmetic";
}

TEST(Text, NumberText) {
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(90), "90");
    EXPECT_EQ(numberText(-1), "-1");
    EXPECT_EQ(numberText(INT32_MIN), "-2147483648");
}

TEST(Text, CopiesStayInsideTheirArrays) {
    char small[4] = {'x', 'x', 'x', 'x'};
    copyText(small, "abcdef");
    EXPECT_STREQ(small, "abc");
    copyText(small, "");
    EXPECT_STREQ(small, "");
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(boundedLength(unterminated, sizeof unterminated), 3u);
    EXPECT_EQ(boundedLength("ab", 3), 2u);
    std::string mixed = "AbC-Z[";
    lowerAscii(mixed);
    EXPECT_EQ(mixed, "abc-z[");
    char full[3] = {'a', 'b', 'c'};
    terminate(full);
    EXPECT_STREQ(full, "ab");
}

}  // namespace
}  // namespace bix
