/*
 * Builds and drives an entity's body from two animations of the same image. The constructor
 * registers the drawn one with the sprite body, wrapped so that it can be offset and hidden, and
 * starts the bounds one at once; the drawn one waits for OnEnabled, which calls StartBody.
 * Sequence requests pass through VariantForDamage, except in ReplaceShownSequence and
 * ShowFetchedFrame, which take the name as given. The name last shown is kept beside each
 * animation, and both the pause check and the damage-state change work from it, so code that
 * switches a sequence must update that name too.
 */
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Runs while the component is being constructed, so the sprite body must already exist on the
// entity. The DependsOnConfig marker in the config's type description declares that dependency.
SpriteBody& RequireSpriteBody(const SimEntity& entity) {
    SpriteBody* body = entity.GetOrDefault<SpriteBody>();
    if (body == nullptr)
        throw ArgumentError(
            fmt::format("{} has a body animation but no sprite body before it.", entity.DescriptorNameForMessages()),
            "init");
    return *body;
}

const SequenceCache& RequireSequences(const SimulationWorld& world) {
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr) throw InvalidOperationError("A body animation needs the world's sprite sequences.");
    return *sequences;
}

// The function object is static because callers receive a reference to it.
const SpriteAnimation::FacingSource& FacingZero() {
    static const SpriteAnimation::FacingSource facing = [] { return TurnAngle::Zero; };
    return facing;
}

} // namespace

std::unique_ptr<Object> BodyAnimationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BodyAnimation>(context, *this);
}

// This is a coroutine: image, facing and palette are parameters by value and live in its frame,
// but context is a reference and must stay valid until the generator has finished.
Generator<PreviewSprite> BodyAnimationConfig::EnumeratePreviewSprites(const EntityPreviewValues& context,
                                                                      std::string image,
                                                                      std::shared_ptr<const FacingFunction> facing,
                                                                      std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    PreviewSprite sprite;
    sprite.Animation = MakePreviewAnimation(context, image, std::move(facing));
    // The animation has to exist before this call, since the choice of variant depends on which
    // sequences its image has.
    sprite.Animation->PlayRepeating(
        PickDamageStateVariant(*sprite.Animation, context.DamageStateFromHealth(), Sequence));
    sprite.Offset = PreviewSprite::ZeroOffset();
    sprite.Depth = PreviewSprite::ZeroDepth();
    sprite.Palette =
        PreviewPalette(context, PreviewPaletteName(context, Palette, PaletteIsPlayerPalette), std::move(palette));
    co_yield std::move(sprite);
}

const TypeInfo& BodyAnimationConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyAnimationConfig>("BodyAnimationConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("IntroSequence", &BodyAnimationConfig::IntroSequence)
                                      .Field("Sequence", &BodyAnimationConfig::Sequence)
                                      .Field("BodyName", &BodyAnimationConfig::BodyName)
                                      .Field("Palette", &BodyAnimationConfig::Palette)
                                      .Field("FollowGround", &BodyAnimationConfig::FollowGround)
                                      .Field("PaletteIsPlayerPalette", &BodyAnimationConfig::PaletteIsPlayerPalette)
                                      // Both are sequences of the sprite body's images.
                                      .Marker(SequenceReferenceMarker{"IntroSequence"})
                                      .Marker(SequenceReferenceMarker{"Sequence"})
                                      .Creatable();
    return info;
}

BodyAnimation::BodyAnimation(EntityInitContext& init, const BodyAnimationConfig& config)
    : BodyAnimation(init, config, FacingZero()) {}

BodyAnimation::BodyAnimation(EntityInitContext& init, const BodyAnimationConfig& config,
                             SpriteAnimation::FacingSource facing)
    : TwoConditionComponent(&config), config_(&config), entity_(&init.Entity()),
      spriteBody_(&RequireSpriteBody(init.Entity())) {
    SimEntity& entity = *entity_;
    const SimulationWorld& world = entity.World();
    if (world.Map() == nullptr) throw NullReferenceError("A body animation needs the world's map.");
    const GridMap& map = *world.Map();
    const SequenceCache& sequences = RequireSequences(world);

    // Stays empty without FollowGround. Otherwise it cancels the height above the terrain: a
    // centre 512 above it gives a vertical offset of -512. The function refers to the map, which
    // must therefore outlive this component's animations.
    OffsetAnimation::OffsetSource groundOffset;
    if (config.FollowGround)
        groundOffset = [&map](Int3Position centre) { return Int3Offset(0, 0, -map.HeightAboveTerrain(centre)); };

    std::string image = spriteBody_->ImageName(entity);
    // The facing is copied here because the bounds animation below needs it too and takes the
    // original. The pause check captures this, so the component must not move in memory while the
    // animation lives.
    body_ = std::make_unique<SpriteAnimation>(map, sequences, image, facing,
                                              [this] { return PausedOnDefault(bodyShown_); });
    // The wrapper is built on the body animation, so that one must be created first; the member
    // order also destroys the wrapper before it.
    placed_ = std::make_unique<OffsetAnimation>(*body_, std::move(groundOffset), [this] { return IsDisabled(); });
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    spriteBody_->AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);

    bounds_ = std::make_unique<SpriteAnimation>(map, sequences, spriteBody_->ImageName(entity), std::move(facing),
                                                [this] { return PausedOnDefault(boundsShown_); });
    // Playing from here on means that MouseBounds has a sequence to measure even if the component
    // is never enabled.
    bounds_->PlayRepeating(config.Sequence);
    boundsShown_ = config.Sequence;
}

