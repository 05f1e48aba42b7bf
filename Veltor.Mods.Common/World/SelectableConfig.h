#pragma once

// Makes the entities of a descriptor selectable by the local player:
//
//     Selectable:
//         Priority: 10
//         PriorityModifiers: 1      # answers Ctrl held alone at the top
//         Class: infantry           # a double tap selects this class in view
//         Voice: Select
//
// The selection class defaults to the descriptor's name.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Mods.Common/World/SelectionVoiceSource.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class SelectableConfig final : public ComponentConfig, public SelectablePrioritySource, public SelectionVoiceSource {
public:
    int32_t Priority = 10;
    // Loaded as PriorityModifiers.
    int32_t Modifiers = 0;
    std::string Class;
    std::string Voice;

    int32_t SelectionPriority() const override { return Priority; }
    int32_t PriorityModifiers() const override { return Modifiers; }
    std::string_view SelectionVoice() const override { return Voice; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
