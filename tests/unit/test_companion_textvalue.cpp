// The numeric value of a text: leading blanks and tabs skipped, one sign,
// the leading digits, the rest ignored.

#include "companion/TextValue.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

struct ValueCase {
    const char* text; // UTF-8
    int64_t value;
};

TEST(NumericValue, ReadsTheLeadingNumber)
{
    const ValueCase cases[] = {
        {"", 0},
        {"0", 0},
        {"00012", 12},
        {"230", 230},
        {"32768", 32768}, // no 16-bit limit of its own
        // Blanks and tabs before the number, in any mix.
        {"  7", 7},
        {"\t9", 9},
        {" \t \t42", 42},
        // One sign, right before the digits.
        {"-8", -8},
        {"+8", 8},
        {" \t-15", -15},
        {"-0", 0},
        {"-", 0},
        {"+", 0},
        {"  -", 0},
        {"--5", 0},
        {"+-5", 0},
        {"- 5", 0},
        // Digits then anything: the rest is ignored.
        {" 7a", 7},
        {"12 34", 12},
        {"1.5", 1},
        {"-3円", -3},
        {"abc", 0},
        {"a1", 0},
        // Only ASCII blanks and digits count.
        {"\n5", 0},
        {"\xE3\x80\x80"
         "12",
         0},                             // ideographic space
        {"\xEF\xBC\x91\xEF\xBC\x92", 0}, // full-width １２
        {"1\xEF\xBC\x92", 1},
        // Past 2^53 the digits that follow are dropped, not wrapped.
        {"9007199254740992", 9007199254740992},
        {"90071992547409921", 9007199254740992},
        {"99999999999999999999", 9999999999999999},
        {"-123456789012345678901234567890", -12345678901234567},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(numericValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace yorne
