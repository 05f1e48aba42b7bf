/*
 * Checks when a hit on a unit with RevealOnHit leaves a TimedRevealEffect in the world. Hit sends
 * 10 points of damage through Health, and Marks counts the effects. The mark appears not during
 * the hit but by the end of the frame, so the tests tick once before they look for it.
 */
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/Combat/Reactions/RevealOnHit.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"

#include "../../Spans/SpanMapFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace RevealOnHitTests {

struct RevealWorld : SpanMapWorld {
    RevealWorld() { Start(); }
    SimEntity* Marked() {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Spot>(Int3Position(5 * 1024 + 512, 5 * 1024 + 512, 0)));
        more.push_back(std::make_unique<RevealOnHit>(&config));
        return Unit(red, std::move(more));
    }
    int Marks() {
        int count = 0;
        for (const auto& effect : World().Effects())
            if (TypeCast<TimedRevealEffect>(effect.get()) != nullptr) ++count;
        return count;
    }
    static void Hit(SimEntity* e, DamageKindSet kinds) {
        e->Get<Health>().ApplyDamage(*e, nullptr, DamageRecord(kinds, 10), true);
    }
    RevealOnHitConfig config;
};

TEST(RevealOnHitTest, AHitLeavesAMarkAtTheFrameEnd) {
    RevealWorld w;
    SimEntity* e = w.Marked();
    RevealWorld::Hit(e, {});
    EXPECT_EQ(w.Marks(), 0);
    w.Ticks(1);
    EXPECT_EQ(w.Marks(), 1);
}

TEST(RevealOnHitTest, OnlyHitsOfTheKindsMark) {
    RevealWorld w;
    const DamageKindSet fire{"fire"}, frost{"frost"};
    // With fire set, the frost hit leaves no mark; the default config of the other tests accepts a
    // hit that carries no kind at all.
    w.config.DamageKinds = fire;
    SimEntity* e = w.Marked();
    RevealWorld::Hit(e, frost);
    w.Ticks(1);
    EXPECT_EQ(w.Marks(), 0);
    RevealWorld::Hit(e, fire);
    w.Ticks(1);
    EXPECT_EQ(w.Marks(), 1);
}

TEST(RevealOnHitTest, NoMarkWhenTheEntityIsGoneByTheFrameEnd) {
    RevealWorld w;
    SimEntity* e = w.Marked();
    RevealWorld::Hit(e, {});
    // The unit goes away between the hit and the frame end, while its mark is still pending, and
    // that mark must then be dropped.
    e->Destroy();
    w.Ticks(1);
    EXPECT_EQ(w.Marks(), 0);
}

} // namespace RevealOnHitTests
} // namespace Veltor::Common::Testing
