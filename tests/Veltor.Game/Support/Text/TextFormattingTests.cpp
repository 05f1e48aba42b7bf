#include "Veltor.Game/Support/Text/TextFormatting.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <locale>

namespace Veltor {
namespace TextFormattingTests {

TEST(TextFormattingTest, JoinWithSeparatorPutsTheSeparatorBetween) {
    EXPECT_EQ(JoinWithSeparator("units", "tank"), "units.tank");
    EXPECT_EQ(JoinWithSeparator("", ""), JoinedKeySeparator);
    EXPECT_EQ(JoinWithSeparator("a", ""), "a.");
}

// Groups digits in threes with an apostrophe and writes a comma for the
// decimal point, unlike the classic locale.
class SwissNumbers : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '\''; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(TextFormattingTest, OnlyTheCultureFormFollowsTheGlobalLocale) {
    GlobalLocale swiss(std::locale(std::locale::classic(), new SwissNumbers));
    EXPECT_EQ(FormatWithCulture("{:L} units", 1234567), "1'234'567 units");
    EXPECT_EQ(FormatInvariant("{:L} units", 1234567), "1234567 units");
    EXPECT_EQ(FormatInvariant("{1} {0}", "b", 2), "2 b");
}

TEST(TextFormattingTest, AFormatThatCannotBeFilledIsAFormatError) {
    EXPECT_THROW(FormatInvariant("{} and {}", 1), FormatError);
    EXPECT_THROW(FormatWithCulture("{", 1), FormatError);
    EXPECT_THROW(FormatInvariant("{:d}", "text"), FormatError);
}

// Format texts come from content: a field that would fill a text of
// millions of characters is refused before anything is formatted.
TEST(TextFormattingTest, AFieldWiderOrMorePreciseThanTheLimitIsAFormatError) {
    for (const char* format : {"{:.400000000f}", "{:>1025}", "{0:*^99999999999999999999}", "a {} b {:.2f} {:1025}"})
        EXPECT_THROW(FormatInvariant(format, 1.5, 2.5, 3.5), FormatError) << format;
    EXPECT_THROW(FormatWithCulture("{:.5000f}", 1.5), FormatError);

    EXPECT_GE(FormatInvariant("{:.1024f}", 1.5).size(), 1024u);
    EXPECT_EQ(FormatInvariant("{:>1024}", 7).size(), 1024u);
    // Braces written twice, argument numbers and a fill digit are no width.
    EXPECT_EQ(FormatInvariant("{{:99999}} {0:0>4}", 7), "{:99999} 0007");
    EXPECT_EQ(FormatInvariant("{1:.2f} {0}", 3, 2.5), "2.50 3");
}

} // namespace TextFormattingTests
} // namespace Veltor
