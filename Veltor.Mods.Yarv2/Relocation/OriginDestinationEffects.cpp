/*
 * Wraps the ground mover's MoveTo so that asking for a move also queues the effects for its two
 * ends. The action returned is the one the base class built, unchanged. The effects belong to the
 * request and not to the walking, so they appear even if the entity is later stopped on its way.
 */
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffects.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Relocation/JumpToCellAction.h"

#include <string>

namespace Veltor::Yarv2 {

std::shared_ptr<EntityAction> OriginDestinationEffects::MoveTo(PackedCell cell, int32_t rangeCells,
                                                               const SimEntity* ignoredEntity, bool evaluateNearest,
                                                               std::optional<ArgbColor> lineColour) {
    // Where the entity stands now: the move below only builds the action.
    SimEntity* entity = Entity();
    const Int3Position origin = entity != nullptr ? entity->CenterPosition() : Int3Position();
    // The call names the base class explicitly; a plain MoveTo would come back to this override
    // and never end.
    std::shared_ptr<EntityAction> move =
        GroundMover::MoveTo(cell, rangeCells, ignoredEntity, evaluateNearest, lineColour);
    SimulationWorld& world = entity->World();
    const GridMap* map = world.Map();
    // Without a map the cell has no centre to show an effect on, so both effects are left out and
    // the move is still returned.
    if (map == nullptr) return move;
    const std::string image = effects_->EffectImage.value_or(entity->DescriptorName());
    if (effects_->OriginSequence.has_value())
        JumpToCellAction::AddEffectAtFrameEnd(world, origin, image, *effects_->OriginSequence, effects_->EffectPalette);
    // The effect is placed on the cell asked for, whatever rangeCells is, so it need not mark
    // where the entity finally stops.
    if (effects_->DestinationSequence.has_value())
        JumpToCellAction::AddEffectAtFrameEnd(world, map->CellCentre(cell), image, *effects_->DestinationSequence,
                                              effects_->EffectPalette);
    return move;
}

const TypeInfo& OriginDestinationEffects::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OriginDestinationEffects>("OriginDestinationEffects").Base<Common::GroundMover>();
    return info;
}

} // namespace Veltor::Yarv2
