/*
 * Compiles a condition text during construction, and keeps a function-local static cache whose
 * factory builds one shared, constant expression for a given text.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"

namespace Veltor {

FlagExpression::FlagExpression(std::string_view text) : text_(text), program_(text) {}

KeyedMemoCache<std::string, std::shared_ptr<const FlagExpression>>& FlagExpressionCache() {
    static KeyedMemoCache<std::string, std::shared_ptr<const FlagExpression>> cache(
        [](const std::string& text) { return std::make_shared<const FlagExpression>(text); });
    return cache;
}

} // namespace Veltor
