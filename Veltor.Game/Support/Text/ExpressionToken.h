#pragma once

// The pieces of the formula language of rules and layouts: how a character
// is classed, the kinds of tokens with their fixed properties, and one token
// as the tokenizer hands it over. See SymbolicExpression.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

// The class of one UTF-16 code unit.
enum class ExpressionCharClass : int32_t {
    Whitespace = 0, // tab, line feed, carriage return, space and every other Unicode white space
    Operator = 1,   // ! " % & ' ( ) * + , / : ; < = > ? [ ] ^ { | } ~
    Inner = 2,      // $ - . @ : inside identifiers, never at their end
    Letter = 3,     // anything else that is no digit (letters, _, #, \, `, non-ASCII)
    Digit = 4,      // 0 to 9
};

ExpressionCharClass ClassifyExpressionChar(char16_t c) noexcept;

enum class ExpressionTokenKind : int32_t {
    False,
    True,
    Number,
    Variable,
    OpenParen,
    CloseParen,
    Not,
    Negate,
    OnesComplement,
    And,
    Or,
    Equals,
    NotEquals,
    LessThan,
    LessThanOrEqual,
    GreaterThan,
    GreaterThanOrEqual,
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    // Never in a token list: the missing token before the first.
    Invalid,
};

inline constexpr int32_t ExpressionTokenKindCount = static_cast<int32_t>(ExpressionTokenKind::Invalid) + 1;

struct ExpressionTokenInfo {
    // Operand sides.
    static constexpr int32_t LeftOperand = 1;
    static constexpr int32_t RightOperand = 2;
    // Whitespace needs.
    static constexpr int32_t WhitespaceBefore = 1;
    static constexpr int32_t WhitespaceAfter = 2;

    std::string_view Symbol; // for messages
    int32_t Precedence = 0;
    int32_t OperandSides = 0;
    int32_t Whitespace = 0;
    int32_t Associativity = 0; // 1: right, 0: left
    int32_t OpensGroup = 0;
    int32_t ClosesGroup = 0;

    constexpr bool TakesLeft() const { return (OperandSides & LeftOperand) != 0; }
    constexpr bool TakesRight() const { return (OperandSides & RightOperand) != 0; }
    constexpr bool IsRightAssociative() const { return Associativity == 1; }

    // The info of a kind, from a table in kind order.
    static const ExpressionTokenInfo& Of(ExpressionTokenKind kind) noexcept;
};

struct ExpressionToken {
    ExpressionTokenKind Kind = ExpressionTokenKind::Invalid;
    // Where the token starts, in UTF-16 code units from the start of the text.
    int32_t Index = 0;
    // A number's value.
    int32_t Value = 0;
    // A number's literal or a variable's name.
    std::string Text;

    const ExpressionTokenInfo& Info() const noexcept { return ExpressionTokenInfo::Of(Kind); }
    std::string_view Symbol() const noexcept { return Info().Symbol; }
    bool IsOperand() const noexcept {
        return Kind == ExpressionTokenKind::False || Kind == ExpressionTokenKind::True ||
               Kind == ExpressionTokenKind::Number || Kind == ExpressionTokenKind::Variable;
    }
};

} // namespace Veltor
