/*
 * Works out for whom and where one entity of a type can be spawned, fills in its init values, and
 * later kills it or clears away what a case added. Nothing is stored between calls: the caller
 * keeps the sorted cells, the chosen owner and cell, and the set of starting IDs, and hands them
 * back in. The IDs must be collected before the first spawn, since the clean-up treats every
 * entity outside that set as new. Creating the entity from the filled init set is left to the
 * caller.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveySpawn.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <algorithm>
#include <string>

namespace Veltor::Yarv2 {
namespace SurveySpawnRules {

// Blocked by every kind of occupant.
constexpr int32_t EveryOccupant = 3;

} // namespace SurveySpawnRules

std::vector<PackedCell> SurveySpawn::SpawnCells(const GridMap& map) {
    std::vector<PackedCell> cells;
    for (PackedCell cell : map.AllCells())
        if (map.Contains(cell)) cells.push_back(cell);
    // A fixed order makes a start index mean the same cell whatever order the map lists them in.
    // Cell (5,1) comes before (0,2), as the row counts first; the layer only separates cells that
    // share X and Y.
    std::stable_sort(cells.begin(), cells.end(), [](PackedCell a, PackedCell b) {
        if (a.Y() != b.Y()) return a.Y() < b.Y();
        if (a.X() != b.X()) return a.X() < b.X();
        return a.Layer() < b.Layer();
    });
    return cells;
}

ParticipantObject* SurveySpawn::ChooseOwner(const SimulationWorld& world, const EntityDescriptor& descriptor) {
    const auto* restriction = descriptor.GetConfigOrDefault<Common::OwnerRestrictionConfig>();
    // A non-empty list is final: when no participant matches, the answer is null, without falling
    // back to the local participant. The order of the world's participants decides, not that of
    // the list, so a list of A, B with participants B, A gives B.
    if (restriction != nullptr && !restriction->AllowedOwners.empty()) {
        for (ParticipantObject* participant : world.Participants()) {
            const auto& allowed = restriction->AllowedOwners;
            if (std::find(allowed.begin(), allowed.end(), participant->InternalName()) != allowed.end())
                return participant;
        }
        return nullptr;
    }
    // The local participant is taken as it is; the playable and combatant tests apply only to the
    // fallback below.
    if (ParticipantObject* local = world.LocalParticipant(); local != nullptr) return local;
    for (ParticipantObject* participant : world.Participants())
        if (participant->Playable() && !participant->IsNonCombatant()) return participant;
    return nullptr;
}

SurveySpawn::CellChoice SurveySpawn::FindSpawnCell(SimulationWorld& world, const EntityDescriptor& descriptor,
                                                   const std::vector<PackedCell>& cells, int32_t attempt) {
    const auto* footprint = descriptor.GetConfigOrDefault<Common::FootprintComponentConfig>();
    const auto& movers = descriptor.ConfigsOfType<Common::MoverConfig>();
    // Only the first mover config is asked. A type with neither footprint nor mover passes no test
    // in the loop and gets a cell only if it flies.
    const Common::MoverConfig* mover = movers.empty() ? nullptr : movers.front();
    const bool flies = descriptor.HasConfig<Common::AirMoverConfig>();
    const auto count = static_cast<int32_t>(cells.size());
    const int32_t start = ScenarioSettingsC::StartIndex(attempt, count);
    SimEntity* worldEntity = world.WorldEntity();
    const auto* occupancy = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // Wraps around the end so that each cell is tried at most once: with 5 cells and start 3
        // the order is 3, 4, 0, 1, 2.
        const PackedCell cell = cells[static_cast<size_t>((start + i) % count)];
        // A footprint decides alone; a cell that refuses it is not offered to the mover test.
        if (footprint != nullptr) {
            if (Common::CanPlaceFootprint(world, cell, &descriptor, *footprint, nullptr))
                return CellChoice{cell, Common::WorldCellMap::Whole, true};
        } else if (mover != nullptr && mover->CanEnterCell(world, cell, Common::WorldCellMap::Whole, nullptr,
                                                           SurveySpawnRules::EveryOccupant)) {
            if (!mover->UsesSlots()) return CellChoice{cell, Common::WorldCellMap::Whole, true};
            // Without an occupancy map nothing holds a slot yet.
            const CellSlot slot = occupancy != nullptr ? occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true)
                                                       : Common::WorldCellMap::Whole;
            // With NoSlot the cell can be entered but has no slot to give, so the search moves on
            // to the next one.
            if (slot != NoSlot) return CellChoice{cell, slot, true};
        }
    }
    // The count test keeps an empty cell list from being indexed. A flyer with a footprint gets no
    // such fallback.
    if (flies && footprint == nullptr && count > 0)
        return CellChoice{cells[static_cast<size_t>(start)], Common::WorldCellMap::Whole, true};
    // The default choice holds the zero cell, which may be a real cell of the map, so callers must
    // test Found before using it.
    return CellChoice{};
}

void SurveySpawn::BuildInits(const SimulationWorld& world, const EntityDescriptor& descriptor, ParticipantObject& owner,
                             PackedCell cell, CellSlot slot, TypeIndexedSet& inits) {
    TurnAngle facing = TurnAngle::Zero;
    const auto* air = descriptor.GetConfigOrDefault<Common::AirMoverConfig>();
    // The ground mover's facing wins when a type has both kinds of mover config.
    if (const auto* ground = descriptor.GetConfigOrDefault<Common::GroundMoverConfig>(); ground != nullptr)
        facing = ground->InitialFacing;
    else if (air != nullptr)
        facing = air->InitialFacing;
    inits.Add(std::make_shared<OwnerInit>(owner));
    inits.Add(std::make_shared<Common::LocationInit>(cell));
    inits.Add(std::make_shared<Common::SlotInit>(slot));
    inits.Add(std::make_shared<Common::FacingInit>(facing));
    inits.Add(std::make_shared<Common::FactionInit>(owner.FactionName()));
    inits.Add(std::make_shared<Common::NoBuildUpInit>());
    inits.Add(std::make_shared<Common::PlacedAtSetupMarker>());
    // A flyer needs a height besides its cell: a cell centre at Z 100 and a cruise height of 2000
    // give a position at Z 2100. Without a map there is no centre to start from, and the init is
    // left out.
    if (air != nullptr && world.Map() != nullptr) {
        const Int3Position centre = world.Map()->CellCentre(cell);
        inits.Add(std::make_shared<Common::CenterPositionInit>(
            Int3Position(centre.X, centre.Y, centre.Z + air->CruiseHeight)));
    }
}

// The null test has to come first, as the others dereference. An entity still held by the caller's
// pointer counts as vanished once it has left the world.
bool SurveySpawn::IsVanished(const std::shared_ptr<SimEntity>& entity) noexcept {
    return entity == nullptr || entity->Disposed() || entity->Destroyed() || !entity->InWorld();
}

// Does not check that the entity is still there; a caller holding a shared pointer can ask
// IsVanished first.
void SurveySpawn::Kill(SimulationWorld& world, SimEntity& entity, std::string_view variant) {
    Common::KillEntity(entity, world.WorldEntity(), DamageKindSet{variant});
}

std::set<uint32_t> SurveySpawn::EntityIds(const SimulationWorld& world) {
    std::set<uint32_t> ids;
    for (const auto& [id, entity] : world.EntitiesById()) ids.insert(id);
    return ids;
}

// With starting IDs 1, 2, 3 and a world of 1, 2, 3, 7, 9, this destroys 7 and 9 and returns 2.
// Remains that appear during the loop are not in the copy and stay until another call.
int32_t SurveySpawn::DestroyNewEntities(const SimulationWorld& world, const std::set<uint32_t>& initialIds) {
    // A copy: destroying may add remains to the world as it goes.
    std::vector<std::shared_ptr<SimEntity>> made;
    for (const auto& [id, entity] : world.EntitiesById())
        if (!initialIds.contains(id) && entity != nullptr) made.push_back(entity);
    int32_t destroyed = 0;
    for (const auto& entity : made) {
        // Tested at each turn rather than while copying, because destroying one entity may also
        // end a later one in the list; that one is then not counted.
        if (entity->Destroyed() || entity->Disposed()) continue;
        entity->Destroy();
        ++destroyed;
    }
    return destroyed;
}

std::string SurveySpawn::CellText(PackedCell cell) {
    // The casts through uint32_t keep a negative X out of the Y half. X -1 and Y 2 give
    // 0x00000002FFFFFFFF; widening -1 directly would fill the upper 32 bits with ones and lose Y.
    const uint64_t pair =
        static_cast<uint32_t>(cell.X()) | (static_cast<uint64_t>(static_cast<uint32_t>(cell.Y())) << 32);
    return ScenarioText::FormatCellTriple(pair, cell.Layer());
}

} // namespace Veltor::Yarv2
