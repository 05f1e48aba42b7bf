/*
 * Draws an entity's control group number as one frame of a sprite sequence. Render looks the
 * number up through the world entity on each call, points the badge's own animation at that frame
 * when the number has changed, and yields at most one sprite. The two static lookups keep no state
 * and serve the text badge as well.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadge.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipRow.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"

namespace Veltor::Common {

// MarkerDefaults spells the anchor as its own string, so a change to either constant alone stops
// the build here instead of leaving the badges with an anchor name the host does not use.
static_assert(MarkerDefaults::BadgePosition == DecorationHost::BottomLeft, "the badges' anchor is a host position");

std::unique_ptr<Object> NumberBadgeConfig::Create(EntityInitContext& context) const {
    return std::make_unique<NumberBadge>(context.Entity(), *this);
}

const TypeInfo& NumberBadgeConfig::StaticType() {
    using C = NumberBadgeConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("NumberBadgeConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Palette", &C::Palette)
                                      .Field("Image", &C::Image)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Position", &C::Position)
                                      .Field("Margin", &C::Margin)
                                      .Creatable();
    return info;
}

NumberBadge::NumberBadge(const SimEntity& entity, const NumberBadgeConfig& config)
    : config_(&config), animation_(MakeEntityAnimation(entity, "number badge", config.Image)) {}

const ControlGroups* NumberBadge::NumberingOf(const SimEntity& entity) {
    const SimEntity* worldEntity = entity.World().WorldEntity();
    // Null covers both a world without a world entity and a world entity without control groups;
    // NumberOf turns either into no number.
    return worldEntity != nullptr ? worldEntity->GetOrDefault<ControlGroups>() : nullptr;
}

std::optional<int32_t> NumberBadge::NumberOf(const SimEntity& entity) {
    const ControlGroups* groups = NumberingOf(entity);
    if (groups == nullptr) return std::nullopt;
    return groups->GroupOf(entity);
}

Generator<RenderablePtr> NumberBadge::Render(const SimEntity& entity, WorldRenderer& renderer,
                                             const DecorationHost& host) {
    const std::optional<int32_t> number = NumberOf(entity);
    if (!number.has_value()) co_return;
    const int32_t frame = *number;
    // The animation is the badge's own and plays only this: it already
    // shows the frame when the number is the one played last.
    if (playedFrame_ != frame) {
        // The lambda captures the number by value, so it does not depend on this coroutine's
        // locals once Render has finished.
        animation_->PlayFetchIndex(config_->Sequence, [frame] { return frame; });
        playedFrame_ = frame;
    }
    // The length is read after the play call, so it is that of the configured sequence. With 10
    // frames, numbers 0 to 9 are drawn and 10 yields nothing. A number out of range is still
    // remembered in playedFrame_, so later calls skip the replay and stop here again.
    if (frame < 0 || frame >= animation_->SequenceLength()) co_return;
    std::shared_ptr<const SpriteFrame> sprite = animation_->CurrentSprite();
    if (sprite == nullptr) co_return;
    const Int2Pair origin = host.DecorationOrigin(entity, renderer, config_->Position, config_->Margin);
    // The corner has to be worked out before the next statement, which moves sprite away and
    // leaves it null.
    const Int2Pair corner = PipRow::CentredCorner(origin, *sprite);
    co_yield std::make_shared<const ScreenSpriteRenderable>(std::move(sprite), entity.CenterPosition(), corner, 0,
                                                            EffectPalette(renderer, config_->Palette), 1.0f, 1.0f,
                                                            0.0f);
}

const TypeInfo& NumberBadge::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NumberBadge>("NumberBadge").Interface<EntityDecoration>();
    return info;
}

} // namespace Veltor::Common
