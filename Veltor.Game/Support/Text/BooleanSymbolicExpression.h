#pragma once

// A formula whose value is a boolean (see SymbolicExpression): "a && b",
// and an integer formula is true when it is not 0.

#include "Veltor.Game/Support/Text/SymbolicExpression.h"

namespace Veltor {

class BooleanSymbolicExpression final : public SymbolicExpression {
public:
    // FormatError for any fault in the text.
    explicit BooleanSymbolicExpression(std::string expression)
        : SymbolicExpression(std::move(expression), ResultType::Boolean) {}

    bool Evaluate(const SymbolTable& symbols) const { return Run(symbols) != 0; }
};

} // namespace Veltor
