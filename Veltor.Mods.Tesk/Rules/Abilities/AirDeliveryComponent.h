#pragma once

// Runs an AirDeliveryComponentConfig. Carrying it out at a target with a
// centre queues the delivery for the end of the tick (AirDeliveryTask); the
// shared part of the ability waits for the delivery to find its target good
// (DeferredLaunch).

#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/SpawnPositionFunction.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class AirDeliveryComponent final : public Common::ChargedAbility {
public:
    static constexpr std::string_view LogChannel = "commands";

    // Builds the per-type tables from the resolved flying configurations
    // (see AirDeliveryComponentConfig::RuleSetLoaded).
    AirDeliveryComponent(SimEntity& entity, const AirDeliveryComponentConfig& config);

    const AirDeliveryComponentConfig& DeliveryConfig() const noexcept { return *config_; }
    const std::vector<std::string>& UnitTypes() const noexcept { return unitTypes_; }
    const std::vector<SpawnPositionFunction>& SpawnPositions() const noexcept { return spawnPositions_; }
    const std::vector<std::set<std::string>>& LandableTerrain() const noexcept { return landableTerrain_; }

    // A peer's target without a centre is logged and does nothing.
    void CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) override;

    // The map holds the cell and some cell within the radius passes
    // AreaCellTest.
    bool CanDeliverAt(const SimulationWorld& world, PackedCell cell) const;
    // Some unit type lands on the cell's terrain and no entity stands in it.
    bool AreaCellTest(const SimulationWorld& world, PackedCell cell) const;
    // The configured radius within the map's own range table.
    int32_t RadiusFor(const SimulationWorld& world) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AirDeliveryComponentConfig* config_;
    std::vector<std::string> unitTypes_;
    std::vector<SpawnPositionFunction> spawnPositions_;
    std::vector<std::set<std::string>> landableTerrain_;
};

} // namespace Veltor::Tesk
