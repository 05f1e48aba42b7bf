#pragma once

// A condition over an entity's state flags, read from the rules: an
// expression text (see FlagExpressionProgram for its form) compiled once.
// It holds when its value is not zero; a name that has no level counts as
// not set. Immutable, so one object serves every user of the same text
// (FlagExpressionCache).

#include "Veltor.Game/DataTree/FlagExpressionProgram.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FlagExpression {
public:
    // FormatError for text that is not an expression.
    explicit FlagExpression(std::string_view text);

    const std::string& Text() const noexcept { return text_; }
    // Every flag name the condition reads, each once.
    const std::vector<std::string>& FlagNames() const noexcept { return program_.FlagNames(); }
    bool Evaluate(const FlagLevelTable& levels) const { return program_.Evaluate(levels) != 0; }

private:
    std::string text_;
    FlagExpressionProgram program_;
};

// The process-wide expressions by text, each compiled on first use. A text
// that does not compile stores nothing and raises the FormatError again.
KeyedMemoCache<std::string, std::shared_ptr<const FlagExpression>>& FlagExpressionCache();

} // namespace Veltor
