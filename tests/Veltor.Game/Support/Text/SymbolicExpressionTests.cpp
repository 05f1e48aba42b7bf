/*
 * Formulas over named integers are built from text and then evaluated against a symbol table.
 * Syntax errors surface as FormatError from the constructor, before any evaluation. The integer
 * and boolean classes refuse the same faulty texts; the first yields a number, the second whether
 * the result is nonzero. The helpers Int and Bool build and evaluate in one step, with no symbols
 * unless a table is given.
 */
#include "Veltor.Game/Support/Text/BooleanSymbolicExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Veltor {
namespace SymbolicExpressionTests {

int32_t Int(const std::string& text, const SymbolTable& symbols = SymbolicExpression::NoSymbols()) {
    return IntegerSymbolicExpression(text).Evaluate(symbols);
}

bool Bool(const std::string& text, const SymbolTable& symbols = SymbolicExpression::NoSymbols()) {
    return BooleanSymbolicExpression(text).Evaluate(symbols);
}

TEST(SymbolicExpression, RefusesFaultyTextsWhenBuilt) {
    // Binary operators need blanks round them. In "3 -5" the minus sign belongs to the number,
    // which leaves two operands side by side. The two long numbers lie just outside the int32_t
    // range.
    const char* faulty[] = {
        "a&&b",  "a+1",   "5-3",        "3 -5",        "()",    "(a",     ")",      "12a",        "a.",    "a & b",
        "a | b", "a = b", "",           "   ",         "a +",   "* a",    "a b",    "(a) (b)",    "a ! b", "$a",
        "a ,b",  "-",     "2147483648", "-2147483649", "a\xFF", "a &&  ", "(a + b", "a + (b * )",
    };
    for (const char* text : faulty) {
        EXPECT_THROW(IntegerSymbolicExpression{text}, FormatError) << text;
        EXPECT_THROW(BooleanSymbolicExpression{text}, FormatError) << text;
    }
}

TEST(SymbolicExpression, TokenizesNamesMinusSignsAndWhitespace) {
    IntegerSymbolicExpression name("a-b");
    EXPECT_EQ(name.Variables(), (std::set<std::string>{"a-b"}));
    // The minus sign is part of the name here. Read as a subtraction, the text would give 1 - 2 =
    // -1 and not 7.
    EXPECT_EQ(name.Evaluate({{"a-b", 7}, {"a", 1}, {"b", 2}}), 7);
    EXPECT_EQ(Int("a - b", {{"a", 1}, {"b", 2}}), -1);
    EXPECT_EQ(Int("3 - 5"), -2);
    EXPECT_EQ(Int("- 5"), -5);
    EXPECT_EQ(Int("-x", {{"x", 4}}), -4);
    EXPECT_TRUE(Bool("!a"));
    EXPECT_EQ(Int("(a)", {{"a", 3}}), 3);
    EXPECT_EQ(Int("u.v$w@x_#", {{"u.v$w@x_#", 9}}), 9);
    // Unicode whitespace separates; a non-ASCII letter starts a name; the
    // error names UTF-16 positions.
    EXPECT_EQ(Int("1\u3000+\u00A02"), 3);
    EXPECT_EQ(Int("\u00e9t\u00e9 * 2", {{"\u00e9t\u00e9", 4}}), 8);
    // The emoji takes two UTF-16 units, so counted from 0 the plus sign stands at position 3; in
    // UTF-8 bytes it would be 5.
    try {
        IntegerSymbolicExpression("\U0001F600x+1");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("position 3"), std::string::npos) << e.what();
    }
}

TEST(SymbolicExpression, EvaluatesWithPrecedenceAndWrapAround) {
    // Division and remainder by zero give 0 and raise no error, and arithmetic wraps at 32 bits.
    // Operators of equal rank group from the left: 10 - 3 - 2 is 5, not 9. Comparison binds
    // tighter than equality, so 3 < 4 == true becomes 1 == 1.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"2 + 3 * 4", 14},
        {"-2 * 3", -6},
        {"(2 + 3) * 4", 20},
        {"7 / 0", 0},
        {"7 % 0", 0},
        {"-7 / 2", -3},
        {"-7 % 2", -1},
        {"10 - 3 - 2", 5},
        {"- - 5", 5},
        {"~0", -1},
        {"true", 1},
        {"false + true", 1},
        {"true == 1", 1},
        {"3 < 4 == true", 1},
        {"2147483647 + 1", std::numeric_limits<int32_t>::min()},
        {"-2147483648 / -1", std::numeric_limits<int32_t>::min()},
        {"-2147483648 % -1", 0},
        {"-2147483648 * -1", std::numeric_limits<int32_t>::min()},
        {"- -2147483648", std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(Int(c.text), c.value) << c.text;
}

TEST(SymbolicExpression, BooleanLogicAndMissingNames) {
    EXPECT_TRUE(Bool("x", {{"x", 5}}));
    EXPECT_FALSE(Bool("x", {{"x", 0}}));
    // A name missing from the table counts as 0.
    EXPECT_FALSE(Bool("x"));
    // (not a) or (b and c)
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(Bool("!a || b && c", {{"a", a}, {"b", b}, {"c", c}}), !a || (b && c));
    EXPECT_EQ(BooleanSymbolicExpression("a && (b || a)").Variables(), (std::set<std::string>{"a", "b"}));
    // Logical operators yield 0 or 1 and not an operand, so the 7 on the right gives 1.
    EXPECT_EQ(Int("a && 0 || 7"), 1);
}

TEST(SymbolicExpression, DeepFormulasNeedNoNativeStack) {
    std::string text;
    // At this depth, a parser or evaluator that used one call frame per level could exhaust the
    // native stack.
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) text += "(";
    text += "1";
    for (int i = 0; i < depth; ++i) text += ")";
    EXPECT_EQ(Int(text), 1);
    std::string negations;
    for (int i = 0; i < depth; ++i) negations += "!";
    // An even number of negations cancels out, so the results are those of 1 and 0 alone.
    EXPECT_TRUE(Bool(negations + "1")); // an even count
    EXPECT_FALSE(Bool(negations + "0"));
    // All brackets open at the start and each closes after one more "+ 1", so the additions nest
    // 100000 deep on the left and the sum is 100001.
    std::string sum(depth, '(');
    sum += "1";
    for (int i = 0; i < depth; ++i) sum += " + 1)";
    EXPECT_EQ(Int(sum), depth + 1);
}

} // namespace SymbolicExpressionTests
} // namespace Veltor
