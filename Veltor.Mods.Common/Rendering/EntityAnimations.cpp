/*
 * Gives overlay components checked access to an entity's sprite body and builds sprite animations
 * from its world's map and sequences. Missing requirements are reported by throwing, so callers
 * get a usable reference or a new animation they own. The short MakeEntityAnimation forwards to
 * the full one with a fixed facing.
 */
#include "Veltor.Mods.Common/Rendering/EntityAnimations.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/ProjectileLook.h"
#include "Veltor.Mods.Common/Rendering/SpriteBody.h"

#include <fmt/format.h>

namespace Veltor::Common {

SpriteBody& RequireSpriteBody(const SimEntity& entity, const char* component) {
    SpriteBody* body = entity.GetOrDefault<SpriteBody>();
    if (body == nullptr)
        throw ArgumentError(
            fmt::format("{} has a {} but no sprite body before it.", entity.DescriptorNameForMessages(), component),
            "init");
    return *body;
}

// The map is tested before the sequences, so a world lacking both reports the missing map. Both
// are handed over as dereferenced pointers, which is why neither may be null by then.
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string image,
                                                     SpriteAnimation::FacingSource facing,
                                                     SpriteAnimation::PauseCheck paused) {
    const SimulationWorld& world = entity.World();
    if (world.Map() == nullptr) throw NullReferenceError("An entity's animation needs the world's map.");
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr) throw InvalidOperationError("An entity's animation needs the world's sprite sequences.");
    return std::make_unique<SpriteAnimation>(*world.Map(), *sequences, std::move(image), std::move(facing),
                                             std::move(paused));
}

// The facing function is made once and copied into each call, since the full overload takes it by
// value and moves it on. The pause check keeps its empty default.
std::unique_ptr<SpriteAnimation> MakeEntityAnimation(const SimEntity& entity, std::string image) {
    static const SpriteAnimation::FacingSource zero = [] { return TurnAngle::Zero; };
    return MakeEntityAnimation(entity, std::move(image), zero);
}

// Returns a reference to a function-local static, so callers may keep it without owning it; it is
// built on the first call.
const SpriteAnimation::IndexSource& FrameZero() {
    static const SpriteAnimation::IndexSource zero = [] { return 0; };
    return zero;
}

} // namespace Veltor::Common
