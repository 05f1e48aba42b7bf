#pragma once

// Plays a sequence on a named body when the entity comes to rest on the
// ground over one of the listed terrain types (then, when it has played, a
// follow-on sequence), and another sequence when it leaves that state.
//
//     ConditionSequence:
//         TerrainTypes: Water
//         ActiveSequence: settle
//         ExtraSequence: settled
//         InactiveSequence: rise

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Tesk {

class ConditionSequenceConfig : public ConditionalComponentConfig {
public:
    std::set<std::string> TerrainTypes{"Water"};
    std::string ActiveSequence;
    std::string InactiveSequence;
    std::string ExtraSequence;
    std::string Body;

    ConditionSequenceConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
