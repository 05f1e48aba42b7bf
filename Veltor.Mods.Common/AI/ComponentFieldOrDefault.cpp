/*
 * Returns the fallback itself when the descriptor has no producible configuration and otherwise
 * lets that configuration decide, without copying either string.
 */
#include "Veltor.Mods.Common/AI/ComponentFieldOrDefault.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

namespace Veltor::Common {

const std::string& ComponentFieldOrDefault(const EntityDescriptor& descriptor, const std::string& fallback) {
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    return producible == nullptr ? fallback : producible->FactionOr(fallback);
}

} // namespace Veltor::Common
