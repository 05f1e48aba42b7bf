#pragma once

// Turns a finished production into an entity: picks one of the producer's
// exits (the one nearest the first rally cell when the producer has a
// rally path), works out the new entity's cell, position, facing and path,
// and at the end of the frame creates it and tells the producer's own
// production listeners (while the producer lives) and every listener in the
// world that follows production by others.
//
// Delivery variants derive from it and override Produce, OnCreated,
// ChooseExit and DoSpawn.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"

#include <optional>
#include <string>

namespace Veltor {
class EntityDescriptor;
class EntityInitContext;
class SimulationWorld;
class TypeIndexedSet;
}

namespace Veltor::Common {

class GatheringPoint;

class ProductionExitSpawner : public TwoConditionComponent, public OwnerChangedListener {
public:
    // The facing of a released entity whose type names none and whose exit
    // leaves no direction to face.
    static constexpr TurnAngle DefaultFacing{384};
    // How near a produced unit must come to each cell of its path.
    static constexpr int32_t RallyRangeCells = 1;
    // The range a unit leaving by the exit cell takes for a cell of its
    // path: RallyRangeCells, less where that would let it stop on the exit
    // (a cell beside the exit is reached exactly), since a unit left on
    // the exit cell shuts that exit for every later one.
    static int32_t RallyRangeFrom(PackedCell exitCell, PackedCell step) noexcept;
    // Where a unit goes for a path cell that is its exit cell (a rally
    // point set on the exit, or no rally point): the next cell away from
    // the producer's centre, or the exit cell when that is off the map.
    static PackedCell CellBeyondExit(const SimulationWorld& world, const SimEntity& producer, PackedCell exitCell);

    // The faction, when given, stands in for the owner's (the faction value
    // among the creation values); either is taken when the entity is created.
    explicit ProductionExitSpawner(const ProductionExitSpawnerConfig* config,
                                   std::optional<std::string> faction = std::nullopt);

    const ProductionExitSpawnerConfig& SpawnerConfig() const noexcept { return *config_; }
    const std::string& Faction() const noexcept { return faction_; }

    // False, producing nothing, while disabled, paused or held back, or
    // when a placed entity has no exit it can take. The refund is for
    // variants that take back what they cannot deliver.
    virtual bool Produce(SimEntity& producer, const EntityDescriptor& producee, const std::string& productionType,
                         const TypeIndexedSet& creationValues, int32_t refund);
    ExitPoint* SelectExit(SimEntity& producer, const EntityDescriptor& producee, const std::string& productionType);
    bool CanUseExit(const SimEntity& producer, const EntityDescriptor& producee, const ExitPoint& exit) const;

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    // The faction value among the creation values, for the constructor.
    static std::optional<std::string> GivenFaction(const EntityInitContext& context);
    // Whether the entity has an enabled spawner for the production type.
    static bool HasEnabledProducerFor(const SimEntity& entity, std::string_view productionType);
    // Whether entities of the type take a place in the world.
    static bool IsPositionable(const EntityDescriptor& descriptor);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    virtual ExitPoint* ChooseExit(SimEntity& producer, const EntityDescriptor& producee,
                                  const std::string& productionType, const ExitPoint::Predicate& accept);
    virtual void DoSpawn(SimEntity& producer, const EntityDescriptor& producee, ExitPoint* exit,
                         const std::string& productionType, const TypeIndexedSet& creationValues);
    GatheringPoint* Rally() const noexcept { return rally_; }
    // The end of every production: the producer's own listeners hear of the
    // new entity while the producer lives, then every listener in the world
    // that follows production by others.
    static void AnnounceProduced(SimulationWorld& world, SimEntity& producer, SimEntity& produced, PackedCell cell,
                                 const std::string& productionType, const TypeIndexedSet& creationValues);

private:
    const ProductionExitSpawnerConfig* config_;
    GatheringPoint* rally_ = nullptr;
    std::optional<std::string> givenFaction_;
    std::string faction_;
};

} // namespace Veltor::Common
