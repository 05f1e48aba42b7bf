#pragma once

// Draws a short flash at the barrel a weapon fires from. Every weapon mount
// of the entity whose settings name a flash sequence gets one animation per
// barrel, made when the entity is created (all its mounts and turrets exist
// by then): the image is the sprite body's, the facing that of the mount's
// turret, else the entity's facing, else the zero angle; the flash sits at
// the barrel's muzzle (or at the centre when the settings say so) one depth
// step in front of the body.
//
// A barrel's flash is hidden until its weapon fires from it; the attack
// notice then shows it and plays the weapon's flash sequence once, and the
// end of that sequence hides it again. While the component is disabled
// nothing is drawn, though the notices still start flashes.
//
// The flashes are not registered with the sprite body: this component ticks
// and draws them itself, each weapon's barrels in the weapon's palette, and
// they add nothing to the entity's screen bounds.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlayConfig.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltor {
class EntityInitContext;
class WorldDrawView;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SpriteBody;

class WeaponFlashOverlay : public ConditionalComponentOf<WeaponFlashOverlayConfig>,
                           public TickingComponent,
                           public AttackNotice,
                           public RenderSource {
public:
    // ArgumentError when the entity has no sprite body. Once the entity is
    // created, InvalidOperationError when it has a flashing weapon but its
    // world shows no sprite sequences.
    WeaponFlashOverlay(EntityInitContext& init, const WeaponFlashOverlayConfig& config);
    ~WeaponFlashOverlay() override;

    // The entity's weapon mounts that name a flash sequence, in the
    // entity's order.
    const std::vector<WeaponMount*>& Weapons() const noexcept { return weapons_; }
    // One per barrel of those weapons.
    std::size_t FlashCount() const noexcept { return flashes_.size(); }
    // Whether the barrel's flash is showing, and its placed animation;
    // KeyNotFoundError for a barrel of no listed weapon.
    bool Visible(const BarrelPose& barrel) const;
    const OffsetAnimation& Flash(const BarrelPose& barrel) const;
    // The facing of the last barrel built (empty before any).
    const SpriteAnimation::FacingSource& LastFacing() const noexcept { return lastFacing_; }

    // Shows the barrel's flash and plays the weapon's flash sequence once,
    // hiding the flash when it ends. Nothing for a null weapon or barrel or
    // a weapon that is not listed (a passenger's, say). The barrel is the
    // weapon's own or a copy of one (mounts hand their notices copies);
    // KeyNotFoundError when it is neither.
    void OnAttacking(SimEntity& entity, const CommandTarget& target, WeaponMount* weapon, const BarrelPose* barrel);
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;

    // One step of every flash animation, shown or not.
    void Tick(SimEntity& entity) override;
    // For each listed weapon in order, its palette looked up once, then
    // every shown barrel's flash in barrel order.
    Generator<SpriteDrawItem> Render(const SimEntity& entity, WorldRenderer& renderer) const;
    // Render's items when the view is a world renderer; nothing otherwise.
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;
    // Always empty.
    std::vector<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    struct BarrelFlash {
        WeaponMount* Weapon = nullptr;
        const BarrelPose* Barrel = nullptr;
        bool Visible = false;
        std::unique_ptr<SpriteAnimation> Animation;
        std::unique_ptr<OffsetAnimation> Placed;
    };

    void BuildFlashes(SimEntity& entity);
    // By identity; null for a barrel of no listed weapon.
    BarrelFlash* Find(const BarrelPose& barrel) const;
    // By identity, else by pose among the weapon's barrels.
    BarrelFlash* FindFired(const WeaponMount& weapon, const BarrelPose& barrel) const;
    BarrelFlash& Require(const BarrelPose& barrel) const;

    SpriteBody* body_;
    std::vector<WeaponMount*> weapons_;
    // Held apart so that the callbacks of each flash keep pointing at it.
    std::vector<std::unique_ptr<BarrelFlash>> flashes_;
    SpriteAnimation::FacingSource lastFacing_;
};

} // namespace Veltor::Common