// The sprite body's entry dies with the entity, as this component does.
BodyAnimation::~BodyAnimation() = default;

// Variants are looked up in the drawn body's image, so this may be called only once that animation
// exists.
std::string BodyAnimation::VariantForDamage(const SimEntity& entity, std::string_view name) const {
    return PickDamageStateVariant(*body_, entity.DamageState(), name);
}

// Comparing names is what lets other sequences run on during a pause. At damage state 4, with
// "medium-idle" in the image, a body showing "medium-idle" stands still while one showing "make"
// continues.
bool BodyAnimation::PausedOnDefault(const std::string& shown) const {
    return IsPaused() && shown == VariantForDamage(*entity_, EffectiveConfig().Sequence);
}

void BodyAnimation::Show(SpriteAnimation& animation, std::string& shown, const std::string& name) {
    animation.PlayRepeating(name);
    shown = name;
}

void BodyAnimation::StartBody(SimEntity& entity) {
    if (!EffectiveConfig().IntroSequence.empty()) {
        // PlayOnceThen has already called ReturnToDefault when this runs, so the default loop is
        // shown last even if a derived body overrides ReturnToDefault alone.
        PlayOnceThen(entity, EffectiveConfig().IntroSequence, [this, &entity] {
            Show(*body_, bodyShown_, VariantForDamage(entity, EffectiveConfig().Sequence));
        });
        // Without this return the default loop would replace the intro immediately.
        return;
    }
    Show(*body_, bodyShown_, VariantForDamage(entity, EffectiveConfig().Sequence));
}

void BodyAnimation::PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) {
    // The name is recorded before playback starts, so the pause check no longer sees the default
    // loop's name.
    bodyShown_ = VariantForDamage(entity, name);
    body_->PlayThen(bodyShown_, [this, &entity, after = std::move(after)] {
        // Returning to the default comes first so that the callback may start another sequence
        // without having it overwritten. The entity is captured by reference and must still exist
        // when the sequence ends.
        ReturnToDefault(entity);
        if (after) after();
    });
}

void BodyAnimation::PlayBackwardsThen(SimEntity& entity, std::string_view name, Callback after) {
    bodyShown_ = VariantForDamage(entity, name);
    body_->PlayBackwardsThen(bodyShown_, [this, &entity, after = std::move(after)] {
        // The same order as in PlayOnceThen, for the same reason.
        ReturnToDefault(entity);
        if (after) after();
    });
}

void BodyAnimation::PlayLooping(SimEntity& entity, std::string_view name) {
    Show(*body_, bodyShown_, VariantForDamage(entity, name));
}

void BodyAnimation::ReturnToDefault(SimEntity& entity) {
    Show(*body_, bodyShown_, VariantForDamage(entity, EffectiveConfig().Sequence));
}

void BodyAnimation::OnDamageStateChanged(SimEntity& entity) {
    if (body_->CurrentSequence() == nullptr) return;
    // The shown name may already carry a prefix, which the lookup strips first: "light-idle" at
    // damage state 8 becomes "heavy-idle" if the image has it, not "heavy-light-idle".
    std::string variant = VariantForDamage(entity, bodyShown_);
    // The name changes only when the swap succeeded, which keeps it in step with what is playing.
    if (body_->ReplaceSequence(variant)) bodyShown_ = std::move(variant);
}

bool BodyAnimation::ReplaceShownSequence(std::string_view name) {
    if (!body_->ReplaceSequence(name)) return false;
    // A later damage-state change picks its variant from this name.
    bodyShown_ = std::string(name);
    return true;
}

void BodyAnimation::ShowFetchedFrame(const std::string& name, SpriteAnimation::IndexSource index) {
    body_->PlayFetchIndex(name, std::move(index));
    bodyShown_ = name;
}

// Only the bounds animation is advanced here; the drawn one was handed to the sprite body.
void BodyAnimation::Tick(SimEntity&) { bounds_->Tick(); }

IntRect BodyAnimation::MouseBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    // The ground offset applies to the drawn body alone, so the rectangle stays at the entity's
    // centre.
    return bounds_->ScreenBounds(renderer, entity.CenterPosition(), Int3Offset::Zero);
}

void BodyAnimation::OnEnabled(SimEntity& entity) {
    TwoConditionComponent::OnEnabled(entity);
    // Starting here and not in the constructor lets a derived StartBody be reached, and replays
    // the intro at each enabling.
    StartBody(entity);
}

const TypeInfo& BodyAnimation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyAnimation>("BodyAnimation")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<DamageStateListener>()
                                      .Interface<BodySequencePlayer>();
    return info;
}

} // namespace Veltor::Common
