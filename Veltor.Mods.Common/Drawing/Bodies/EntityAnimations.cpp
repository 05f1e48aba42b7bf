/*
 * Creates animations for an entity from its world's map and sprite sequences, with the short
 * overload supplying a fixed zero facing.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

namespace Veltor::Common {

std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string_view component,
                                                     std::string image, SpriteAnimation::FacingSource facing,
                                                     SpriteAnimation::PauseCheck paused) {
    // Fetched first, so missing sequences are reported under the component's name before anything
    // is built. The world must also have a map, which is dereferenced next.
    const SequenceCache& sequences = RequireShownSequences(entity, component);
    return std::make_unique<SpriteAnimation>(*entity.World().Map(), sequences, std::move(image), std::move(facing),
                                             std::move(paused));
}

std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string_view component,
                                                     std::string image) {
    static const SpriteAnimation::FacingSource zero = [] { return TurnAngle::Zero; };
    // No pause check is passed, so the declaration's empty default applies.
    return MakeEntityAnimation(entity, component, std::move(image), zero);
}

} // namespace Veltor::Common
