/*
 * Retries share one callback, which reads the latest stored argument when it runs instead of
 * capturing its own.
 */
#include "Veltor.Mods.Common/Combat/Attacks/MultiParameterSteps.h"

namespace Veltor::Common {

void MultiParameterSteps::RetryWith(int32_t argument) {
    retryArgument_ = argument;
    if (retryCallback_ == nullptr)
        retryCallback_ = std::make_unique<Callback>([this](std::optional<int32_t>) { RetryWith(retryArgument_); });
    Retry(argument, *retryCallback_);
}

} // namespace Veltor::Common
