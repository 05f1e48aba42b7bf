/*
 * Plays a sequence once at a fixed point and draws it as a screen-space sprite. The constructor
 * starts the animation and files the effect under its first sprite; each Tick then advances the
 * animation and files it again, and the end of the sequence queues the removal.
 */
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"

namespace Veltor::Common {

const TypeInfo& DelayedEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DelayedEffect>("DelayedEffect").Base<IndexedEffect>().Interface<ScreenEffect>();
    return info;
}

DelayedEffect::DelayedEffect(Int3Position position, SimulationWorld& world, const SequenceCache& sequences,
                             std::string image, std::string sequence, std::string palette)
    : IndexedEffect(world), palette_(std::move(palette)),
      animation_(RequireMap(world), sequences, std::move(image), [] { return TurnAngle::Zero; }), position_(position) {
    // The callback holds this, so the effect must stay at one address while its animation can
    // still run.
    animation_.PlayThen(sequence, [this] { QueueRemoval(); });
    File(position_, animation_.CurrentSprite().get());
}

void DelayedEffect::Tick(SimulationWorld&) {
    animation_.Tick();
    // The position never changes, but the sprite may, so filing follows the animation step.
    File(position_, animation_.CurrentSprite().get());
}

RenderableList DelayedEffect::ScreenRenderables(WorldRenderer& renderer) {
    std::shared_ptr<const SpriteFrame> sprite = animation_.CurrentSprite();
    if (sprite == nullptr) return {};
    Int2Pair view = renderer.Viewport().WorldToScreenScaled(renderer.ScreenPixelPosition(position_));
    // The palette is looked up by name at each draw, and the sprite is still listed when none is
    // found.
    return {std::make_shared<const ScreenSpriteRenderable>(std::move(sprite), position_, view, 0,
                                                           EffectPalette(renderer, palette_), 1.0f, 1.0f, 0.0f)};
}

} // namespace Veltor::Common
