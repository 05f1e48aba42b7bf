/*
 * Packs a one-shot animation into a closure for the world to run later. Position and facing are
 * copied when the closure is made, so the animation plays there even if its source has since
 * moved.
 */
#include "Veltor.Mods.Common/Effects/AnimationSpawnTask.h"

#include "Veltor.Game/Graphics/Sound/SoundDefinition.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

namespace Veltor::Common {

std::function<void(SimulationWorld&)> SpawnAnimationTask(const AnimationSpawnSettings& settings, Int3Position position,
                                                         TurnAngle facing, const SequenceCache* sequences,
                                                         MtRandom* random) {
    // Captures the address of the settings, not a copy, so changes made before the task runs still
    // count.
    return [settings = &settings, position, facing, sequences, random](SimulationWorld& world) {
        // Tested inside the task, so the caller gets a callable function even without sequences.
        if (sequences == nullptr) return;
        MtRandom& pick = random != nullptr ? *random : SoundDefinition::ClipRandom();
        std::optional<std::string> sequence = RandomElementOrDefault(settings->Sequences, pick);
        if (!sequence) return;
        world.AddEffect(PositionedSpriteEffect::AtPositionFacing(position, facing, world, *sequences, settings->Image,
                                                                 std::move(*sequence), settings->Palette,
                                                                 settings->VisibleThroughFog, 0));
    };
}

} // namespace Veltor::Common
