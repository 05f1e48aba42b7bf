#pragma once

// The targeter of the command that sends an entity to a service host
// (repair pad, rearming depot): it takes an entity of one of the host kinds,
// or, while the command needs forcing, any entity with the force modifier.

#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class ServiceHostTargeting {
public:
    // The handler compares the same name.
    static constexpr std::string_view Command = "Repair";
    static constexpr int32_t TargeterPriority = 5;

    // The command takes the target: with the force modifier while forcing is
    // required, else when the target is one of the host kinds.
    static bool TakesTarget(const ServiceHostCommandConfig& config, bool requiresForce, const SimEntity& target,
                            int32_t modifiers);
    // The target is one of the host kinds: the first cursor, else the second.
    static bool IsHostKind(const ServiceHostCommandConfig& config, const SimEntity& target);

    // The component's listing: nothing while it lists no targeter, else one
    // targeter bound to the configuration and to the component's
    // requires-force flag (both read on every test, so both must outlive
    // it). NullReferenceError for no configuration.
    static std::vector<std::shared_ptr<CommandTargetRule>> Targeters(const ServiceHostCommandConfig* config,
                                                                     bool noTargeter, const bool& requiresForce);
};

} // namespace Veltor::Common
