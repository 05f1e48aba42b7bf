#pragma once

// The compiled form shared by FlagExpression and FlagValueExpression: an
// integer expression over the levels of named flags (how many tokens are
// out for each), compiled once from its text into a postfix program.
//
// Text form, from the loosest binding to the tightest:
//     a || b      either is non-zero (1 or 0)
//     a && b      both are non-zero (1 or 0)
//     a == b, a != b
//     a < b, a <= b, a > b, a >= b
//     a + b, a - b
//     a * b
//     !a, -a      a is zero (1 or 0); negation
// with parentheses, whole numbers (int32), the words true (1) and false (0),
// and flag names: a letter or _ followed by letters, digits, _ and '.'. A
// name stands for its level; a name that has no level counts as 0. A '-'
// right between two names ("a-b") is refused: it is a name with '-' far
// more often than a difference, which is written "a - b".
// Operators of one rank group from the left. Arithmetic wraps around in 32
// bits. Bad text is a FormatError naming the text and the position.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// Flag name -> level; the same table the entity's state flags keep.
using FlagLevelTable = OrderedMap<std::string, int32_t>;

class FlagExpressionProgram {
public:
    // Parentheses and prefix operators nest at most this deep.
    static constexpr int32_t MaxNesting = 64;

    // FormatError for bad text.
    explicit FlagExpressionProgram(std::string_view text);

    // Every flag name the expression reads, each once, in order of first use.
    const std::vector<std::string>& FlagNames() const noexcept { return names_; }

    int32_t Evaluate(const FlagLevelTable& levels) const;

private:
    enum class Op : uint8_t {
        Push,
        Flag,
        Not,
        Negate,
        Add,
        Subtract,
        Multiply,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Equal,
        NotEqual,
        And,
        Or
    };
    struct Instruction {
        Op Code;
        int32_t Operand; // Push: the value; Flag: the index of the name
    };
    class Parser;

    std::vector<std::string> names_;
    std::vector<Instruction> program_;
    int32_t maxStack_ = 0;
};

} // namespace Veltor
