#pragma once

// The charged abilities a computer participant aims, on the participant's
// own entity: one area decision per ability command, given as the entries
// of the Decisions node (each entry's key only names it):
//
//     AiChargeTimerModule:
//         Decisions:
//             Storm:
//                 CommandName: StormCommand
//                 Consideration@units:
//                     Weight: 100

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/AI/AreaDecision.h"

#include <string_view>
#include <vector>

namespace Veltor::Common {

class AiChargeTimerModuleConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DecisionsKey = "Decisions";

    std::vector<AreaDecision> Decisions;

    // Every entry under DecisionsKey, in order; ContentError when a decision
    // does not load or two share a CommandName.
    static std::vector<AreaDecision> LoadDecisions(const TextNode& node);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
