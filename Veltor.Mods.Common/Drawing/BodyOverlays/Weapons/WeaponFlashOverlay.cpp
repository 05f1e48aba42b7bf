/*
 * Shows a flash at the barrel of a weapon that fires. Once the entity is created, BuildFlashes
 * makes one animation for each barrel of the weapons that have a FlashSequence; an attack notice
 * then finds the barrel's flash, marks it visible and plays it. Unlike overlays handed to the
 * sprite body, these are ticked and rendered by the component itself, and the body serves just for
 * the image name and the facing. Flashes are matched by the barrel's address first, so the
 * weapons' barrel lists must stay in place after the build.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlay.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

constexpr std::string_view WeaponFlashOverlayWhat = "weapon flash overlay";

KeyNotFoundError MissingFlash(const BarrelPose& barrel) {
    return KeyNotFoundError(fmt::format("The weapon flash overlay has no flash for the barrel at {},{},{}.",
                                        barrel.Offset.X, barrel.Offset.Y, barrel.Offset.Z));
}

// The first mount of that name is used. Null is an ordinary result: the flash then turns with the
// body.
const RotatingMount* TurretNamed(SimEntity& entity, const std::string& name) {
    for (RotatingMount& mount : entity.All<RotatingMount>())
        if (mount.MountName() == name) return &mount;
    return nullptr;
}

} // namespace

WeaponFlashOverlay::WeaponFlashOverlay(EntityInitContext& init, const WeaponFlashOverlayConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireSpriteBody(init.Entity(), WeaponFlashOverlayWhat)) {}

// The flashes are this component's own; nothing else holds them.
WeaponFlashOverlay::~WeaponFlashOverlay() = default;

void WeaponFlashOverlay::OnCreated(SimEntity& entity) {
    // The weapons, their turrets and the entity's facing may all come after
    // this component in the entity's order.
    BuildFlashes(entity);
    // The base step comes last, so the flashes exist by the time it runs.
    ConditionalComponent::OnCreated(entity);
}

void WeaponFlashOverlay::BuildFlashes(SimEntity& entity) {
    // Weapons without a FlashSequence are left out for good: they get no flash, and their attack
    // notices are ignored later.
    for (WeaponMount& weapon : entity.All<WeaponMount>())
        if (!weapon.MountConfig().FlashSequence.empty()) weapons_.push_back(&weapon);
    if (weapons_.empty()) return;

    const std::string image = body_->ImageName(entity);
    const bool atCentre = Config().IgnoreBarrelOffset;
    SimEntity* self = &entity;
    for (WeaponMount* weapon : weapons_) {
        const RotatingMount* turret = TurretNamed(entity, weapon->MountConfig().TurretName);
        for (const BarrelPose& barrel : weapon->Barrels()) {
            SpriteAnimation::FacingSource facing =
                turret != nullptr ? MakeMountFacing(*turret) : SpriteBody::MakeFacingSource(entity);
            // Allocated separately so that the flash keeps its address while flashes_ grows; the
            // placement and the end-of-sequence callback depend on its Animation and Visible
            // staying put.
            auto flash = std::make_unique<BarrelFlash>();
            flash->Weapon = weapon;
            // This address is the key that Find compares, so the loop must bind the weapon's own
            // barrel and not a copy.
            flash->Barrel = &barrel;
            flash->Animation = MakeEntityAnimation(entity, WeaponFlashOverlayWhat, image, facing);
            flash->Animation->SetDrawItemFlag(true);
            OffsetAnimation::OffsetSource offset;
            // With IgnoreBarrelOffset set, the source stays empty and the flash is drawn without a
            // barrel offset.
            if (!atCentre) {
                const BarrelPose* pose = &barrel;
                // The offset is worked out at each call from the live weapon and entity, so the
                // flash follows a turning mount. The position passed in is not used.
                offset = [weapon, self, pose](Int3Position) { return weapon->BarrelWorldOffset(*self, *pose); };
            }
            // Two depth steps, one more than the single step used by the attack and transition
            // overlays.
            flash->Placed = std::make_unique<OffsetAnimation>(*flash->Animation, std::move(offset),
                                                              MakeHiddenUnlessActive(*this, flash->Visible),
                                                              DepthKeyFunction(entity, 2));
            // The animation was given its source above, so this one can be moved. Each barrel
            // overwrites the last, leaving the source of the final barrel built.
            lastFacing_ = std::move(facing);
            flashes_.push_back(std::move(flash));
        }
    }
}

// Compares addresses, not poses, so two barrels with equal offsets remain distinct and a copied
// barrel is not found.
WeaponFlashOverlay::BarrelFlash* WeaponFlashOverlay::Find(const BarrelPose& barrel) const {
    for (const std::unique_ptr<BarrelFlash>& flash : flashes_)
        if (flash->Barrel == &barrel) return flash.get();
    return nullptr;
}

WeaponFlashOverlay::BarrelFlash* WeaponFlashOverlay::FindFired(const WeaponMount& weapon,
                                                               const BarrelPose& barrel) const {
    // The address is tried first because it is exact: if two barrels of a weapon share offset and
    // yaw, the search by pose would give the first for both.
    if (BarrelFlash* own = Find(barrel)) return own;
    // A mount hands its notices a copy of the barrel it fired: the weapon's
    // first barrel of that pose sits and turns where the copy does.
    for (const std::unique_ptr<BarrelFlash>& flash : flashes_)
        if (flash->Weapon == &weapon && flash->Barrel->Offset == barrel.Offset && flash->Barrel->Yaw == barrel.Yaw)
            return flash.get();
    return nullptr;
}

// For callers that pass a weapon's own barrel; a copy throws here, even one that FindFired would
// match.
WeaponFlashOverlay::BarrelFlash& WeaponFlashOverlay::Require(const BarrelPose& barrel) const {
    BarrelFlash* flash = Find(barrel);
    if (flash == nullptr) throw MissingFlash(barrel);
    return *flash;
}

bool WeaponFlashOverlay::Visible(const BarrelPose& barrel) const { return Require(barrel).Visible; }

const OffsetAnimation& WeaponFlashOverlay::Flash(const BarrelPose& barrel) const { return *Require(barrel).Placed; }

void WeaponFlashOverlay::OnAttacking(SimEntity&, const CommandTarget&, WeaponMount* weapon, const BarrelPose* barrel) {
    if (weapon == nullptr || barrel == nullptr) return;
    // Must precede the lookup: a weapon without a flash is normal and returns quietly, whereas a
    // known weapon with an unknown barrel throws below.
    if (std::find(weapons_.begin(), weapons_.end(), weapon) == weapons_.end()) return;
    BarrelFlash* fired = FindFired(*weapon, *barrel);
    if (fired == nullptr) throw MissingFlash(*barrel);
    BarrelFlash& flash = *fired;
    // Firing again while the flash still plays starts the sequence anew on the same animation, so
    // a barrel has at most one flash at a time.
    flash.Visible = true;
    flash.Animation->PlayThen(weapon->MountConfig().FlashSequence, MakeClearActive(flash.Visible));
}

void WeaponFlashOverlay::Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                                   const BarrelPose& barrel) {
    OnAttacking(source, target, &mount, &barrel);
}

void WeaponFlashOverlay::Tick(SimEntity&) {
    // Hidden flashes are ticked as well, whether or not the component is disabled.
    for (const std::unique_ptr<BarrelFlash>& flash : flashes_) flash->Animation->Tick();
}

Generator<SpriteDrawItem> WeaponFlashOverlay::Render(const SimEntity& entity, WorldRenderer& renderer) const {
    for (WeaponMount* weapon : weapons_) {
        // Looked up once for each weapon, since its barrels share one FlashPalette.
        const std::optional<PaletteReference> palette = EffectPalette(renderer, weapon->MountConfig().FlashPalette);
        for (const BarrelPose& barrel : weapon->Barrels()) {
            // Looks up by address in the same barrel list the build walked; a barrel added since
            // then would throw.
            const OffsetAnimation& placed = *Require(barrel).Placed;
            if (!placed.IsVisible()) continue;
            for (SpriteDrawItem& item : placed.Render(entity, palette)) co_yield std::move(item);
        }
    }
}

RenderableList WeaponFlashOverlay::Renderables(const SimEntity& entity, const WorldDrawView& view) const {
    // Drawing needs the full renderer for its palettes, so any other kind of view gets an empty
    // list. The cast removes const because Render takes the renderer as mutable.
    auto* renderer = const_cast<WorldRenderer*>(dynamic_cast<const WorldRenderer*>(&view));
    RenderableList list;
    if (renderer == nullptr || flashes_.empty()) return list;
    // Looking the palettes up only fills the renderer's reference cache.
    for (const SpriteDrawItem& item : Render(entity, *renderer)) list.push_back(SpriteDrawItemRenderable::Make(item));
    return list;
}

// The flashes report no screen area of their own.
std::vector<IntRect> WeaponFlashOverlay::ScreenBounds(const SimEntity&, const WorldRenderer&) const { return {}; }

const TypeInfo& WeaponFlashOverlay::StaticType() {
    // The interfaces listed here match the roles the class plays: ticking its animations, hearing
    // attacks and supplying things to draw.
    static const TypeInfo& info = TypeInfo::Describe<WeaponFlashOverlay>("WeaponFlashOverlay")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AttackNotice>()
                                      .Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Common
