#pragma once

// A charged ability that creates one entity of EntityName for its owner at
// a cell the owner picks, with the arrival sound and a visual effect there,
// and that removes the entity again after TimeToLive ticks (a negative time
// to live keeps it). A valid cell lies on the map, is not hidden unless
// AllowHiddenTargets, and has one of TerrainTypes when those are given.
// The visual effect needs both a sequence and a palette; with
// OwnerPalette the owner's internal name is appended to the palette.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Veltor::Common {

class EntitySpawnAbilityConfig final : public ChargedAbilityConfig {
public:
    EntitySpawnAbilityConfig() : ChargedAbilityConfig("EntitySpawnAbilityConfig") {}

    // Kept in lower case once the rules are loaded.
    std::string EntityName;
    std::optional<std::set<std::string>> TerrainTypes;
    std::string ArrivalSound;
    std::string EffectImage;
    std::string EffectSequence;
    std::string EffectPalette;
    int32_t TimeToLive = 250;
    bool AllowHiddenTargets = true;
    bool OwnerPalette = false;

    // ContentError naming the configuration's owner when EntityName is no
    // entity type of the rules: carrying the ability out would fail to
    // create it.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
