#pragma once

// The settings of a player that now and then plays one of a few sequences
// once on a named body of the entity: a gap of Interval ticks (one value,
// or a range from the first value up to the second), then a randomly chosen
// sequence, then a new gap.
//
//     RandomBodyIdle:
//         Sequences: special, yawn
//         Interval: 500, 900
//         BodyName: body
//
// The rules fail to load without a sequence, with more than two interval
// values, or with a range that ends below its start.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoopConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class RandomBodyIdleConfig : public ConditionalComponentConfig {
public:
    static constexpr int32_t DefaultInterval = 750;

    std::vector<std::string> Sequences{std::string(NotifiedLoopConfig::DefaultSequenceName)};
    std::vector<int32_t> Interval{DefaultInterval};
    std::string BodyName;

    RandomBodyIdleConfig();

    // ContentError naming the kind and the field for the cases above.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
