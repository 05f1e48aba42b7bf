/*
 * Integers, floats and date-times are read and printed here, and lists are split at commas.
 * ParseInteger tells a bad format from a value out of range; the strict forms turn these into
 * FormatError and OverflowError, and the Try forms return false. Integers and floats differ at
 * their limits: an integer too large is refused, while a float too large is accepted as infinity.
 */
#include "Veltor.Game/Support/Text/InvariantText.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Veltor {
namespace InvariantTextTests {

using NumberResult = InvariantText::NumberResult;

TEST(InvariantText, IntegersAllowBlanksAndOneSign) {
    struct Case {
        const char* text;
        NumberResult result;
        int32_t value;
    };
    // Format is judged over the whole text before range. The long run of nines is out of range,
    // but the same run ending in x is a bad format, so scanning must go on after the value has
    // overflowed.
    const Case cases[] = {
        {" +12 ", NumberResult::Ok, 12},
        {"\t-7\r\n", NumberResult::Ok, -7},
        {"-2147483648", NumberResult::Ok, INT32_MIN},
        {"2147483647", NumberResult::Ok, INT32_MAX},
        {"2147483648", NumberResult::OutOfRange, 0},
        {"-2147483649", NumberResult::OutOfRange, 0},
        {"99999999999999999999999", NumberResult::OutOfRange, 0},
        {"99999999999999999999999x", NumberResult::BadFormat, 0},
        {"", NumberResult::BadFormat, 0},
        {"+", NumberResult::BadFormat, 0},
        {"+-1", NumberResult::BadFormat, 0},
        {"1 2", NumberResult::BadFormat, 0},
        {"1,000", NumberResult::BadFormat, 0},
        {"0x10", NumberResult::BadFormat, 0},
        {"\xC2\xA0"
         "1",
         NumberResult::BadFormat, 0}, // no-break space is not number white space
    };
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(InvariantText::ParseInteger(c.text, value), c.result) << c.text;
        if (c.result == NumberResult::Ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    uint8_t byte = 0;
    // A minus sign is allowed for an unsigned type as long as the value is zero; "-1" is well
    // formed but out of range.
    EXPECT_EQ(InvariantText::ParseInteger("-0", byte), NumberResult::Ok);
    EXPECT_EQ(InvariantText::ParseInteger("-1", byte), NumberResult::OutOfRange);
    int64_t wide = 0;
    // The magnitude of INT64_MIN is one more than INT64_MAX, so reading a positive int64_t and
    // then negating it would not work here.
    EXPECT_EQ(InvariantText::ParseInteger("-9223372036854775808", wide), NumberResult::Ok);
    EXPECT_EQ(wide, INT64_MIN);
}

TEST(InvariantText, StrictParsesRaiseFormatAndOverflowErrors) {
    EXPECT_EQ(InvariantText::ParseByte(" 255 "), 255);
    EXPECT_THROW(InvariantText::ParseByte("256"), OverflowError);
    EXPECT_THROW(InvariantText::ParseByte("x"), FormatError);
    EXPECT_EQ(InvariantText::ParseUInt16("65535"), 65535);
    EXPECT_THROW(InvariantText::ParseUInt16("65536"), OverflowError);
    EXPECT_EQ(InvariantText::ParseInt32("-5"), -5);
    EXPECT_THROW(InvariantText::ParseInt32("3000000000"), OverflowError);
    EXPECT_THROW(InvariantText::ParseInt32("1.5"), FormatError);

    // The start value of 9 shows that a failed parse writes 0 and does not leave the output alone.
    int32_t i = 9;
    EXPECT_FALSE(InvariantText::TryParseInt32("x", i));
    EXPECT_EQ(i, 0);
    int64_t l = 0;
    EXPECT_TRUE(InvariantText::TryParseInt64("3000000000", l));
    EXPECT_EQ(l, 3000000000);
}

TEST(InvariantText, IntegerTextsTakeDecimalAndHexFormats) {
    EXPECT_EQ(InvariantText::ToText(int32_t{-42}), "-42");
    EXPECT_EQ(InvariantText::ToText(int32_t{7}, "D3"), "007");
    // The precision counts digits only, so the sign comes on top of the three.
    EXPECT_EQ(InvariantText::ToText(int32_t{-7}, "D3"), "-007");
    // Hex shows the two's complement bits at the width of the type, here eight digits for int32_t.
    // The case of the format letter sets the case of the digits.
    EXPECT_EQ(InvariantText::ToText(int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(InvariantText::ToText(int32_t{255}, "x4"), "00ff");
    EXPECT_EQ(InvariantText::ToText(uint8_t{200}, "G"), "200");
    EXPECT_EQ(InvariantText::ToText(uint8_t{10}, "X2"), "0A");
    EXPECT_THROW(InvariantText::ToText(int32_t{1}, "N2"), FormatError);
    EXPECT_THROW(InvariantText::ToText(int32_t{1}, "Dx"), FormatError);
}

TEST(InvariantText, FloatsReadDecimalAndExponentFormsAndSaturate) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 1e39 is above the largest float, about 3.4e38, and saturates to infinity; 1e-50 is below the
    // smallest one and becomes 0. The last row is 1e-54 times 1e60 = 1e6, so the mantissa must not
    // be rounded to float before the exponent is applied, or the result would be 0.
    const Case cases[] = {
        {" 1.5 ", true, 1.5f},
        {"-.5", true, -0.5f},
        {"5.", true, 5.0f},
        {"+2e3", true, 2000.0f},
        {"1E-2", true, 0.01f},
        {"0.1", true, 0.1f},
        {"1e39", true, inf},
        {"-1e39", true, -inf},
        {"1e-50", true, 0.0f},
        {"Infinity", true, inf},
        {"-inf", true, -inf},
        {"1e", false, 0},
        {".", false, 0},
        {"", false, 0},
        {"1,5", false, 0},
        {"0x1p3", false, 0},
        {"1.2.3", false, 0},
        {"e5", false, 0},
        {"123456789012345678901234567890e-20", true, 1234567890.12345678901234567890f},
        {"0.000000000000000000000000000000000000000000000000000001e60", true, 1e6f},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a parse that succeeds without writing its output is noticed.
        float value = 99;
        EXPECT_EQ(InvariantText::TryParseFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    float nan = 0;
    EXPECT_TRUE(InvariantText::TryParseFloat("NaN", nan));
    // NaN is unequal to itself, so it needs isnan and cannot sit in the table.
    EXPECT_TRUE(std::isnan(nan));
    double d = 0;
    EXPECT_TRUE(InvariantText::TryParseDouble("1e300", d));
    EXPECT_EQ(d, 1e300);
    EXPECT_TRUE(InvariantText::TryParseDouble("1e99999", d));
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());

    // Shortest texts that read back exactly.
    for (float f : {0.1f, 1.0f / 3.0f, 1e20f, -2.5f, std::numeric_limits<float>::denorm_min(), inf}) {
        float back = 0;
        ASSERT_TRUE(InvariantText::TryParseFloat(InvariantText::ToText(f), back)) << InvariantText::ToText(f);
        EXPECT_EQ(back, f);
    }
    // Widening to double before printing would show the float's rounding error, as in
    // 0.10000000149011612.
    EXPECT_EQ(InvariantText::ToText(0.1f), "0.1");
}

TEST(InvariantText, DateTimesUseOneFixedFormat) {
    using namespace std::chrono;
    // 2024 is a leap year, so 29 February exists; the same day in 2023 is refused below.
    sys_seconds time = sys_days(year(2024) / February / 29) + hours(13) + minutes(45) + seconds(10);
    EXPECT_EQ(InvariantText::FormatDateTime(time), "2024-02-29 13:45:10");
    sys_seconds back;
    ASSERT_TRUE(InvariantText::TryParseDateTime("2024-02-29 13:45:10", back));
    EXPECT_EQ(back, time);
    // Field widths and the separator are fixed, so a one-digit month or a T between date and time
    // fails. Hour 24 and year 0 are refused as well.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01T00:00:00",
                            "2024-1-01 00:00:00", "0000-01-01 00:00:00", "2024-01-01 00:00:0x", ""})
        EXPECT_FALSE(InvariantText::TryParseDateTime(bad, back)) << bad;
}

TEST(InvariantText, SplitsAtEveryCommaKeepingOrDroppingEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    // Pieces are not trimmed, so "b " keeps its blank, and the final comma adds an empty last
    // piece.
    EXPECT_EQ(InvariantText::SplitAtCommas("a,,b ,", true), (Pieces{"a", "", "b ", ""}));
    EXPECT_EQ(InvariantText::SplitAtCommas("a,,b ,", false), (Pieces{"a", "b "}));
    // Empty text counts as one empty piece, which is then kept or dropped like the others.
    EXPECT_EQ(InvariantText::SplitAtCommas("", true), (Pieces{""}));
    EXPECT_EQ(InvariantText::SplitAtCommas("", false), Pieces{});
}

} // namespace InvariantTextTests
} // namespace Veltor
