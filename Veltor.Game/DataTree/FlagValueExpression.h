#pragma once

// A number computed from an entity's state flags, read from the rules: an
// expression text (see FlagExpressionProgram for its form) compiled once,
// whose value is the int32 it computes. Immutable and shared by text
// (FlagValueExpressionCache).

#include "Veltor.Game/DataTree/FlagExpressionProgram.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FlagValueExpression {
public:
    // FormatError for text that is not an expression.
    explicit FlagValueExpression(std::string_view text);

    const std::string& Text() const noexcept { return text_; }
    const std::vector<std::string>& FlagNames() const noexcept { return program_.FlagNames(); }
    int32_t Evaluate(const FlagLevelTable& levels) const { return program_.Evaluate(levels); }

private:
    std::string text_;
    FlagExpressionProgram program_;
};

// The process-wide expressions by text, each compiled on first use.
KeyedMemoCache<std::string, std::shared_ptr<const FlagValueExpression>>& FlagValueExpressionCache();

} // namespace Veltor
