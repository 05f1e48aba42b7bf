#pragma once

// The tuning of a computer participant's deploying, on the participant's
// own entity: which units unpack into buildings, which buildings anchor the
// base and which may make a new deployer, how many anchors are enough, how
// often the check runs and the ring a deploy cell is searched in. Names are
// descriptor names compared exactly; distances are in cells.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class AiDeployManagerConfig final : public ConditionalComponentConfig {
public:
    // Also the types asked for when a deployer is needed.
    std::set<std::string> DeployerTypes;
    std::set<std::string> AnchorTypes;
    std::set<std::string> ProducerTypes;
    // A deployer is asked for only while fewer anchors than this stand.
    int32_t MinimumAnchors = 1;
    int32_t CheckInterval = 20;
    int32_t DeployMinDistance = 2;
    // The ring's outer radius near an anchor; without DeployNearAnchor (or
    // without anchors) the search goes up to the map's largest range.
    int32_t DeployMaxDistance = 20;
    bool DeployNearAnchor = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
