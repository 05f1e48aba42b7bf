#pragma once

// Makes the entities of a descriptor selectable by the local player:
//
//     Selectable:
//         Priority: 10              # by default 10, and 3 for a building
//         PriorityModifiers: 1      # answers Ctrl held alone at the top
//         Class: infantry           # a double tap selects this class in view
//         Voice: Select
//
// The selection class defaults to the descriptor's name. Without a
// priority of its own an entity that stands on a footprint (a building)
// ranks below the others, so that a box over units and buildings takes the
// units; a click on a building alone still selects it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Mods.Common/World/SelectionVoiceSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class SelectableConfig final : public ComponentConfig,
                               public SelectablePrioritySource,
                               public SelectionVoiceSource,
                               public RuleSetLoadedHook {
public:
    static constexpr int32_t DefaultPriority = 10;
    static constexpr int32_t BuildingPriority = 3;

    // None: worked out when the rule set is loaded (see above).
    std::optional<int32_t> Priority;
    // Loaded as PriorityModifiers.
    int32_t Modifiers = 0;
    std::string Class;
    std::string Voice;

    int32_t SelectionPriority() const override { return Priority.value_or(derivedPriority_); }
    int32_t PriorityModifiers() const override { return Modifiers; }
    std::string_view SelectionVoice() const override { return Voice; }

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t derivedPriority_ = DefaultPriority;
};

} // namespace Veltor::Common
