#pragma once

// Runs an AreaFlagGrantAbilityConfig. Targets are taken in the order their
// entities are first seen over the footprint cells (each once), so grants
// are made in that order on every peer.

#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbilityConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ExternalFlagGranter;

class AreaFlagGrantAbility final : public ChargedAbility {
public:
    AreaFlagGrantAbility(SimEntity& entity, const AreaFlagGrantAbilityConfig& config);

    const AreaFlagGrantAbilityConfig& GrantConfig() const noexcept { return *config_; }
    // The footprint without its whitespace.
    const std::string& FootprintCharacters() const noexcept { return footprint_; }

    // At a cell and the footprint around it.
    AimingStyle Aiming() const override { return AimingStyle::Footprint; }
    // The shared part and the use notice, the activation voice, the target
    // sound at the target, then one grant to each target on the footprint
    // around the target's cell, through its first accepting granter. A
    // target without a centre gets nothing past the shared part.
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;

    // The distinct entities on the footprint cells around the cell that are
    // targets, first seen first.
    std::vector<SimEntity*> TargetsAt(PackedCell cell) const;
    bool IsTarget(const SimEntity& candidate) const;
    bool AcceptsGranter(const ExternalFlagGranter& granter) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ExternalFlagGranter* AcceptingGranter(SimEntity& target) const;

    const AreaFlagGrantAbilityConfig* config_;
    std::string footprint_;
};

// The text without its whitespace characters.
std::string WithoutWhitespace(std::string_view text);

} // namespace Veltor::Common
