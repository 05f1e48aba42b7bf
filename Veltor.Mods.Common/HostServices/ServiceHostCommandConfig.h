#pragma once

// The settings of the command that sends a damaged or under-supplied entity
// to an allied service host (a repair pad, a rearming depot):
//
//     ServiceHostCommand:
//         HostNames: repair-pad, depot
//         ForceFlag: docked
//
// HostNames are the descriptor names of the hosts that serve the entity.
// While ForceFlag holds over the entity's flags, aiming at a host needs the
// force-move modifier. Cursor shows over a host the entity needs, and
// SecondCursor over one while it needs nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor {
class FlagExpression;
}

namespace Veltor::Common {

class ServiceHostCommandConfig final : public ComponentConfig {
public:
    // Shared by the service and structure repair commands.
    static constexpr std::string_view DefaultVoice = "Action";
    static constexpr std::string_view DefaultCursor = "enter";
    static constexpr std::string_view DefaultBlockedCursor = "enter-blocked";

    std::set<std::string> HostNames;
    std::string Voice{DefaultVoice};
    std::shared_ptr<const FlagExpression> ForceFlag;
    std::string Cursor{DefaultCursor};
    std::string SecondCursor{DefaultBlockedCursor};
    // Read by no operation of the command itself.
    int32_t ExtraAmount = -1;

    ServiceHostCommandConfig() = default;
    ServiceHostCommandConfig(std::set<std::string> hostNames, std::string cursor, std::string secondCursor)
        : HostNames(std::move(hostNames)), Cursor(std::move(cursor)), SecondCursor(std::move(secondCursor)) {}

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
