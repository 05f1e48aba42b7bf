/*
 * Checks the helpers that give a shot its look: palette names, shadow tints and contrails. The
 * fixture starts a rules world and puts one unit of the viewer in it, which serves as the firer
 * directly and through the projectile args. A contrail is followed from its settings through the
 * queued fade to the world's effect list, which it reaches when the world ticks.
 */
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ProjectileLookTests {

using Testing::RulesWorld;

class ProjectileLookTest : public ::testing::Test {
protected:
    ProjectileLookTest() {
        w_.Start();
        firer_ = w_.Unit(w_.viewer, Int3Position(1536, 1536, 0));
        args_.Firer = firer_->shared_from_this();
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    // Declared after the world, so whatever hold it has on the firer is released before the world
    // is torn down.
    ProjectileArgs args_;
};

TEST_F(ProjectileLookTest, PlayerPalettesTakeTheOwnersKey) {
    EXPECT_EQ(ShotPaletteName("effect", false, firer_), "effect");
    EXPECT_EQ(ShotPaletteName("player", true, firer_), "playerMulti0");
    EXPECT_EQ(ShotPaletteName("player", false, nullptr), "player");
    // With the player flag set the key has to come from the firer's owner, so a null firer throws
    // instead of giving the bare name.
    EXPECT_THROW(ShotPaletteName("player", true, nullptr), NullReferenceError);
}

TEST_F(ProjectileLookTest, TheDefaultShadowIsAHalfDarkTint) {
    // The top byte is alpha: 0x8C is 140, so the tint is about 0.55 opaque.
    ShadowTint tint = ShadowTint::Of(ArgbColor(0x8C000000u));
    EXPECT_EQ(tint.Red, 0.0f);
    EXPECT_FLOAT_EQ(tint.Alpha, 140.0f / 255.0f);
    EXPECT_FLOAT_EQ(ShadowTint::Of(ArgbColor(0xFF336699u)).Green, 0x66 / 255.0f);
}

TEST_F(ProjectileLookTest, AContrailIsMadeForALengthOfOneOrMoreAndFadesAfterTheShot) {
    ContrailSettings settings;
    EXPECT_EQ(MakeContrail(settings, args_), nullptr);
    settings.Length = 6;
    settings.DepthOffset = 100;
    std::shared_ptr<TrailDrawItem> trail = MakeContrail(settings, args_);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Capacity(), 6);
    EXPECT_EQ(trail->ZOffset(), 100);

    QueueContrailFade(w_.World(), trail, Int3Position(2000, 2000, 0));
    EXPECT_TRUE(w_.World().Effects().empty()); // added at the end of the frame
    w_.World().Tick();
    ASSERT_EQ(w_.World().Effects().size(), 1u);
    auto* fade = dynamic_cast<TrailFadeEffect*>(w_.World().Effects()[0].get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Trail(), trail);
    // A null trail adds no effect. The count of one also needs the first fade to be still running
    // after this second tick.
    QueueContrailFade(w_.World(), nullptr, Int3Position());
    w_.World().Tick();
    EXPECT_EQ(w_.World().Effects().size(), 1u);
}

} // namespace ProjectileLookTests
} // namespace Veltor::Common
