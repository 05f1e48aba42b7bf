#pragma once

// Makes an entity a producer for the production types ProducedTypes lists
// (the production queues of its owner choose their producers by them). It
// releases what it produces through its exits. The second condition pauses
// it.

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ProductionExitSpawnerConfig : public TwoConditionComponentConfig {
public:
    std::vector<std::string> ProducedTypes;
    // Take the new owner's faction on an owner change.
    bool FactionFollowsOwner = false;

    // Exact, case-sensitive comparison.
    bool ProducesFor(std::string_view productionType) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
