/*
 * Checks a decimal type that stores a coefficient and a scale, mostly by parsing text and printing
 * it back. Printing shows the stored scale while equality ignores it, so the text cases find
 * faults that comparing values would miss. Refused text makes TryParse return false but makes
 * Parse throw.
 */
#include "Veltor.Game/Primitives/Decimal128.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace Decimal128Tests {

// Folds both outcomes into one string: refused text gives "no", which no printed number can equal,
// so one table covers good and bad input.
std::string TextOf(std::string_view text) {
    Decimal128 value;
    if (!Decimal128::TryParse(text, value)) return "no";
    return value.ToString();
}

TEST(Decimal128Test, ParsesExactlyKeepingTheScale) {
    struct Case {
        const char* text;
        std::string value;
    };
    // Zero loses its sign but keeps its places, and a positive exponent is multiplied out, so
    // 1.5e3 prints as 1500.
    const Case cases[] = {
        {"0", "0"},
        {"0.00", "0.00"},
        {"-0.0", "0.0"},
        {" +12.50 ", "12.50"},
        {"-.5", "-0.5"},
        {"5.", "5"},
        {"1.5e3", "1500"},
        {"1.25E-1", "0.125"},
        {"79228162514264337593543950335", "79228162514264337593543950335"}, // the largest coefficient
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"}, // 28 places, half to even
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000251", "0.0000000000000000000000000003"},
        {"1e-40", "0." + std::string(28, '0')},
        {"1.23456789012345678901234567891", "1.2345678901234567890123456789"}, // 96 bits hold 29 digits
        {"79228162514264337593543950335.5", "no"},                             // rounds up past 96 bits
        {"79228162514264337593543950336", "no"},
        {"1e29", "no"},
        {"1e28", "10000000000000000000000000000"},
        {"", "no"},
        {".", "no"},
        {"1e", "no"},
        {"1,5", "no"},
        {"inf", "no"},
        {"- 1", "no"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.text), c.value) << c.text;
}

TEST(Decimal128Test, ComparesByValueAndMovesThePoint) {
    EXPECT_EQ(Decimal128::Parse("0.5"), Decimal128::Parse("0.50"));
    EXPECT_EQ(Decimal128::Parse("-0"), Decimal128::Parse("0.000"));
    EXPECT_NE(Decimal128::Parse("0.5"), Decimal128::Parse("-0.5"));
    EXPECT_NE(Decimal128::Parse("0.5"), Decimal128::Parse("0.05"));
    EXPECT_EQ(Decimal128(1250, 2), Decimal128::Parse("12.5"));
    EXPECT_EQ(Decimal128(-3).ToString(), "-3");

    // The coefficient stays and the scale grows: 50 over 10^2 is 50 at scale 2, printed 0.50.
    const Decimal128 fifty(50);
    EXPECT_EQ(fifty.DividedByPowerOfTen(2).ToString(), "0.50");
    EXPECT_EQ(fifty.DividedByPowerOfTen(2).Scale(), 2);
    // With 28 places already used, the coefficient must shrink instead: 25 becomes 2.5 and rounds
    // to the even 2, while 35 becomes 3.5 and rounds to 4.
    EXPECT_EQ(Decimal128::Parse("0.0000000000000000000000000025").DividedByPowerOfTen(1).ToString(),
              "0.0000000000000000000000000002");
    EXPECT_EQ(Decimal128::Parse("0.0000000000000000000000000035").DividedByPowerOfTen(1).ToString(),
              "0.0000000000000000000000000004");
    EXPECT_DOUBLE_EQ(Decimal128::Parse("-12.25").ToDouble(), -12.25);

    EXPECT_THROW(Decimal128::Parse("x"), FormatError);
    // A scale of 28 is the largest; 29 is refused rather than rounded.
    EXPECT_THROW(Decimal128(1, 29), ArgumentOutOfRangeError);
}

} // namespace Decimal128Tests
} // namespace Veltor
