#pragma once

// A formula of rules and layouts, such as the enabling condition of a rule
// component ("!disabled && powered") or the size of a control
// ("WINDOW_WIDTH / 2 - 20"). The text is checked completely and compiled
// once, when the formula is built, so that a faulty rule or layout fails as
// it is loaded; evaluating it then never fails.
//
// The language: int32 and boolean values, integer literals, true and false,
// variables, parentheses and the operators ! - ~ (prefix), && ||, == != < <=
// > >=, + - * / %. Binary operators must stand between whitespace ("a + 1",
// never "a+1"); identifiers may contain - . $ @ inside ("unit-count" is one
// name); a minus sign directly before a digit always starts a negative
// literal. Booleans read as integers are 1 and 0; integers read as booleans
// are whether they are not 0. Arithmetic wraps around; division and
// remainder by 0 give 0, and INT32_MIN / -1 gives INT32_MIN (remainder 0),
// the wrap-around of the other operators.
//
// The compiled form is a small stack machine, so that a deeply nested
// formula cannot exhaust the native stack, neither when it is built nor
// when it is evaluated. Errors in the text are FormatErrors naming the
// tokens and their 0-based positions, counted in UTF-16 code units.

#include "Veltor.Game/Support/Text/ExpressionToken.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {

// Names to values; a name that is not present reads as 0.
using SymbolTable = std::unordered_map<std::string, int32_t>;

class SymbolicExpression {
public:
    // The value types a formula computes.
    enum class ResultType : int32_t { Boolean, Integer };

    virtual ~SymbolicExpression() = default;

    const std::string& Expression() const noexcept { return expression_; }
    // Every name the text uses.
    const std::set<std::string>& Variables() const noexcept { return variables_; }

    // The value of the name in the table, 0 when it is missing.
    static int32_t LookupSymbol(const std::string& name, const SymbolTable& symbols);
    // An empty table, for formulas without variables.
    static const SymbolTable& NoSymbols();

    // The tokens of the text in order, checked as the constructors check
    // them (FormatError for the first fault).
    static std::vector<ExpressionToken> Tokenize(std::string_view text);

protected:
    // Checks and compiles the text; FormatError for any fault in it.
    SymbolicExpression(std::string expression, ResultType type);
    SymbolicExpression(const SymbolicExpression&) = default;
    SymbolicExpression& operator=(const SymbolicExpression&) = default;

    // The compiled function, with 0 and 1 for booleans.
    int32_t Run(const SymbolTable& symbols) const;

private:
    enum class Op : uint8_t {
        Constant,
        Variable,
        Not,
        Negate,
        Complement,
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
        ToBoolean,
    };
    struct Instruction {
        Op Code;
        int32_t Operand; // a constant, or an index into names_
    };

    void Compile(const std::vector<ExpressionToken>& tokens, ResultType type);

    std::string expression_;
    std::set<std::string> variables_;
    std::vector<Instruction> program_;
    std::vector<std::string> names_;
    std::size_t maxDepth_ = 0;
};

} // namespace Veltor
