/*
 * Checks what a collected box does for the collector's owner: paying or charging cash, exploring
 * or forgetting the map, and raising levels. The tests call Activate on an effect directly, with
 * box and collector on one spot, so the pickup itself plays no part. Results are not immediate:
 * cash moves at the end of a world tick, and map changes show once the dirty cells are resolved.
 */
#include "Veltor.Mods.Common/Components/CashEffect.h"
#include "Veltor.Mods.Common/Components/ConcealMapEffect.h"
#include "Veltor.Mods.Common/Components/LevelUpEffect.h"
#include "Veltor.Mods.Common/Components/RevealMapEffect.h"

#include "Veltor.Game/Simulation/VisibilityLayer.h"

#include "PickupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace {

using namespace Testing;

const Int3Position Here(2560, 2560, 0);

// A charge of 5000 against 1500 held takes 1500. With nothing held, or a debt of 20, it takes 0,
// so a charge never turns into a payment.
TEST(CashEffect, AChargeTakesAtMostWhatIsHeld) {
    struct Case {
        int32_t Amount, Held, Changed;
    };
    const Case cases[] = {{-5000, 1500, -1500}, {-100, 1500, -100}, {2000, 0, 2000}, {-5, 0, 0}, {-5, -20, 0}};
    for (const Case& c : cases) EXPECT_EQ(CashEffect::AmountFor(c.Amount, c.Held), c.Changed) << c.Amount;
}

TEST(CashEffect, PaysOrChargesTheCollectorsOwnerAtTheEndOfTheFrame) {
    struct Case {
        int32_t Amount, Cash, Resources, TotalAfter;
    };
    // The charge empties cash and resources together: 1200 + 300 goes to 0. The payment ends at
    // 2100, above the capacity of 1000 set below, so capacity does not limit it.
    const Case cases[] = {{-5000, 1200, 300, 0}, {2000, 100, 0, 2100}};
    for (const Case& c : cases) {
        PickupWorld w;
        auto config = std::make_shared<CashEffectConfig>();
        config->Amount = c.Amount;
        config->ShowAmount = true;
        w.AddDescriptor("box", {SpotConfig(), config});
        w.Begin();
        w.account->SetCash(c.Cash);
        w.account->SetResources(c.Resources);
        w.account->SetCapacity(1000);
        SimEntity* box = w.At("box", Here);
        SimEntity* collector = w.Unit(w.ally, Here);
        box->Get<CashEffect>().Activate(*collector);
        EXPECT_EQ(w.account->TotalHeld(), c.Cash + c.Resources) << "paid before the frame ended";
        w.World().Tick();
        EXPECT_EQ(w.account->TotalHeld(), c.TotalAfter) << c.Amount;
        EXPECT_EQ(w.notices->shown.size(), 1u);
    }
}

TEST(MapEffects, RevealExploresAndConcealForgetsTheOwnersMap) {
    PickupWorld w;
    auto reveal = std::make_shared<RevealMapEffectConfig>();
    auto conceal = std::make_shared<ConcealMapEffectConfig>();
    w.AddDescriptor("box", {SpotConfig(), reveal, conceal});
    w.Begin();
    SimEntity* box = w.At("box", Here);
    SimEntity* collector = w.Unit(w.viewer, Here);
    const PackedCell far(4, 4);
    // Has to run after each effect and before IsExplored is read, or the old state would still
    // show.
    auto resolve = [&] { w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity()); };
    ASSERT_FALSE(w.visibility->IsExplored(far));
    box->Get<RevealMapEffect>().Activate(*collector);
    resolve();
    EXPECT_TRUE(w.visibility->IsExplored(far));
    auto& concealing = box->Get<ConcealMapEffect>();
    EXPECT_EQ(concealing.GetShare(*collector), 10);
    concealing.Activate(*collector);
    resolve();
    EXPECT_FALSE(w.visibility->IsExplored(far));
    // With the layer disabled there is nothing to conceal, so the share drops from 10 to 0.
    w.visibility->SetDisabled(true);
    EXPECT_EQ(concealing.GetShare(*collector), 0);
    // The ally has no layer of its own: nothing to conceal.
    EXPECT_EQ(concealing.GetShare(*w.Unit(w.ally, Here)), 0);
    // The flag decides whether layers of allies count: with true the ally gets the viewer's layer,
    // with false none.
    EXPECT_EQ(MapEffectLayers(*w.Unit(w.ally, Here), true), std::vector<VisibilityLayer*>{w.visibility});
    EXPECT_TRUE(MapEffectLayers(*w.Unit(w.ally, Here), false).empty());
}

TEST(LevelUpEffect, IsNotDrawnForACollectorWithoutLevelsToGain) {
    PickupWorld w;
    w.AddDescriptor("box", {SpotConfig(), std::make_shared<LevelUpEffectConfig>()});
    w.Begin();
    SimEntity* box = w.At("box", Here);
    SimEntity* collector = w.Unit(w.viewer, Here);
    auto& effect = box->Get<LevelUpEffect>();
    // The share of 0 keeps the effect out of the draw, yet Targets still names the collector, so
    // the two are judged apart.
    EXPECT_EQ(effect.GetShare(*collector), 0);
    EXPECT_EQ(effect.Targets(*collector), std::vector<SimEntity*>{collector});
}

} // namespace
} // namespace Veltor::Common
