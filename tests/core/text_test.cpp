// The text helpers: the non-validating decimal parse, number texts and bounded copies, also of shared texts.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/shared.h"
#include "core/text.h"

namespace bix {
namespace {

TEST(Text, DecimalParseWrapsEachCharacterModulo256) {
    // Each character counts as its code minus 48, cut to a byte, and the running total is
    // multiplied by ten before the next one; nothing is rejected, and an empty text gives 0.
    EXPECT_EQ(parseDecimal(""), 0u);
    EXPECT_EQ(parseDecimal("540"), 540u);
    EXPECT_EQ(parseDecimal("20"), 20u);
    // 'a' is 97, so it counts as 49 and the result is 1 * 10 + 49 = 59.
    EXPECT_EQ(parseDecimal("1a"), 10u + static_cast<uint8_t>('a' - 48));
    EXPECT_EQ(parseDecimal("/"), 255u) << "'/' is 47: (47 - 48) mod 256";
    EXPECT_EQ(parseDecimal("4294967296"), 0u) << "wrapping 32-bit arithmetic";
}

TEST(Text, NumberText) {
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(90), "90");
    EXPECT_EQ(numberText(-1), "-1");
    // The lowest value has no positive counterpart in 32 bits, so simply negating it would
    // overflow.
    EXPECT_EQ(numberText(INT32_MIN), "-2147483648");
}

TEST(Text, CopiesStayInsideTheirArrays) {
    char small[4] = {'x', 'x', 'x', 'x'};
    copyText(small, "abcdef");
    EXPECT_STREQ(small, "abc");
    copyText(small, "");
    EXPECT_STREQ(small, "");
    const char unterminated[3] = {'a', 'b', 'c'};
    // With no NUL in the array the size given ends the count; the literal below has its NUL at
    // index 2, inside its limit.
    EXPECT_EQ(boundedLength(unterminated, sizeof unterminated), 3u);
    EXPECT_EQ(boundedLength("ab", 3), 2u);
    std::string mixed = "AbC-Z[";
    lowerAscii(mixed);
    // '[' directly follows 'Z' in ASCII, so it marks the upper end of the range that is lowered.
    EXPECT_EQ(mixed, "abc-z[");
    char full[3] = {'a', 'b', 'c'};
    terminate(full);
    EXPECT_STREQ(full, "ab");
}

TEST(Text, SharedTextsStayInsideTheirArrays) {
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(sharedText(unterminated), "abc") << "at most N - 1 characters";
    const char early[6] = {'a', 'b', '\0', 'x', 'y', '\0'};
    EXPECT_EQ(sharedText(early), "ab") << "up to the first NUL";
    char field[4] = {'x', 'x', 'x', 'x'};
    storeSharedText(field, "abcdef");
    EXPECT_STREQ(field, "abc");
    storeSharedText(field, "");
    EXPECT_EQ(sharedText(field), "");
}

}  // namespace
}  // namespace bix
