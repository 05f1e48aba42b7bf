#pragma once

// What the batch surveys and the scenario queue share about placing one
// entity of a type: the cells they search (the map's playable cells by row,
// then column), the owner, the cell and slot, the init values, the kill and
// the clean-up of everything a case made.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class GridMap;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Yarv2 {

class SurveySpawn {
public:
    SurveySpawn() = delete;

    // The slot answered when no cell fits.
    static constexpr CellSlot NoSlot = 255;

    struct CellChoice {
        PackedCell Cell = PackedCell::Zero;
        CellSlot Slot = NoSlot;
        bool Found = false;
    };

    // The map's playable cells ordered by Y, then X.
    static std::vector<PackedCell> SpawnCells(const GridMap& map);
    // The first participant an owner restriction lists (an empty list
    // restricts nothing, as for the map editor); otherwise the local
    // participant, else the first playable combatant; null when none fits.
    static ParticipantObject* ChooseOwner(const SimulationWorld& world, const EntityDescriptor& descriptor);
    // Searches the cells from StartIndex(attempt): a footprint must fit
    // there; else a mover must be able to enter the whole cell, and a mover
    // that takes slots needs a free one. A flyer without a footprint that
    // finds nothing takes the start cell, slot 0.
    static CellChoice FindSpawnCell(SimulationWorld& world, const EntityDescriptor& descriptor,
                                    const std::vector<PackedCell>& cells, int32_t attempt);
    // Owner, cell, slot, facing (the mover's initial facing, else 0), the
    // owner's faction, the no-build-up and placed-at-setup markers, and for
    // a flyer its centre at cruise height over the cell; added to inits.
    static void BuildInits(const SimulationWorld& world, const EntityDescriptor& descriptor, ParticipantObject& owner,
                           PackedCell cell, CellSlot slot, TypeIndexedSet& inits);
    // Missing, disposed, destroyed or out of the world.
    static bool IsVanished(const std::shared_ptr<SimEntity>& entity) noexcept;
    // Killed by the world's own entity with the one damage kind.
    static void Kill(SimulationWorld& world, SimEntity& entity, std::string_view variant);
    static std::set<uint32_t> EntityIds(const SimulationWorld& world);
    // Destroys, in ID order, every entity whose ID is not in the set and
    // that is neither destroyed nor disposed; how many.
    static int32_t DestroyNewEntities(const SimulationWorld& world, const std::set<uint32_t>& initialIds);
    // "x:y:layer".
    static std::string CellText(PackedCell cell);
};

} // namespace Veltor::Yarv2
