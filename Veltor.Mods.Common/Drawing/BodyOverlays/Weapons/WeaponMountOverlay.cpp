/*
 * Hangs a sprite on a weapon's rotating mount and keeps it in step with the mount's turning and
 * the weapon's recoil. The constructor does nearly all the work: it finds the sprite body, the
 * weapon and then the weapon's mount, starts the looping sequence and hands the placed animation
 * to the body. From then on nothing here ticks; the body's animation calls back for an offset and
 * a hidden flag, both worked out from the live weapon, mount and disabled state.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlay.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

constexpr std::string_view WeaponMountOverlayWhat = "weapon mount overlay";

// Runs while the entity is still being built, so it finds only weapons constructed earlier. When
// two share the name the first one wins.
const WeaponMount& RequireOverlayWeapon(const SimEntity& entity, const std::string& name) {
    for (const WeaponMount& weapon : entity.All<WeaponMount>())
        if (weapon.MountConfig().WeaponName == name) return weapon;
    throw ArgumentError(fmt::format("{} has a weapon mount overlay of the weapon '{}' but no such weapon before it.",
                                    entity.DescriptorNameForMessages(), name),
                        "init");
}

// The mount is looked up through the weapon's TurretName, which is why the constructor must
// resolve the weapon first.
RotatingMountComponent& RequireOverlayMount(const SimEntity& entity, const WeaponMount& weapon) {
    const std::string& name = weapon.MountConfig().TurretName;
    for (RotatingMountComponent& mount : entity.All<RotatingMountComponent>())
        if (mount.MountName() == name) return mount;
    throw ArgumentError(fmt::format("{} has a weapon mount overlay on the mount '{}' but no rotating mount of that "
                                    "name before it.",
                                    entity.DescriptorNameForMessages(), name),
                        "init");
}

} // namespace

WeaponMountOverlay::WeaponMountOverlay(EntityInitContext& init, const WeaponMountOverlayConfig& config)
    : ConditionalComponentOf(&config), entity_(&init.Entity()) {
    SimEntity& entity = init.Entity();
    SpriteBody& sprites = RequireSpriteBody(entity, WeaponMountOverlayWhat);
    modelFrame_ = entity.GetOrDefault<ModelFrameView>();
    weapon_ = &RequireOverlayWeapon(entity, config.WeaponName);
    mount_ = &RequireOverlayMount(entity, *weapon_);

    // Must exist before VariantName is called, since that picks the variant by looking at this
    // animation.
    animation_ =
        MakeEntityAnimation(entity, WeaponMountOverlayWhat, sprites.ImageName(entity), MakeMountFacing(*mount_));
    const std::string shown = VariantName(entity, config.Sequence);
    // When the image lacks the sequence nothing is played, so CurrentSequence stays null; the
    // hidden callback and the facing steps below both test for that instead of failing.
    if (animation_->HasSequence(shown)) animation_->PlayRepeating(shown);

    // An animation that never found its sequence has nothing to draw.
    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, [this](Int3Position) { return OverlayOffset(*entity_); },
        [this] { return IsDisabled() || animation_->CurrentSequence() == nullptr; }, DepthKeyFunction(entity, 0));
    // The body keeps using this object, and its callbacks capture this component, so placed_ must
    // not be replaced afterwards. It also refers to animation_, which is declared earlier and
    // therefore destroyed later.
    sprites.AddAnimation(*placed_);

    // The mount turns in the steps the sprite can show.
    if (animation_->CurrentSequence() != nullptr) mount_->SetFacingSteps(animation_->CurrentSequence()->Facings());
}

// The sprite body's entry dies with the entity, as this component does.
WeaponMountOverlay::~WeaponMountOverlay() = default;

std::string WeaponMountOverlay::VariantName(const SimEntity& entity, std::string_view name) const {
    return PickDamageStateVariant(*animation_, entity.DamageState(), name);
}

Int3Offset WeaponMountOverlay::OverlayOffset(const SimEntity& entity) const {
    const int32_t recoil = weapon_->CurrentKick().Length;
    // Recoil is taken off the forward axis before the turn, so the part slides back along the
    // barrel whichever way it faces. With Offset 128,0,0 and a recoil of 40 the part sits at
    // 88,0,0 in the mount's frame, and only then is it rotated.
    const Int3Offset local = (Config().Offset + Int3Offset(-recoil, 0, 0)).Rotate(mount_->WorldOrientation());
    // The pivot is placed on the body as the mount places it; the part's own
    // offset, already turned into the world by the mount, is scaled by the
    // model frame like every other offset in it.
    const Int3Offset pivot = mount_->WorldOffsetFor(entity);
    return pivot + (modelFrame_ != nullptr ? modelFrame_->LocalToWorld(local) : local);
}

const TypeInfo& WeaponMountOverlay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponMountOverlay>("WeaponMountOverlay").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
