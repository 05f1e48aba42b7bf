/*
 * Pins how a number becomes localised text and when two numbers count as equal. A number carries
 * its value together with its digit options, and a locale supplies the separators when Format is
 * called. The cases run as tables, each row giving an input and the exact UTF-8 text expected.
 */
#include "Veltor.Game/Fluent/FluentNumber.h"

#include "Veltor.Game/Fluent/FluentLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Veltor {
namespace FluentNumberTests {

// Passes the values on unclamped and in the order of the struct's fields, so a row can also hand
// in options that are out of range.
FluentNumberOptions Options(int32_t minInteger, int32_t minFraction, int32_t maxFraction, bool grouping = true) {
    return FluentNumberOptions{minInteger, minFraction, maxFraction, grouping};
}

// Rounding goes by the shortest decimal text of the double: 1.005 reads as "1.005", whose last 5
// rounds up to 1.01, where the binary value would give 1.00.
TEST(FluentNumber, RoundsTheShortestDecimalFormWithHalvesAwayFromZero) {
    const FluentLocale english = FluentLocale::FromCode("en");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        FluentNumber number;
        std::string text;
    };
    // Rows without options show the defaults: at most three fraction digits, trailing zeros
    // dropped, grouping on. The carry comes before grouping, so 999.9995 becomes 1000 and then
    // "1,000".
    const Case cases[] = {
        {FluentNumber(1.005, Options(1, 0, 2)), "1.01"}, // its binary value is just below 1.005
        {FluentNumber(2.5, Options(1, 0, 0)), "3"},
        {FluentNumber(-2.5, Options(1, 0, 0)), "-3"},
        {FluentNumber(0.0625), "0.063"},
        {FluentNumber(-0.0004), "0"}, // no minus sign on a zero
        {FluentNumber(-0.0), "0"},
        {FluentNumber(9.9996), "10"},
        {FluentNumber(999.9995), "1,000"},
        {FluentNumber(1.5, Options(1, 2, 3)), "1.50"},
        {FluentNumber(1.23456, Options(1, 5, 1)), "1.23456"}, // the minimum wins over a smaller maximum
        {FluentNumber(int64_t{5}, Options(3, 1, 3)), "005.0"},
        {FluentNumber(int64_t{-1234}, Options(1, 0, 3, false)), "-1234"},
        {FluentNumber(1e21), "1,000,000,000,000,000,000,000"},
        {FluentNumber(5e-324), "0"},
        {FluentNumber(static_cast<double>(0.1f)), "0.1"},
        {FluentNumber(std::nan("")), "NaN"},
        {FluentNumber(inf), "\xE2\x88\x9E"},
        {FluentNumber(-inf), "-\xE2\x88\x9E"},
        {FluentNumber(int64_t{0}, Options(-5, -1, 500)), "0"}, // options out of range are clamped
    };
    for (const Case& c : cases) EXPECT_EQ(c.number.Format(english), c.text) << c.text;
}

TEST(FluentNumber, UsesTheSeparatorsOfTheLocale) {
    struct Case {
        std::string locale;
        double value;
        std::string text;
    };
    // Literals with an escaped separator are split before "234", because a hex escape would
    // otherwise swallow the digits that follow it.
    const Case cases[] = {
        {"en", 1234.5, "1,234.5"},
        {"de", 1234.5, "1.234,5"},
        {"fr", 1234.5,
         "1\xE2\x80\xAF"
         "234,5"},
        {"ru", 1234.5,
         "1\xC2\xA0"
         "234,5"},
        {"es", 1234.5, "1234,5"}, // four integer digits are not grouped in Spanish
        {"es", 12345.5, "12.345,5"},
        {"pt-PT", 1234.0, "1234"},
        {"pt-BR", 1234.0, "1.234"},
        {"xx", 1234.0, "1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FluentNumber(c.value).Format(FluentLocale::FromCode(c.locale)), c.text) << c.locale;
}

TEST(FluentNumber, ComparesValuesAcrossKinds) {
    EXPECT_TRUE(FluentNumber(int64_t{1}).SameValue(FluentNumber(1.0)));
    EXPECT_TRUE(FluentNumber(uint64_t{1}).SameValue(FluentNumber(int64_t{1}, Options(1, 2, 3))));
    // Converting -1 to unsigned would give exactly the largest uint64_t, so the sign has to be
    // looked at first.
    EXPECT_FALSE(FluentNumber(int64_t{-1}).SameValue(FluentNumber(std::numeric_limits<uint64_t>::max())));
    // The largest uint64_t is 18446744073709551615, which rounds to 18446744073709551616 as a
    // double; comparing both as doubles would wrongly find them equal.
    EXPECT_FALSE(FluentNumber(std::numeric_limits<uint64_t>::max()).SameValue(FluentNumber(18446744073709551616.0)));
    EXPECT_FALSE(FluentNumber(1.5).SameValue(FluentNumber(int64_t{1})));
    EXPECT_FALSE(FluentNumber(std::nan("")).SameValue(FluentNumber(std::nan(""))));
}

} // namespace FluentNumberTests
} // namespace Veltor
