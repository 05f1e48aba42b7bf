/*
 * Plays a sprite sequence in a loop and offers its current frame as one screen sprite for each
 * draw. Tick moves the animation on and RenderAt only reads it, so repeated draws between two
 * ticks show the same frame. A derived class may swap the animation, even for none, which is why
 * both methods test it for null.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AnimatedDecoration.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"

namespace Veltor::Common {

std::unique_ptr<Object> AnimatedDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AnimatedDecoration>(context.Entity(), *this);
}

const TypeInfo& AnimatedDecorationConfig::StaticType() {
    using C = AnimatedDecorationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AnimatedDecorationConfig")
                                      .Base<DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Creatable();
    return info;
}

AnimatedDecoration::AnimatedDecoration(const SimEntity& entity, const AnimatedDecorationConfig& config)
    : DecorationComponent(entity, config), config_(&config),
      imageName_(config.Image.has_value() ? *config.Image : entity.DescriptorName()) {
    // The pause callback is kept with the animation, so it captures the world pointer by value;
    // the world must outlive the animation. The other callback gives a fixed zero angle, so the
    // marker does not turn with the entity.
    const SimulationWorld* world = &entity.World();
    animation_ = MakeEntityAnimation(
        entity, "animated decoration", imageName_, [] { return TurnAngle::Zero; }, [world] { return world->Paused(); });
    // Without a configured sequence nothing starts here, and RenderAt yields nothing until
    // something else plays one.
    if (config.Sequence.has_value()) animation_->PlayRepeating(*config.Sequence);
}

std::string AnimatedDecoration::PaletteNameFor(const SimEntity& entity) const {
    std::string name = config_->Palette;
    // The owner is read on each call, so a change of owner shows at the next draw. Palette
    // "player" with an owner named "Red" gives "playerRed"; without an owner the name stays
    // "player".
    if (config_->PaletteIsPlayerPalette && entity.Owner() != nullptr) name += entity.Owner()->InternalName();
    return name;
}

std::optional<PaletteReference> AnimatedDecoration::PaletteFor(const SimEntity& entity, WorldRenderer& renderer) const {
    return EffectPalette(renderer, PaletteNameFor(entity));
}

Generator<RenderablePtr> AnimatedDecoration::RenderAt(const SimEntity& entity, WorldRenderer& renderer,
                                                      Int2Pair point) {
    // The sequence is tested before the frame is asked for, as the animation may not have started
    // one yet.
    if (animation_ == nullptr || animation_->CurrentSequence() == nullptr) co_return;
    std::shared_ptr<const SpriteFrame> frame = animation_->CurrentSprite();
    if (frame == nullptr) co_return;
    // Computed ahead of the call below, which moves the frame away; arguments are evaluated in no
    // fixed order, so reading the frame inside that call could find it already empty.
    const Int2Pair topLeft = PipRow::CentredCorner(point, *frame);
    co_yield std::make_shared<const ScreenSpriteRenderable>(std::move(frame), entity.CenterPosition(), topLeft, 0,
                                                            PaletteFor(entity, renderer), 1.0f, 1.0f, 0.0f);
}

void AnimatedDecoration::Tick(SimEntity&) {
    if (animation_ != nullptr) animation_->Tick();
}

const TypeInfo& AnimatedDecoration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnimatedDecoration>("AnimatedDecoration")
                                      .Base<DecorationComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
