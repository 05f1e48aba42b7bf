/*
 * Turns a weapon's attack notices into a single run of an animation over the body. A notice passes
 * the TriggerOn and group tests, then Trigger either plays at once or starts a countdown that Tick
 * runs down. The flag playing_ is the link to drawing: Play sets it, the end of the sequence
 * clears it, and the placement registered with the sprite body hides the overlay while it is
 * false.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

constexpr std::string_view AttackOverlayWhat = "attack overlay";

// Starts from the sprite body's facing source and snaps it where the entity has a model frame;
// otherwise the facing is used as it is.
SpriteAnimation::FacingSource AttackOverlayFacing(const SimEntity& entity) {
    SpriteAnimation::FacingSource facing = SpriteBody::MakeFacingSource(entity);
    const ModelFrameView* frame = entity.GetOrDefault<ModelFrameView>();
    return frame != nullptr ? MakeQuantizedFacing(*frame, std::move(facing)) : facing;
}

} // namespace

AttackOverlay::AttackOverlay(EntityInitContext& init, const AttackOverlayConfig& config)
    : body_(&RequireSpriteBody(init.Entity(), AttackOverlayWhat)), config_(&config) {
    SimEntity& entity = init.Entity();
    animation_ = MakeEntityAnimation(entity, AttackOverlayWhat, body_->ImageName(entity), AttackOverlayFacing(entity));
    animation_->SetDrawItemFlag(config.OverlayFlag);
    // The empty offset source means that no shift is configured. The hidden test captures this
    // object, so it must not move.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, OffsetAnimation::OffsetSource{}, [this] { return !playing_; }, DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    body_->AddAnimation(*placed_, std::move(palette), config.IsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
AttackOverlay::~AttackOverlay() = default;

bool AttackOverlay::Accepts(const WeaponMount& mount) const {
    // The configured WeaponName is compared with the mount's GroupName, so one overlay can serve
    // several mounts.
    return config_->WeaponName.empty() || mount.MountConfig().GroupName == config_->WeaponName;
}

void AttackOverlay::Trigger() {
    // A Delay of zero or less plays within the notice itself, without waiting for a tick.
    if (config_->Delay > 0)
        countdown_ = config_->Delay;
    else
        Play();
}

void AttackOverlay::Play() {
    // Without a sequence there is nothing to show.
    if (config_->Sequence.empty()) return;
    playing_ = true;
    animation_->PlayThen(config_->Sequence, MakeClearActive(playing_));
}

// A TriggerOn other than 0 or 1 matches neither notice, which leaves direct calls of Trigger or
// Play.
void AttackOverlay::PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount& mount, const BarrelPose&) {
    if (config_->TriggerOn == 0 && Accepts(mount)) Trigger();
}

void AttackOverlay::Attacking(SimEntity&, const CommandTarget&, WeaponMount& mount, const BarrelPose&) {
    if (config_->TriggerOn == 1 && Accepts(mount)) Trigger();
}

void AttackOverlay::Tick(SimEntity&) {
    if (config_->Delay < 1) return;
    // With Delay 3 a trigger sets 3 and the ticks give 2, 1, 0, playing on the third. The count
    // then runs on below zero, where the exact test for 0 keeps it from playing again until a new
    // trigger resets it.
    --countdown_;
    if (countdown_ == 0) Play();
}

const TypeInfo& AttackOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AttackOverlay>("AttackOverlay").Interface<AttackNotice>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
