/*
 * Carries out an air delivery once the tick's other work is done. The target is tested first, then
 * come the notice, the launch callback and the marker, and last the loop that draws and places
 * units. The component's per-type tables run parallel to its list of unit types, so a drawn type's
 * index in that list selects both its terrain and its spawn position. The draws share one
 * generator, so adding, dropping or reordering one changes the results of those after it.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryTask.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponent.h"
#include "Veltor.Mods.Tesk/Effects/ArrivalEffect.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/LingeringMarker.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/UnitCellTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Tesk {

namespace {

// The full entry test of a positioning component.
constexpr int32_t FullDeliveryEntryCheck = 3;

// The unit's positioning component's full entry test, no entity ignored.
bool DeliveredUnitCanEnter(const SimEntity& unit, PackedCell cell) {
    // Tested before the entry check so that the error can name the unit.
    if (unit.Position() == nullptr)
        throw NullReferenceError(fmt::format("{} has no positioning component to be delivered with.", unit.ToString()));
    return Common::PositionerCanEnter(unit, cell, nullptr, FullDeliveryEntryCheck);
}

} // namespace

void AirDeliveryTask::Run(SimulationWorld& world) const {
    if (Component == nullptr || Entity == nullptr) return;
    SimulationWorld& own = Entity->World();
    // Leaving here skips the notice, the callback, the marker and the random draws alike.
    if (!Component->CanDeliverAt(own, TargetCell)) return;
    const AirDeliveryComponentConfig& c = Component->DeliveryConfig();
    ParticipantObject* owner = Entity->Owner();

    Component->AnnounceUse();
    Common::MatchActivity::Note(*Entity, Common::MatchActivity::Delivery);
    if (LaunchCallback) LaunchCallback();

    if (!c.MarkerEntity.empty()) PlaceLingeringMarker(world, c.MarkerEntity, TargetCell, owner, c.MarkerDuration);

    // The upper bound is excluded: a UnitCount of 2,4 gives 2 or 3 units. A count below 1 returns
    // only after the launch and the marker are done.
    const int32_t count = world.SharedRandom().Next(c.UnitCount.X, c.UnitCount.Y);
    std::vector<std::string> candidates = Component->UnitTypes();
    if (count < 1) return;
    const GridMap& map = *own.Map();
    const int32_t radius = Component->RadiusFor(own);
    const std::vector<std::string>& types = Component->UnitTypes();
    const std::string image = c.ArrivalImage.size() == 2 ? c.ArrivalImage[0] : std::string();
    const std::string sequence = c.ArrivalImage.size() == 2 ? c.ArrivalImage[1] : std::string();

    for (int32_t i = 0; i < count;) {
        // Reached when no type has a free cell left; units already delivered stay.
        if (candidates.empty()) return;
        const std::string type = RandomElement(candidates, world.SharedRandom());
        // The index is looked up in the full list, because candidates shrinks: with types A and B,
        // once A is dropped B is first in candidates but still entry 1 in the tables.
        const std::size_t entry = static_cast<std::size_t>(std::find(types.begin(), types.end(), type) - types.begin());
        const UnitCellTest fits{&own, &Component->LandableTerrain()[entry]};
        std::vector<PackedCell> cells;
        for (PackedCell cell : map.CellsInAnnulus(TargetCell, 0, radius, false))
            if (fits(cell)) cells.push_back(cell);
        if (cells.empty()) {
            // The counter is not advanced here, so a dropped type uses up no unit. The loop still
            // ends, since each such pass shortens candidates.
            candidates.erase(std::find(candidates.begin(), candidates.end(), type));
            continue;
        }
        const PackedCell cell = RandomElement(cells, world.SharedRandom());
        const Int3Position position = Component->SpawnPositions()[entry].PositionOf(cell);

        TypeIndexedSet values;
        values.Add(std::make_shared<Common::CenterPositionInit>(position));
        if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
        values.Add(std::make_shared<Common::FacingInit>(TurnAngle(c.Facing)));
        // Created without entering the world, so that the entry test can still turn it away.
        std::shared_ptr<SimEntity> unit = world.CreateEntity(false, type, values);
        if (DeliveredUnitCanEnter(*unit, cell)) {
            world.AddEffect(std::make_unique<ArrivalEffect>(owner, c.ArrivalWeapon, world, position,
                                                            CommandTarget::Cell(map, cell, 0), c.ArrivalEffectValue,
                                                            image, sequence, c.ArrivalPalette));
            world.AddEntity(*unit);
        } else
            unit->Destroy();
        i = i + 1;
    }
}

} // namespace Veltor::Tesk
