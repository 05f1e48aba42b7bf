/*
 * Moves a looping sprite along a randomly drawn velocity until its lifetime runs out. The
 * constructor picks the sequence and lifetime, Tick redraws the velocity, advances the animation
 * and moves the position, and Renderables draws at the position Tick left. Construction and
 * movement both end in a File call that keeps the index in step with position and sprite.
 */
#include "Veltor.Mods.Common/Effects/SpreadEffect.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

const TypeInfo& SpreadEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpreadEffect>("SpreadEffect").Base<IndexedEffect>();
    return info;
}

SpreadEffect::SpreadEffect(const SimEntity& source, const SequenceCache& sequenceCache, std::string image,
                           std::span<const std::string> sequences, const std::string& palette, bool usePlayerPalette,
                           std::span<const int32_t> lifetimeRange, std::vector<WorldLength> speedRange,
                           std::vector<WorldLength> riseRange, int32_t spread, int32_t turnInterval,
                           Int3Position position, TurnAngle facing, bool visibleThroughFog)
    : IndexedEffect(source.World()), speedRange_(std::move(speedRange)), riseRange_(std::move(riseRange)),
      animation_(RequireMap(source.World()), sequenceCache, std::move(image), [facing] { return facing; }),
      visibleThroughFog_(visibleThroughFog), spread_(spread), turnInterval_(turnInterval), position_(position),
      angle_(facing.Angle()) {
    MtRandom& random = source.World().LocalRandom();
    animation_.PlayRepeating(RandomElement(sequences, random));
    // Comes after PlayRepeating, because filing needs the sprite that the chosen sequence shows.
    File(position_, animation_.CurrentSprite().get());
    lifeLeft_ = PickFromIntRange(&random, lifetimeRange);
    palette_ = ShotPaletteName(palette, usePlayerPalette, &source);
}

// Works in steps of 4 angle units, 256 steps to a turn, and drops any remainder of the old angle.
// Angle 1000 with turn 10 gives 260, reduced to 4, so 16. Angle 0 with turn -3 leaves a negative
// remainder, lifted to 253, so 1012.
int32_t SpreadEffect::TurnedAngle(int32_t angle, int32_t turn) {
    const int32_t facing = turn + angle / 4;
    const int32_t reduced = facing % 256;
    return (reduced < 0 ? reduced + 256 : reduced) * 4;
}

void SpreadEffect::Tick(SimulationWorld& world) {
    lifeLeft_ = lifeLeft_ - 1;
    // A lifetime of 3 lasts three moving ticks, leaving 2, 1 and 0; the fourth queues the removal
    // and returns without moving.
    if (lifeLeft_ < 0) {
        QueueRemoval();
        return;
    }
    ticksToTurn_ = ticksToTurn_ - 1;
    // The counter starts at 0, so the first tick already draws a velocity. With a turn interval of
    // 4, the next draw comes five ticks later.
    if (ticksToTurn_ < 0) {
        MtRandom& random = world.LocalRandom();
        const WorldLength speed = PickFromUnitRange(&random, speedRange_);
        const WorldLength rise = PickFromUnitRange(&random, riseRange_);
        // Speed lies along X until the yaw rotation below points it along the angle; the rise on Z
        // is not changed by a yaw.
        velocity_ = Int3Offset(speed, WorldLength::Zero, rise);
        if (spread_ > 0) angle_ = TurnedAngle(angle_, random.Next(-spread_, spread_));
        velocity_ = velocity_.Rotate(IntRotation::FromYaw(TurnAngle(angle_)));
        ticksToTurn_ = turnInterval_;
    }
    animation_.Tick();
    position_ = position_ + velocity_;
    File(position_, animation_.CurrentSprite().get());
}

RenderableList SpreadEffect::Renderables(const WorldDrawView& view) const {
    RenderableList result;
    if (!visibleThroughFog_ && World().NotVisibleAtPosition(position_)) return result;
    for (SpriteDrawItem& item : animation_.Render(position_, EffectPalette(view, palette_)))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

} // namespace Veltor::Common
