/*
 * Raises the error for a lookup by configuration that found nothing. The test matches the one in
 * ChooseInit, so a named component's message mentions both searches that failed, the named and the
 * unnamed.
 */
#include "Veltor.Game/Entities/EntityInitLookup.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Detail {

void ThrowNoInitFor(const TypeInfo& initType, const ComponentConfig* config) {
    if (config != nullptr && !config->InstanceName.empty())
        throw InvalidOperationError(fmt::format("There is no '{}' for the component named '{}', nor an unnamed one.",
                                                initType.Name(), config->InstanceName));
    throw InvalidOperationError(fmt::format("There is no unnamed '{}'.", initType.Name()));
}

} // namespace Veltor::Detail
