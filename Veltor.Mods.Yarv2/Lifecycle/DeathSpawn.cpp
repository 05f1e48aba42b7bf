/*
 * Turns a kill into new entities in two steps. OnKilled checks the conditions and notes the cells
 * and the owner at the moment of the kill; a frame-end task then creates one entity per listed
 * actor from those saved values, with one shared random draw for each.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawn.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include <memory>

namespace Veltor::Yarv2 {

// The result is never empty, and OnKilled relies on that: it uses the size as the bound of its
// draw and the drawn number as an index.
std::vector<PackedCell> DeathSpawn::SpawnCells(const SimEntity& entity) const {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const auto* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<Common::FootprintComponentConfig>() : nullptr;
    std::vector<PackedCell> cells;
    if (footprint != nullptr)
        for (PackedCell cell : Common::EnumerateOccupiedFootprintCells(*footprint, entity.Location()))
            cells.push_back(cell);
    if (cells.empty()) {
        const GridMap* map = entity.World().Map();
        cells.push_back(map != nullptr ? map->CellOfPosition(entity.CenterPosition()) : entity.Location());
    }
    return cells;
}

void DeathSpawn::OnKilled(SimEntity& entity, const Common::DamageEvent& event) {
    if (IsDisabled() || Config().Actors.empty()) return;
    if (!Config().DamageTypes.IsEmpty() && !event.Damage.Kinds().Overlaps(Config().DamageTypes)) return;
    // The entity is held weakly, so the waiting task does not keep it alive. The configuration is
    // held by plain pointer and has to last until the task runs.
    entity.World().AddFrameEndTask([self = entity.weak_from_this(), config = &Config(), cells = SpawnCells(entity),
                                    owner = entity.Owner()](SimulationWorld& world) {
        const std::shared_ptr<SimEntity> dead = self.lock();
        if (dead == nullptr || !(dead->IsDead() || dead->Disposed())) return;
        for (const std::string& actor : config->Actors) {
            TypeIndexedSet inits;
            if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
            // Drawn anew for each actor, so two actors can land on the same cell. A single cell
            // still costs a draw; skipping it would shift the later draws of the shared generator.
            const auto pick = static_cast<std::size_t>(world.SharedRandom().Next(static_cast<int32_t>(cells.size())));
            inits.Add(std::make_shared<Common::LocationInit>(cells[pick]));
            world.CreateEntity(true, AsciiLowerCase(actor), inits);
        }
    });
}

const TypeInfo& DeathSpawn::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DeathSpawn>("DeathSpawn").Base<ConditionalComponent>().Interface<Common::DeathListener>();
    return info;
}

} // namespace Veltor::Yarv2
