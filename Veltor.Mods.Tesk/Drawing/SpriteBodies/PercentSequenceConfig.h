#pragma once

// Shows one of a list of sequences on the entity's main body according to
// a percentage of the entity's progress (a charge, a build): the first
// sequence at 0, the last at 100, the others spread evenly in between.
//
//     PercentSequence:
//         Sequences: empty, quarter, half, full

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Tesk {

class PercentSequenceConfig : public ConditionalComponentConfig {
public:
    std::vector<std::string> Sequences;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
