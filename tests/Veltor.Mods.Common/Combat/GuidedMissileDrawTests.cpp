/*
 * Checks what a guided missile hands to the renderer and in which order: contrail, then shadow,
 * then sprite. The fixture builds a one-image sequence cache, lends it to a shown world through a
 * component on the world entity, and creates missiles straight from the configuration. The
 * missiles are not added to the world; the test ticks and draws them itself. Each missile is
 * created from the configuration as it stands at that moment, so settings are changed between the
 * calls to Missile().
 */
#include "Veltor.Mods.Common/Combat/GuidedMissileProjectile.h"
#include "Veltor.Mods.Common/Combat/GuidedMissileProjectileConfig.h"
#include "Veltor.Mods.Common/Combat/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/Rendering/TrailDrawItem.h"

#include "Veltor.Game/Graphics/SequenceCache.h"
#include "Veltor.Game/Graphics/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Simulation/WeaponDefinition.h"

#include "TestSupport/CountedSequences.h"
#include "TestSupport/MapFixtures.h"
#include "TestSupport/TestFrames.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace {

// Lends the shown world the test's sprite sequences.
class LentSequences final : public Object, public ImpactSpriteSequences {
public:
    explicit LentSequences(const SequenceCache* sequences) : sequences_(sequences) {}
    const SequenceCache& Sequences() const override { return *sequences_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LentSequences>("MissileTestSequences").Interface<ImpactSpriteSequences>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned: the cache has to outlive the world that holds this component.
    const SequenceCache* sequences_;
};

class GuidedMissileDrawTest : public ::testing::Test {
protected:
    static std::unique_ptr<SequenceCache> MakeSequences(Testing::TestGraphicsContent& graphics,
                                                        Testing::CountedLoader& loader) {
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        // The image and sequence names must match the Image and Sequences the test sets later.
        graphics.files.Set("sequences.yaml", "missile:\n    fly:\n        Length: 1\n");
        return std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
    }
    SimulationWorld& World() { return shown.renderer->World(); }
    std::unique_ptr<WorldEffect> Missile() {
        ProjectileArgs args;
        args.Weapon = &weapon;
        args.Firer = firer;
        // Starts 700 above the ground so that the shadow and the sprite end up at different
        // heights.
        args.Source = Int3Position(4000, 4000, 700);
        args.PassiveTarget = Int3Position(8000, 4000, 0);
        args.Target = CommandTarget::Position(args.PassiveTarget);
        args.Facing = TurnAngle(768);
        return config.Create(args);
    }

    static const Renderable* ContrailOf(const WorldEffect& missile) {
        // The reference cast throws std::bad_cast if the effect is of another type, which fails
        // the test.
        return dynamic_cast<const GuidedMissileProjectile&>(missile).Contrail().get();
    }

    // The order of these members matters. The sequences are built from the graphics and the
    // loader, the world setup reads the sequences pointer, and the firer is created in that world.
    // Destruction runs backwards, so the world goes before the sequences it borrows.
    Testing::TestGraphicsContent graphics;
    Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences = MakeSequences(graphics, loader);
    Testing::PresentationFixture shown{WorldKind::Match, 16, 16, [this](Testing::DescriptorTable& rules) {
                                           rules.Add("world", {Testing::Makes<LentSequences>(sequences.get())});
                                       }};
    std::shared_ptr<SimEntity> firer = World().CreateEntityInWorld("launcher");
    WeaponDefinition weapon;
    GuidedMissileProjectileConfig config;
};

TEST_F(GuidedMissileDrawTest, TheContrailComesFirstThenTheShadowAndTheSprite) {
    config.ContrailLength = 3;
    // With no image set, the contrail is the one thing left to draw.
    auto bare = Missile();
    RenderableList contrailOnly = bare->Renderables(*shown.renderer);
    ASSERT_EQ(contrailOnly.size(), 1u);
    // Compares addresses: the list must hold the missile's own contrail, not an equal copy.
    EXPECT_EQ(contrailOnly[0].get(), ContrailOf(*bare));

    config.Image = "missile";
    config.Sequences = {"fly"};
    config.Shadow = true;
    auto drawn = Missile();
    // Ticked by hand, as the world does not know this missile.
    drawn->Tick(World());
    RenderableList items = drawn->Renderables(*shown.renderer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].get(), ContrailOf(*drawn));
    const auto& shadow = dynamic_cast<const SpriteDrawItemRenderable&>(*items[1]).Item();
    const auto& sprite = dynamic_cast<const SpriteDrawItemRenderable&>(*items[2]).Item();
    EXPECT_EQ(sprite.Position(), dynamic_cast<GuidedMissileProjectile&>(*drawn).Position());
    // The shadow lies on the terrain below the sprite: its height is the sprite's minus the
    // sprite's height above the terrain.
    EXPECT_EQ(shadow.Position().Z, sprite.Position().Z - World().Map()->HeightAboveTerrain(sprite.Position()));
}

} // namespace
} // namespace Veltor::Common
