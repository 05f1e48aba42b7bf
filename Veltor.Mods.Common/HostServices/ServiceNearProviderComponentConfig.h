#pragma once

// The settings of the command that sends a damaged entity near an allied
// service host (one that mends what comes within reach):
//
//     ServiceNearProviderComponent:
//         HostNames: repair-bay
//         Distance: 4096
//
// The fields are those of ServiceHostCommandConfig; Distance is how close,
// in world units, the entity must come.

#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"

namespace Veltor::Common {

class ServiceNearProviderComponentConfig final : public ComponentConfig {
public:
    std::set<std::string> HostNames;
    std::string Voice{ServiceHostCommandConfig::DefaultVoice};
    std::shared_ptr<const FlagExpression> ForceFlag;
    std::string Cursor{ServiceHostCommandConfig::DefaultCursor};
    std::string SecondCursor{ServiceHostCommandConfig::DefaultBlockedCursor};
    int32_t Distance = 4096;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
