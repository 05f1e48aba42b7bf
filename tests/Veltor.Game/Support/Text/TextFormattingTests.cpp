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

} // namespace TextFormattingTests
} // namespace Veltor
