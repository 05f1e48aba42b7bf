#pragma once

// The world entity's runtime of StartingUnitsPlacerConfig: once the world
// has loaded, every playing participant gets the entities of one
// StartingUnitSet of its class and faction, drawn from the world's shared
// generator. The class is the participant definition's own, else the lobby's
// choice, else the configuration's default.
//
// Draws, in order: the set (when two or more match), the base's facing (when
// the set gives none), then per support entity its cell and its facing
// (when the set gives none).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class StartingUnitsPlacerConfig;

class StartingUnitsPlacer final : public Object, public WorldLoadedListener {
public:
    // The log channel of support entities that found no cell.
    static constexpr std::string_view LogChannel = "debug";

    explicit StartingUnitsPlacer(const StartingUnitsPlacerConfig& config) : config_(&config) {}

    void WorldLoaded(SimulationWorld& world) override { PlaceForAll(world); }

    // PlaceFor every participant that plays, in world order.
    void PlaceForAll(SimulationWorld& world);
    // InvalidOperationError naming the faction and the class when no set
    // fits; the rules' errors for an unknown entity type or a support type
    // without mover configuration.
    void PlaceFor(SimulationWorld& world, ParticipantObject& participant);

    // The participant's class (see above).
    std::string ClassOf(const SimulationWorld& world, const ParticipantObject& participant) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StartingUnitsPlacerConfig* config_;
};

} // namespace Veltor::Common
