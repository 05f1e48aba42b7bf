#pragma once

// Runs a GroupRelocationAbilityConfig. Its command names the destination
// cell as the target and the source area's centre as the extra cell; every
// entity of the group in the source area gets a relocation, on the
// ability's entity's behalf, to its own cell moved by (destination -
// origin), clamped to the map. A command whose origin or destination lies
// off the map can only come from a faulty or hostile peer: it is logged and
// moves nothing.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbilityConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class GroupRelocationAbility final : public Common::ChargedAbility {
public:
    static constexpr std::string_view LogChannel = "commands";

    GroupRelocationAbility(SimEntity& entity, const GroupRelocationAbilityConfig& config);

    const GroupRelocationAbilityConfig& GroupConfig() const noexcept { return *config_; }
    // The footprint without its whitespace.
    const std::string& FootprintCharacters() const noexcept { return footprint_; }

    Common::AimingStyle Aiming() const override { return Common::AimingStyle::Own; }
    // Makes the source pick (GroupRelocationSourceMode) the world's input
    // mode; defined beside that mode, in the module's interface folder.
    void BeginAiming(const std::string& commandName, Common::ChargeTimerManager& manager) override;
    // The shared part and the use notice, then the group's relocations.
    void CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) override;

    // The distinct entities on the footprint cells around the cell whose
    // cooldown component is enabled, first seen first.
    std::vector<SimEntity*> CollectQueryResults(PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const GroupRelocationAbilityConfig* config_;
    std::string footprint_;
};

} // namespace Veltor::Tesk
