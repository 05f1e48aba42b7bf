/*
 * Checks that a text of flag names, numbers and operators is parsed on construction and then
 * evaluated against a table of integer levels. FlagValueExpression yields the 32-bit result
 * itself, and FlagExpression yields whether that result is non-zero. Bad text throws a FormatError
 * from the constructor, so no Evaluate call is needed to find it. The last test covers the caches
 * that hand out parsed expressions by their text.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/FlagValueExpression.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace FlagExpressionTests {

FlagLevelTable Levels(std::initializer_list<std::pair<const char*, int32_t>> entries) {
    FlagLevelTable levels;
    for (const auto& [name, level] : entries) levels.Add(name, level);
    return levels;
}

TEST(FlagExpressionTest, ValuesFollowTheRanksOfTheOperators) {
    const FlagLevelTable levels = Levels({{"ammo", 3}, {"cloaked", 1}, {"moving", 0}, {"unit.rank", 2}});
    struct Case {
        const char* text;
        int32_t value;
    };
    // A name the table lacks reads as 0, and comparisons and '!' yield 0 or 1, so they can feed
    // arithmetic: '!!ammo' goes 3, 0, 1. The unary minus binds before the sum, so '-ammo + 1' is
    // -3 + 1 = -2.
    const Case cases[] = {
        {"ammo", 3},
        {"absent", 0},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3}, // from the left
        {"-ammo + 1", -2},
        {"!moving", 1},
        {"!!ammo", 1},
        {"ammo > 2 && cloaked", 1},
        {"ammo >= 4 || moving", 0},
        {"moving || cloaked && ammo == 3", 1}, // && binds tighter than ||
        {"ammo != 3 == false", 1},             // relations before equalities, equalities from the left
        {"1 < 2 < 3", 1},
        {"unit.rank <= 2", 1},
        {"true + true", 2},
        {"2147483647 + 1", INT32_MIN}, // wraps around
        {"  ammo\t*\n2 ", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlagValueExpression(c.text).Evaluate(levels), c.value) << c.text;
        // Any non-zero value counts as true, negative ones included: '-ammo + 1' gives -2 and so
        // holds.
        EXPECT_EQ(FlagExpression(c.text).Evaluate(levels), c.value != 0) << c.text;
    }
}

TEST(FlagExpressionTest, KeepsItsTextAndTheNamesItReadsOnceEach) {
    const FlagExpression e("cloaked && (ammo > 1 || !cloaked) && true");
    EXPECT_EQ(e.Text(), "cloaked && (ammo > 1 || !cloaked) && true");
    // Names come in order of first appearance, and the literal 'true' is not among them.
    EXPECT_EQ(e.FlagNames(), (std::vector<std::string>{"cloaked", "ammo"}));
    EXPECT_FALSE(e.Evaluate(FlagLevelTable()));
}

TEST(FlagExpressionTest, TextThatIsNoExpressionIsAFormatError) {
    // 2147483648 is one above the int32_t maximum: a literal out of range is refused, although a
    // sum that overflows wraps.
    const char* bad[] = {"", "  ", "a &&", "(a", "a)", "a & b", "1a", "a b", "2147483648", "$", "a = b", "!= a"};
    for (const char* text : bad) EXPECT_THROW(FlagExpression{text}, FormatError) << text;

    std::string deep(FlagExpressionProgram::MaxNesting + 1, '(');
    deep += "a" + std::string(FlagExpressionProgram::MaxNesting + 1, ')');
    EXPECT_THROW(FlagExpression{deep}, FormatError);
    // Prefix operators must hit a limit too, even with no parenthesis in the text.
    EXPECT_THROW(FlagExpression{std::string(100000, '!') + "a"}, FormatError);
    EXPECT_NO_THROW(FlagExpression{std::string(FlagExpressionProgram::MaxNesting, '(') + "a" +
                                   std::string(FlagExpressionProgram::MaxNesting, ')')});

    try {
        FlagExpression("ammo >");
        FAIL();
    } catch (const FormatError& e) {
        // Positions count from 1, so the end of this six-character text is position 7.
        EXPECT_STREQ(e.what(), "'ammo >' is not a flag expression: a value is missing at the end (at position 7).");
    }
}

TEST(FlagExpressionTest, ANameWithADashIsRefusedNamingItAndASpacedMinusIsADifference) {
    for (const char* text : {"crawler-planted", "!in-apc && ready", "a.b-c-d > 0"}) {
        SCOPED_TRACE(text);
        try {
            FlagExpression{text};
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("holds '-'"), std::string::npos) << e.what();
        }
    }
    try {
        FlagExpression("ready && in-apc");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "'ready && in-apc' is not a flag expression: the flag name 'in-apc' holds '-', which "
                               "reads as a minus (at position 12); put spaces around a minus.");
    }
    const FlagLevelTable levels = Levels({{"ammo", 3}, {"spent", 1}});
    // A space on either side, or a number as one operand, makes the dash a minus; each text is 3 -
    // 1.
    for (const char* text : {"ammo - spent", "ammo -spent", "ammo- spent", "ammo-1", "3-spent"})
        EXPECT_EQ(FlagValueExpression(text).Evaluate(levels), 2) << text;
}

TEST(FlagExpressionTest, TheCachesShareOneExpressionPerTextAndStoreNoFailure) {
    auto a = FlagExpressionCache().Get(std::string("cache.one > 0"));
    EXPECT_EQ(FlagExpressionCache().Get(std::string("cache.one > 0")), a);
    // The key is the exact text, so spacing alone makes a separate entry.
    EXPECT_NE(FlagExpressionCache().Get(std::string("cache.one>0")), a); // another text
    EXPECT_THROW(FlagExpressionCache().Get(std::string("cache.one >")), FormatError);
    EXPECT_FALSE(FlagExpressionCache().ContainsKey(std::string("cache.one >")));

    auto v = FlagValueExpressionCache().Get(std::string("cache.one > 0"));
    EXPECT_EQ(FlagValueExpressionCache().Get(std::string("cache.one > 0")), v);
}

} // namespace FlagExpressionTests
} // namespace Veltor
