#pragma once

// A formula whose value is an int32 (see SymbolicExpression): "2 + 3 * 4",
// and a boolean formula gives 1 or 0.

#include "Veltor.Game/Support/Text/SymbolicExpression.h"

namespace Veltor {

class IntegerSymbolicExpression final : public SymbolicExpression {
public:
    // FormatError for any fault in the text.
    explicit IntegerSymbolicExpression(std::string expression)
        : SymbolicExpression(std::move(expression), ResultType::Integer) {}

    int32_t Evaluate(const SymbolTable& symbols) const { return Run(symbols); }
};

} // namespace Veltor
