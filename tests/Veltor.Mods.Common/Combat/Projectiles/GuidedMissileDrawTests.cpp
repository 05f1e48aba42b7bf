/*
 * Checks what a guided missile hands to the renderer and in which order: contrail, then shadow,
 * then sprite. The fixture builds a world with a renderer and a launcher, and creates missiles
 * straight from the config without adding them to the world, so the test itself ticks them and
 * asks for their renderables.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include "../ShotWorld.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace GuidedMissileDrawTests {

class GuidedMissileDrawTest : public ::testing::Test {
protected:
    SimulationWorld& World() { return shown.renderer->World(); }
    std::unique_ptr<WorldEffect> Missile() {
        ProjectileArgs args;
        args.Weapon = &weapon;
        args.Firer = firer;
        args.Source = Int3Position(4000, 4000, 700);
        args.PassiveTarget = Int3Position(8000, 4000, 0);
        args.Target = CommandTarget::Position(args.PassiveTarget);
        args.Facing = TurnAngle(768);
        return config.Create(args);
    }

    // Returns a bare pointer for comparing identity: the list must hold the missile's own contrail
    // object, not an equal one.
    static const Renderable* ContrailOf(const WorldEffect& missile) {
        return dynamic_cast<const GuidedMissileProjectile&>(missile).Contrail().get();
    }

    // The declaration order matters: the rules callback of the next member reads the sequences,
    // and the firer's initializer needs the world inside that member.
    Testing::ShotSequences sequences;
    ::Veltor::Testing::PresentationFixture shown{
        WorldKind::Match, 16, 16, [this](::Veltor::Testing::DescriptorTable& rules) {
            rules.Add("world", {[this](EntityInitContext&) { return sequences.Part(); }});
        }};
    std::shared_ptr<SimEntity> firer = World().CreateEntityInWorld("launcher");
    WeaponDefinition weapon;
    GuidedMissileProjectileConfig config;
};

TEST_F(GuidedMissileDrawTest, TheContrailComesFirstThenTheShadowAndTheSprite) {
    config.ContrailLength = 3;
    auto bare = Missile();
    RenderableList contrailOnly = bare->Renderables(*shown.renderer);
    ASSERT_EQ(contrailOnly.size(), 1u);
    EXPECT_EQ(contrailOnly[0].get(), ContrailOf(*bare));

    config.Image = "shell";
    config.Sequences = {"fly"};
    config.Shadow = true;
    auto drawn = Missile();
    // Nothing else ticks this missile. Afterwards the sprite must sit at the moved position, not
    // at the launch point.
    drawn->Tick(World());
    RenderableList items = drawn->Renderables(*shown.renderer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].get(), ContrailOf(*drawn));
    const auto& shadow = dynamic_cast<const SpriteDrawItemRenderable&>(*items[1]).Item();
    const auto& sprite = dynamic_cast<const SpriteDrawItemRenderable&>(*items[2]).Item();
    EXPECT_EQ(sprite.Position(), dynamic_cast<GuidedMissileProjectile&>(*drawn).Position());
    // The shadow is lowered by the height above terrain, so it lies on the ground: a sprite 700
    // above it has its shadow 700 lower.
    EXPECT_EQ(shadow.Position().Z, sprite.Position().Z - World().Map()->HeightAboveTerrain(sprite.Position()));
}

} // namespace GuidedMissileDrawTests
} // namespace Veltor::Common
