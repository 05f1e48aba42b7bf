#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

bool RelocateAction::Tick(SimEntity& entity) {
    Place(entity, destination_);
    return true;
}

void RelocateAction::Place(SimEntity& entity, PackedCell cell) {
    // The entity's positioning is its mover; one without a mover stays
    // where it is, but its old targets lapse all the same.
    if (GroundMover* ground = entity.GetOrDefault<GroundMover>())
        ground->SetLocation(cell, AnySlot);
    else if (AirMover* air = entity.GetOrDefault<AirMover>())
        air->SetPositionAtCell(entity, cell);
    entity.AdvanceGeneration();
}

const TypeInfo& RelocateAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RelocateAction>("RelocateAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
