/*
 * Runs helix beam shots in a small simulated world and checks their geometry, their fading and
 * removal, whom they strike, and which rules text is refused. The fixture's Beam() prepares the
 * shared config, builds the projectile and adds it to the world. The tests then tick that world
 * and read the beam's getters, the items it draws or the logged hits. Settings in config_ are
 * changed before Beam() is called, since the config is finished there. The last test needs no
 * world and loads weapons from text.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectileConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/DrawItems/HelixItem.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace HelixBeamProjectileTests {

const Int3Position Muzzle(1536, 1536, 0);

class HelixBeamTest : public Testing::ShotTest {
protected:
    HelixBeamProjectile& Beam(Int3Position aim) {
        // The config is made by hand here, not by loading a weapon, so its after-load step has to
        // be run before a beam uses it.
        config_.RulesLoaded();
        return Add(std::make_unique<HelixBeamProjectile>(Shot(aim), config_, config_.BeamColour, config_.HelixColour));
    }
    HelixBeamProjectileConfig config_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(HelixBeamTest, TheBeamIsRoundedUpToWholeTurnsOfTheHelix) {
    Start(Muzzle);
    HelixBeamProjectile& beam = Beam(Muzzle + Int3Offset(1000, 0, 0));
    // At 512 units a turn, 1000 units fall just short of two turns, so the beam takes 2. That is
    // 32 steps of 32 units, or 1024, which ends 24 units past the aim point. Sixteen angle steps
    // of 64 make one full turn of 1024.
    EXPECT_EQ(beam.CycleCount(), 2);
    EXPECT_EQ(beam.ForwardStep(), Int3Offset(32, 0, 0));
    EXPECT_EQ(beam.SourceToTarget(), Int3Offset(1024, 0, 0));
    EXPECT_EQ(beam.LeftVector(), Int3Offset(0, -1024, 0));
    EXPECT_EQ(beam.UpVector(), Int3Offset(0, 0, 1024));
    EXPECT_EQ(beam.AngleStep(), TurnAngle(64));

    // Straight up: no side axes. Onto the muzzle: nothing to wind.
    HelixBeamProjectile& up = Beam(Muzzle + Int3Offset(0, 0, 1000));
    EXPECT_EQ(up.LeftVector(), Int3Offset(0, 0, 0));
    EXPECT_EQ(up.UpVector(), Int3Offset(0, 0, 0));
    HelixBeamProjectile& none = Beam(Muzzle);
    EXPECT_EQ(none.CycleCount(), 0);
    EXPECT_EQ(none.SourceToTarget(), Int3Offset(0, 0, 0));
    w_.World().Tick();
    EXPECT_EQ(log_->Hits.size(), 3u); // each strikes on its first tick
}

TEST_F(HelixBeamTest, WithTheDefaultsItShowsFifteenTicksAndGoesOnTheSeventeenth) {
    Start(Muzzle);
    HelixBeamProjectile& beam = Beam(Muzzle + Int3Offset(2000, 0, 0));
    for (int32_t tick = 1; tick <= 14; ++tick) {
        w_.World().Tick();
        RenderableList items = beam.Renderables(view_);
        ASSERT_EQ(items.size(), 2u) << tick;
        const auto* helix = dynamic_cast<const HelixItem*>(items[0].get());
        const auto* band = dynamic_cast<const SegmentItem*>(items[1].get());
        ASSERT_NE(helix, nullptr);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(helix->Index(), tick);
        // Alpha drops by 8 a tick from 0x80: 120 after the first tick, 16 after the fourteenth.
        EXPECT_EQ(band->Colour().A(), 0x80 - 8 * tick) << tick;
    }
    w_.World().Tick();
    EXPECT_TRUE(beam.Renderables(view_).empty()); // ticks = 15
    w_.World().Tick();
    // The beam stays in the world for a while after it stops drawing. The next tick removes it, so
    // the reference must not be used from there on.
    EXPECT_EQ(w_.World().Effects().size(), 1u);
    w_.World().Tick(); // the 17th
    EXPECT_TRUE(w_.World().Effects().empty());
    EXPECT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Target.Kind(), TargetKind::Terrain);
}

TEST_F(HelixBeamTest, AlongTheBeamEveryEntityOnItIsStruckOnceOnTheFirstTick) {
    Victim("near", Int3Position(2560, 1536, 0));
    Victim("far", Int3Position(4096, 1536, 0));
    Victim("aside", Int3Position(3072, 4096, 0));
    Start(Muzzle);
    config_.DamageAlongBeam = true;
    Beam(Int3Position(5120, 1536, 0));
    // One tick would do for the hits; the other four would expose a beam that strikes again.
    for (int i = 0; i < 5; ++i) w_.World().Tick();
    // The firer stands at the muzzle, on the beam too: which of them the
    // warheads spare is theirs to say.
    std::vector<const SimEntity*> struck;
    for (const auto& hit : log_->Hits) {
        struck.push_back(hit.Target.TargetEntity().get());
        EXPECT_EQ(hit.Args.impactPosition, hit.Target.TargetEntity()->CenterPosition());
    }
    std::vector<const SimEntity*> expected{firer_, victims_[0], victims_[1]};
    // Sorting both lists by address makes the comparison independent of hit order. A double hit
    // would make the list longer, and the victim at y = 4096 would show up as an extra entry.
    std::sort(struck.begin(), struck.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(struck, expected); // each once, in the cell index's order
}

TEST(HelixBeamRulesTest, APitchOrStepCountBelowOneIsRefused) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    const char* broken[] = {"Weapon:\n\tProjectile: HelixBeam\n\t\tHelixPitch: 0\n",
                            "Weapon:\n\tProjectile: HelixBeam\n\t\tHelixStepsPerCycle: 0\n"};
    for (const char* text : broken) {
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        // The throw comes while the weapon is being built, so a zero pitch or step count never
        // gets as far as a shot.
        EXPECT_THROW(WeaponDefinition(types, entries.at(0).Node()), ContentError) << text;
    }
    std::vector<TextEntry> good =
        ParseTextString("Weapon:\n\tProjectile: HelixBeam\n\t\tHelixPitch: 256\n", "weapon.yaml", true);
    WeaponDefinition weapon(types, good.at(0).Node());
    const auto& config = dynamic_cast<const HelixBeamProjectileConfig&>(*weapon.projectile);
    EXPECT_EQ(config.Helix()->PointsPerCycle, 16);
    EXPECT_EQ(config.Helix()->BaseRadius, 64);
}

} // namespace HelixBeamProjectileTests
} // namespace Veltor::Common
