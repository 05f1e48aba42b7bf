/*
 * Fetches the sprite body and the sprite sequences a component needs before it can add an
 * animation, and turns a missing one into an exception that names the component, so callers
 * receive references and need no null checks of their own.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <fmt/format.h>

namespace Veltor::Common {

SpriteBody& RequireSpriteBody(const SimEntity& entity, std::string_view what) {
    SpriteBody* body = entity.GetOrDefault<SpriteBody>();
    if (body == nullptr)
        throw ArgumentError(
            fmt::format("{} has a {} but no sprite body before it.", entity.DescriptorNameForMessages(), what), "init");
    return *body;
}

const SequenceCache& RequireShownSequences(const SimEntity& entity, std::string_view what) {
    const SimulationWorld& world = entity.World();
    // Tested before the sequences, so that a world without a map is reported as that and not as
    // one without sequences.
    if (world.Map() == nullptr) throw NullReferenceError(fmt::format("A {} needs the world's map.", what));
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr)
        throw InvalidOperationError(fmt::format("A {} needs the world's sprite sequences.", what));
    return *sequences;
}

} // namespace Veltor::Common
