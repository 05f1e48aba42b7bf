/*
 * Keeps each expression's text beside its compiled program and hands out shared instances through
 * one function-local cache, which is built thread-safely on the first call.
 */
#include "Veltor.Game/DataTree/FlagValueExpression.h"

namespace Veltor {

FlagValueExpression::FlagValueExpression(std::string_view text) : text_(text), program_(text) {}

KeyedMemoCache<std::string, std::shared_ptr<const FlagValueExpression>>& FlagValueExpressionCache() {
    static KeyedMemoCache<std::string, std::shared_ptr<const FlagValueExpression>> cache(
        [](const std::string& text) { return std::make_shared<const FlagValueExpression>(text); });
    return cache;
}

} // namespace Veltor
