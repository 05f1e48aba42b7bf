#pragma once

// Makes an entity type producible: the queues of the listed types offer it
// once its owner meets the prerequisites, and no more than BuildLimit of it
// may be owned at once (below 1: no limit).
//
// Every entity of a producible type carries a ProducibleComponent, so that
// what a participant owns of each type can be counted through the world's
// registry without walking every entity.
//
// ForcedFaction, when set, is the faction a produced entity is drawn for
// whatever the producer's; the icon names and the two display values are
// read by the palettes and panels (PaletteOrder is also copied into every
// production item and sorts the production palette).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class ProducibleConfig : public ComponentConfig {
public:
    std::set<std::string> QueueTypes;
    // Prerequisite names, with the "!" and "~" marks.
    std::vector<std::string> Prerequisites;
    // The production type the exits are chosen by; unset: the queue's type.
    std::optional<std::string> ProductionType;
    int32_t BuildLimit = 0;
    // -1: the duration follows the cost.
    int32_t BuildDuration = -1;
    int32_t BuildDurationPercent = 100;
    std::optional<std::string> ForcedFaction;
    std::string IconSequence = "icon";
    std::string IconPalette = "chrome";
    int32_t DisplayValue = 0;
    int32_t PaletteOrder = 0;
    // The message key of the production tooltip's description; empty: none.
    std::string Description;

    bool HasBuildLimit() const noexcept { return BuildLimit >= 1; }
    // The forced faction when it is set and not empty, else the given one.
    const std::string& FactionOr(const std::string& fallback) const noexcept {
        return ForcedFaction.has_value() && !ForcedFaction->empty() ? *ForcedFaction : fallback;
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
