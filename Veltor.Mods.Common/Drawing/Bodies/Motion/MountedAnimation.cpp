/*
 * Gives the sprite body a placed animation whose offset and visibility are computed on demand from
 * the mount, the weapons and the disabled state. The constructor resolves those parts first,
 * starts the default sequence, and only then registers the placement. Later calls change what
 * plays and record its name in shown_, which is where the next damage change starts from.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace Veltor::Common {

namespace {

constexpr std::string_view MountedAnimationWhat = "mounted animation";

// Takes the first mount of that name among the components the entity holds so far.
RotatingMountComponent& RequireAnimationMount(const SimEntity& entity, const std::string& name) {
    for (RotatingMountComponent& mount : entity.All<RotatingMountComponent>())
        if (mount.MountName() == name) return mount;
    throw ArgumentError(fmt::format("{} has a mounted animation on mount '{}' but no rotating mount of that name "
                                    "before it.",
                                    entity.DescriptorNameForMessages(), name),
                        "init");
}

} // namespace

MountedAnimation::MountedAnimation(EntityInitContext& init, const MountedAnimationConfig& config)
    : ConditionalComponentOf(&config), entity_(&init.Entity()) {
    SimEntity& entity = init.Entity();
    spriteBody_ = &RequireSpriteBody(entity, MountedAnimationWhat);
    // May be null, which only turns the recoil off in Offset; a missing sprite body or mount
    // throws instead.
    bodyView_ = entity.GetOrDefault<ModelFrameView>();
    mount_ = &RequireAnimationMount(entity, config.MountName);
    // Borrowed pointers, gathered once. With no weapon on this mount the list stays empty and the
    // recoil sums to zero.
    for (WeaponMount& weapon : entity.All<WeaponMount>())
        if (weapon.MountConfig().TurretName == config.MountName) weapons_.push_back(&weapon);

    animation_ =
        MakeEntityAnimation(entity, MountedAnimationWhat, spriteBody_->ImageName(entity), MakeMountFacing(*mount_));
    // Must run before the facing count is read below, since that count comes from the sequence
    // playing by then.
    ReturnToDefault(entity);

    placed_ = std::make_unique<OffsetAnimation>(
        *animation_, [this](Int3Position) { return Offset(*entity_); }, [this] { return IsDisabled(); },
        DepthKeyFunction(entity, 1));
    std::optional<std::string> palette;
    if (!config.Palette.empty()) palette = config.Palette;
    spriteBody_->AddAnimation(*placed_, std::move(palette), config.PaletteIsPlayerPalette);

    // The mount turns in the steps the sprite can show.
    if (animation_->CurrentSequence() != nullptr) mount_->SetFacingSteps(animation_->CurrentSequence()->Facings());
}

// The sprite body's entry dies with the entity, as this component does.
MountedAnimation::~MountedAnimation() = default;

Int3Offset MountedAnimation::Offset(const SimEntity& entity) const {
    const Int3Offset atMount = mount_->WorldOffsetFor(entity);
    // A rotating mount needs the model frame; without one there is no frame
    // to push the recoil back in.
    if (!Config().ApplyRecoil || bodyView_ == nullptr) return atMount;
    // Kicks add up: lengths of 40 and 25 give a recoil of 65 and the vector (-65, 0, 0). The
    // mount's orientation turns it to point against the mount's facing, and the body's model frame
    // converts it to a world offset.
    int32_t recoil = 0;
    for (const WeaponMount* weapon : weapons_) recoil += weapon->CurrentKick().Length;
    const Int3Offset back = Int3Offset(-recoil, 0, 0).Rotate(mount_->WorldOrientation());
    return atMount + bodyView_->LocalToWorld(back);
}

std::string MountedAnimation::VariantForDamage(const SimEntity& entity, std::string_view name) const {
    return PickDamageStateVariant(*animation_, entity.DamageState(), name);
}

// Starts from shown_ rather than the configured sequence, so a one-shot sequence in progress gets
// its own variant. When the replacement is refused, shown_ keeps the old name.
void MountedAnimation::OnDamageStateChanged(SimEntity& entity) {
    if (animation_->CurrentSequence() == nullptr) return;
    std::string variant = VariantForDamage(entity, shown_);
    if (animation_->ReplaceSequence(variant)) shown_ = std::move(variant);
}

void MountedAnimation::PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) {
    shown_ = VariantForDamage(entity, name);
    animation_->PlayThen(shown_, [this, &entity, after = std::move(after)] {
        // The default goes first, so that it does not replace a sequence that after starts.
        ReturnToDefault(entity);
        if (after) after();
    });
}

void MountedAnimation::ReturnToDefault(SimEntity& entity) {
    shown_ = VariantForDamage(entity, Config().Sequence);
    animation_->PlayRepeating(shown_);
}

bool MountedAnimation::ReplaceSequence(std::string_view name) {
    if (!animation_->ReplaceSequence(name)) return false;
    // A later damage change then picks a variant of this sequence, not of the former one.
    shown_ = std::string(name);
    return true;
}

const TypeInfo& MountedAnimation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MountedAnimation>("MountedAnimation")
                                      .Base<ConditionalComponent>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
