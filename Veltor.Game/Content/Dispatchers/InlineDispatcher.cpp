/*
 * Hands out one shared instance, built on first use under the language's thread-safe static
 * initialisation, and raises the same error for whatever work is posted.
 */
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

const std::shared_ptr<InlineDispatcher>& InlineDispatcher::Instance() {
    static const std::shared_ptr<InlineDispatcher> instance = std::make_shared<InlineDispatcher>();
    return instance;
}

void InlineDispatcher::Post(std::function<void()> /*work*/) {
    throw InvalidOperationError("Content opened by a host runs its work in place; nothing can be posted to it.");
}

} // namespace Veltor
