/*
 * Runs a one-shot animation at a place read through a function, so fixed points and followed
 * entities share one path; the static makers only wrap their place and facing in such functions.
 * Tick starts and steps the animation, samples the place and refreshes the index entry, and
 * drawing uses that last sample. The end of the sequence calls back into QueueRemoval.
 */
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"

namespace Veltor::Common {

namespace {

// Shared by every effect that faces the zero angle.
const PositionedSpriteEffect::FacingSource& ZeroFacing() {
    // The makers pass on a copy of this function, so one stateless instance serves them all.
    static const PositionedSpriteEffect::FacingSource facing = [] { return TurnAngle::Zero; };
    return facing;
}

} // namespace

const TypeInfo& PositionedSpriteEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PositionedSpriteEffect>("PositionedSpriteEffect").Base<IndexedEffect>();
    return info;
}

PositionedSpriteEffect::PositionedSpriteEffect(PositionSource position, FacingSource facing, SimulationWorld& world,
                                               const SequenceCache& sequences, std::string image, std::string sequence,
                                               std::string palette, bool visibleThroughFog, int32_t delay)
    : IndexedEffect(world), palette_(std::move(palette)),
      animation_(RequireMap(world), sequences, std::move(image), std::move(facing)),
      positionSource_(std::move(position)), sequence_(std::move(sequence)), visibleThroughFog_(visibleThroughFog),
      delay_(delay) {
    // Tested before the call below, since calling an empty std::function would throw
    // bad_function_call instead.
    if (!positionSource_) throw ArgumentNullError("position");
    position_ = positionSource_();
}

std::unique_ptr<PositionedSpriteEffect>
PositionedSpriteEffect::AtPosition(Int3Position position, SimulationWorld& world, const SequenceCache& sequences,
                                   std::string image, std::string sequence, std::string palette, bool visibleThroughFog,
                                   int32_t delay) {
    return std::make_unique<PositionedSpriteEffect>([position] { return position; }, ZeroFacing(), world, sequences,
                                                    std::move(image), std::move(sequence), std::move(palette),
                                                    visibleThroughFog, delay);
}

std::unique_ptr<PositionedSpriteEffect>
PositionedSpriteEffect::OnEntity(std::shared_ptr<const SimEntity> entity, SimulationWorld& world,
                                 const SequenceCache& sequences, std::string image, std::string sequence,
                                 std::string palette, bool visibleThroughFog, int32_t delay) {
    // The place function dereferences the entity on every call without a test, so null has to stop
    // here.
    if (entity == nullptr) throw ArgumentNullError("entity");
    // The shared pointer keeps the entity object alive as long as the effect, so its centre can
    // still be read after it has left the world.
    return std::make_unique<PositionedSpriteEffect>([entity = std::move(entity)] { return entity->CenterPosition(); },
                                                    ZeroFacing(), world, sequences, std::move(image),
                                                    std::move(sequence), std::move(palette), visibleThroughFog, delay);
}

std::unique_ptr<PositionedSpriteEffect>
PositionedSpriteEffect::AtPositionFacing(Int3Position position, TurnAngle facing, SimulationWorld& world,
                                         const SequenceCache& sequences, std::string image, std::string sequence,
                                         std::string palette, bool visibleThroughFog, int32_t delay) {
    return std::make_unique<PositionedSpriteEffect>([position] { return position; }, [facing] { return facing; }, world,
                                                    sequences, std::move(image), std::move(sequence),
                                                    std::move(palette), visibleThroughFog, delay);
}

void PositionedSpriteEffect::Tick(SimulationWorld&) {
    // A delay of 2 lets two ticks pass and starts on the third; 0 or less starts on the first.
    // Afterwards the counter goes on below zero without effect.
    int32_t waited = delay_;
    delay_ = waited - 1;
    if (waited > 0) return;
    if (!started_) {
        // The callback may hold this because the animation is a member and the effect cannot be
        // copied. The sequence has to be playing before its current sprite is filed.
        animation_.PlayThen(sequence_, [this] { QueueRemoval(); });
        File(position_, animation_.CurrentSprite().get());
        started_ = true;
        // Leaving here keeps the first frame from being stepped on the tick that starts it.
        return;
    }
    // Stepped before filing, so the entry gets the current sprite. If this step ends the sequence,
    // the removal is only queued and the rest of the tick still runs on a living effect.
    animation_.Tick();
    position_ = positionSource_();
    File(position_, animation_.CurrentSprite().get());
}

RenderableList PositionedSpriteEffect::Renderables(const WorldDrawView& view) const {
    RenderableList result;
    if (!started_) return result;
    // Fog is tested at the place last sampled, where the sprite is drawn, even if a followed
    // entity has moved since.
    if (!visibleThroughFog_ && World().NotVisibleAtPosition(position_)) return result;
    for (SpriteDrawItem& item : animation_.Render(position_, Int3Offset::Zero, zOffset_, EffectPalette(view, palette_)))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

} // namespace Veltor::Common
