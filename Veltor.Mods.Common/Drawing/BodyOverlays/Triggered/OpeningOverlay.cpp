/*
 * Drives two separate animations from one conditional component. The overlay is handed to the
 * sprite body in the constructor; OnEnabled and OnDisabled then switch its sequences and the flag
 * closing_, which together with the enabled state decides whether it is hidden. The shadow stays
 * outside the sprite body: Tick advances it, and Render and ScreenBounds place it through the same
 * helpers, ShadowShown and GroundPosition. Either part may be absent, so the methods check for the
 * animation they need before using it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlay.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <optional>

namespace Veltor::Common {

namespace {

constexpr std::string_view OpeningOverlayWhat = "opening overlay";

// The local offset turned by the entity's quantised orientation, as a world
// offset of its model frame. The default offset is not zero, so a kind
// without a model frame is not refused: its offset only turns.
OffsetAnimation::OffsetSource LocalOffsetSource(const SimEntity& entity, Int3Offset local) {
    if (const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>())
        return MakeLocalOffsetSource(entity, *frame, local);
    // The lambda holds a reference to the entity and its own copy of the offset, and reads the
    // orientation on each call, so the result follows the entity as it turns.
    return [&entity, local](Int3Position) { return local.Rotate(entity.Orientation()); };
}

} // namespace

OpeningOverlay::OpeningOverlay(EntityInitContext& init, const OpeningOverlayConfig& config)
    : ConditionalComponentOf(&config) {
    const SimEntity& entity = init.Entity();
    // Required even when the settings name only a shadow, which is not registered with the body.
    SpriteBody& body = RequireSpriteBody(entity, OpeningOverlayWhat);
    if (!config.ShadowImage.empty()) {
        shadow_ = MakeEntityAnimation(entity, OpeningOverlayWhat, config.ShadowImage);
        shadow_->PlayRepeating(config.ShadowSequence);
    }
    const ArgbColor c = config.ShadowColour;
    // Each channel is scaled from 0..255 to 0..1: the default colour 0x8C000000 has alpha 140,
    // which gives about 0.549, with red, green and blue at 0.
    shadowTint_ = {c.R() / 255.0f, c.G() / 255.0f, c.B() / 255.0f, c.A() / 255.0f};
    // What the shadow needs is set before this return, so settings with only a shadow image still
    // draw it. animation_ and overlay_ then stay null, which is why OnEnabled and OnDisabled test
    // for it.
    if (config.Image.empty()) return;
    animation_ = MakeEntityAnimation(entity, OpeningOverlayWhat, config.Image);
    // closing_ keeps the overlay visible during the closing play, when the component already
    // counts as disabled.
    overlay_ = std::make_unique<OffsetAnimation>(
        *animation_, LocalOffsetSource(entity, config.Offset), [this] { return IsDisabled() && !closing_; },
        DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    body.AddAnimation(*overlay_, std::move(palette), config.PaletteIsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
OpeningOverlay::~OpeningOverlay() = default;

void OpeningOverlay::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    if (animation_ == nullptr) return;
    // Enabling during a closing play ends the closing state at once, so visibility rests on the
    // enabled state again.
    closing_ = false;
    const OpeningOverlayConfig& config = Config();
    if (config.OpeningSequence.empty()) {
        if (!config.IdleSequence.empty()) animation_->PlayRepeating(config.IdleSequence);
        return;
    }
    // The idle loop starts from the callback, since starting it right here would replace the
    // opening play.
    animation_->PlayThen(config.OpeningSequence, [this] {
        if (!Config().IdleSequence.empty()) animation_->PlayRepeating(Config().IdleSequence);
    });
}

void OpeningOverlay::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (animation_ == nullptr) return;
    const OpeningOverlayConfig& config = Config();
    // With neither a closing nor an opening sequence this is not used: closing_ stays false and
    // the overlay is hidden as soon as the component is disabled.
    auto closed = [this] { closing_ = false; };
    if (!config.ClosingSequence.empty()) {
        closing_ = true;
        animation_->PlayThen(config.ClosingSequence, closed);
    } else if (!config.OpeningSequence.empty()) {
        closing_ = true;
        animation_->PlayBackwardsThen(config.OpeningSequence, closed);
    }
}

void OpeningOverlay::Tick(SimEntity&) {
    if (shadow_ != nullptr) shadow_->Tick();
}

bool OpeningOverlay::ShadowShown(const SimEntity& entity) const {
    // The null test comes first because the shadow is optional, and the world is asked about the
    // viewer only for a living entity that is in it.
    return shadow_ != nullptr && !IsDisabled() && !entity.IsDead() && entity.InWorld() &&
           !entity.World().HiddenFromViewer(entity);
}

Int3Position OpeningOverlay::GroundPosition(const SimEntity& entity) const {
    const Int3Position centre = entity.CenterPosition();
    const GridMap* map = entity.World().Map();
    const int32_t height = map != nullptr ? map->HeightAboveTerrain(centre) : 0;
    // Only the third coordinate changes: a centre at 1280 with a height of 1024 above the terrain
    // gives 256. Without a map the height is 0 and the centre itself is returned.
    return centre - Int3Offset(0, 0, height);
}

std::vector<SpriteDrawItem> OpeningOverlay::Render(const SimEntity& entity, WorldRenderer& renderer) const {
    std::vector<SpriteDrawItem> items;
    if (!ShadowShown(entity)) return items;
    std::shared_ptr<const SpriteFrame> frame = shadow_->CurrentSprite();
    if (frame == nullptr) return items;
    const OpeningOverlayConfig& config = Config();
    std::string name = config.Palette;
    // A player palette is looked up under the configured name followed by the owner's internal
    // name: "tone" and "P1" give "toneP1". Without a shown owner the configured name is used
    // alone.
    if (config.PaletteIsPlayerPalette)
        if (const ParticipantObject* owner = SpriteBody::ShownOwner(entity)) name += owner->InternalName();
    const std::optional<PaletteReference> palette = EffectPalette(renderer, name);
    // The sequence may be null, so it is tested before it is asked; no sequence means no flag.
    const int32_t tintFlags = shadow_->CurrentSequence() != nullptr && shadow_->CurrentSequence()->IgnoresWorldTint()
                                  ? SpriteDrawItem::IgnoreWorldTint
                                  : 0;
    // Must come before the next statement, which moves frame away and leaves it null.
    std::optional<PaletteReference> kept = SpriteDrawItem::KeptPalette(*frame, palette);
    items.emplace_back(std::move(frame), GroundPosition(entity), config.ShadowOffset, config.ShadowDepthOffset,
                       std::move(kept), 1.0f, shadowTint_[3],
                       Float3Vector{shadowTint_[0], shadowTint_[1], shadowTint_[2]}, tintFlags, false);
    return items;
}

std::vector<IntRect> OpeningOverlay::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    std::vector<IntRect> bounds;
    if (ShadowShown(entity))
        bounds.push_back(shadow_->ScreenBounds(renderer, GroundPosition(entity), Config().ShadowOffset));
    return bounds;
}

const TypeInfo& OpeningOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OpeningOverlay>("OpeningOverlay").Base<ConditionalComponent>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
