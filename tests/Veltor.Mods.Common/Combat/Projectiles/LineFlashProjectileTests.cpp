/*
 * Ticks line flash projectiles through a small shot world and compares what they draw, when they
 * strike and how long they stay. The fixture tests start the world at the muzzle, make their
 * changes to the shared configuration before a projectile is built from it, and then tick by hand.
 * Strikes come back through the impact log with their frame numbers, and the drawn lines are
 * filtered out of the renderables. The final test needs no world: it builds weapons from text and
 * expects a zero duration to be refused.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectileConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace LineFlashProjectileTests {

const Int3Position Muzzle(1536, 1536, 0);
const Int3Position Aim(4608, 1536, 0);

class LineFlashTest : public Testing::ShotTest {
protected:
    // Hides the base's Shot and fixes the yaw at 768, which the first test reads back from the
    // impact. The call must be qualified, since the bare name would find this one-parameter
    // version.
    ProjectileArgs Shot(Int3Position aim = Aim) const { return ShotTest::Shot(aim, TurnAngle(768)); }
    LineFlashProjectile& Flash(const ProjectileArgs& args) {
        return Add(std::make_unique<LineFlashProjectile>(args, config_, config_.Colour));
    }
    // Returns raw pointers into the items held by keep, in drawing order. The caller has to hold
    // keep for as long as it reads them, and a second call with the same list replaces the items
    // behind earlier results.
    std::vector<const SegmentItem*> Lines(const LineFlashProjectile& flash, RenderableList& keep) const {
        keep = flash.Renderables(view_);
        std::vector<const SegmentItem*> lines;
        for (const RenderablePtr& item : keep)
            if (const auto* line = dynamic_cast<const SegmentItem*>(item.get())) lines.push_back(line);
        return lines;
    }
    std::vector<int64_t> ImpactFrames() const {
        std::vector<int64_t> frames;
        for (const auto& hit : log_->Hits) frames.push_back(hit.Frame);
        return frames;
    }

    LineFlashProjectileConfig config_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(LineFlashTest, WithTheDefaultsItStrikesOnceAndFadesOverTenTicks) {
    Start(Muzzle);
    LineFlashProjectile& flash = Flash(Shot());
    RenderableList keep;
    // The flash is added between two ticks, so its first tick, and with it the strike, falls in
    // the next frame.
    const int64_t first = w_.World().FrameNumber() + 1;
    for (int32_t tick = 1; tick <= 9; ++tick) {
        w_.World().Tick();
        const std::vector<const SegmentItem*> lines = Lines(flash, keep);
        ASSERT_EQ(lines.size(), 1u) << tick;
        // The fade is linear and the integer division cuts the remainder: 255 * 9 / 10 is 229.5
        // and gives 229.
        EXPECT_EQ(lines[0]->Colour().A(), 255 * (10 - tick) / 10) << tick; // 229 after the first, 25 after the ninth
        EXPECT_EQ(lines[0]->Vector(), Aim - Muzzle);
        EXPECT_EQ(lines[0]->Width(), 86);
    }
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Frame, first);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Aim);
    EXPECT_EQ(log_->Hits[0].Args.impactOrientation.Yaw(), TurnAngle(768));
    // After nine ticks the flash is still an effect of the world. The tenth removes it, so no line
    // of alpha 0 is left to draw.
    EXPECT_EQ(w_.World().Effects().size(), 1u);
    w_.World().Tick();
    EXPECT_TRUE(w_.World().Effects().empty());
}

TEST_F(LineFlashTest, ImpactsComeEveryIntervalDuringTheDamageTicks) {
    Start(Muzzle);
    config_.DamageDuration = 5;
    config_.DamageInterval = 2;
    const int64_t first = w_.World().FrameNumber() + 1;
    Flash(Shot());
    for (int i = 0; i < 10; ++i) w_.World().Tick();
    // Five damage ticks at an interval of 2 strike on ticks 1, 3 and 5. The other five of the ten
    // ticks add nothing.
    EXPECT_EQ(ImpactFrames(), (std::vector<int64_t>{first, first + 2, first + 4}));
}

TEST_F(LineFlashTest, ItTracksAValidTargetAndKeepsTheLastPointOnceItIsNot) {
    // Stands away from the aim point passed with the shot, so a flash that ignored its target
    // entity would report a different position.
    Victim("victim", Int3Position(3072, 3072, 0));
    Start(Muzzle);
    weapon_.AimsAtCenter = true;
    config_.Duration = 20;
    config_.DamageDuration = 20;
    config_.DamageInterval = 5;
    ProjectileArgs args = Shot();
    args.Target = CommandTarget::Entity(victims_[0]->shared_from_this());
    LineFlashProjectile& flash = Flash(args);
    w_.World().Tick();
    EXPECT_EQ(flash.Target(), Int3Position(3072, 3072, 0));
    victims_[0]->Get<Testing::RecordingHealth>().HitPoints = 0; // the target is no longer valid
    for (int i = 0; i < 6; ++i) w_.World().Tick();
    EXPECT_EQ(flash.Target(), Int3Position(3072, 3072, 0));
    // Seven ticks have run and the interval is 5, so the strikes fell on ticks 1 and 6. The second
    // came after the target lost its hit points and still lands on the stored point.
    ASSERT_EQ(log_->Hits.size(), 2u);
    EXPECT_EQ(log_->Hits[1].Args.impactPosition, Int3Position(3072, 3072, 0));
}

TEST_F(LineFlashTest, TheFlashWaitsForItsHitAnimationAndShowsItsLaunchEffect) {
    Start(Muzzle, true);
    config_.Duration = 1;
    config_.HitImage = "shell";
    config_.HitSequence = "fly";
    config_.LaunchEffectImage = "smoke";
    config_.LaunchEffectSequence = "a";
    config_.SecondaryLine = true;
    config_.SecondaryWidth = WorldLength(20);
    LineFlashProjectile& flash = Flash(Shot());
    EXPECT_TRUE(flash.AnimationPending());
    w_.World().Tick();
    EXPECT_EQ(CountEffects<PositionedSpriteEffect>(), 1); // the launch effect at the muzzle
    EXPECT_EQ(CountEffects<LineFlashProjectile>(), 1);    // the duration is over, the animation is not
    RenderableList keep;
    EXPECT_TRUE(Lines(flash, keep).empty());
    EXPECT_FALSE(keep.empty()); // the hit animation's sprite
    int32_t ticks = 1;
    // The limit of 20 turns an animation that never ends into a failed check below instead of an
    // endless loop.
    while (CountEffects<LineFlashProjectile>() == 1 && ticks < 20) {
        w_.World().Tick();
        ++ticks;
    }
    // The count includes the tick above, so more than 2 means that the flash was still there after
    // its second tick, beyond its duration of 1.
    EXPECT_GT(ticks, 2);
    EXPECT_LT(ticks, 20);

    // Two lines while shown, the second with its own settings.
    config_.Duration = 10;
    config_.HitImage.clear();
    LineFlashProjectile& twin = Flash(Shot());
    w_.World().Tick();
    const std::vector<const SegmentItem*> lines = Lines(twin, keep);
    // The secondary settings from above still apply, and the second line follows the main one in
    // drawing order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Width(), 20);
}

TEST(LineFlashRulesTest, ADurationBelowOneIsRefused) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::vector<TextEntry> good = ParseTextString(
        "Weapon:\n\tProjectile: LineFlash\n\t\tDuration: 4\n\t\tSecondaryLine: true\n", "weapon.yaml", true);
    WeaponDefinition weapon(types, good.at(0).Node());
    // Accepting this text first shows that the layout and the projectile's name are understood.
    // The cast to a reference throws if another configuration type was made.
    EXPECT_EQ(dynamic_cast<const LineFlashProjectileConfig&>(*weapon.projectile).Duration, 4);
    std::vector<TextEntry> bad =
        ParseTextString("Weapon:\n\tProjectile: LineFlash\n\t\tDuration: 0\n", "weapon.yaml", true);
    EXPECT_THROW(WeaponDefinition(types, bad.at(0).Node()), ContentError);
}

} // namespace LineFlashProjectileTests
} // namespace Veltor::Common
