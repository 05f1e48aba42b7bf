/*
 * Checks what the concrete effects do for the side of their collector: money, the explored map,
 * levels, flags, health and a new entity. The world tests add a "box" descriptor with the effect
 * before Begin, place the box and a collector, and call GetShare or Activate on the effect
 * directly, with no crushing involved. Cash and the new entity arrive when the world ticks, so
 * they are checked before and after Tick, and map changes are read after the layer has resolved
 * its dirty cells. The last test loads rules without a world.
 */
#include "Veltor.Mods.Common/Pickups/CashEffect.h"
#include "Veltor.Mods.Common/Pickups/ConcealMapEffect.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Pickups/FlagGrantEffect.h"
#include "Veltor.Mods.Common/Pickups/FullHealEffect.h"
#include "Veltor.Mods.Common/Pickups/SpawnEntityEffect.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Pickups/LevelUpEffect.h"
#include "Veltor.Mods.Common/Pickups/RevealMapEffect.h"

#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

#include "PickupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace PickupEffectKindsTests {

using namespace Testing;

const Int3Position Here(2560, 2560, 0);

TEST(CashEffect, AChargeTakesAtMostWhatIsHeld) {
    struct Case {
        int32_t Amount, Held, Changed;
    };
    // A charge of 5000 against 1500 held takes 1500. Gains pass unchanged, and with 0 or less held
    // a charge is 0, so a debt of 20 never turns into a payment.
    const Case cases[] = {{-5000, 1500, -1500}, {-100, 1500, -100}, {2000, 0, 2000}, {-5, 0, 0}, {-5, -20, 0}};
    for (const Case& c : cases) EXPECT_EQ(CashEffect::AmountFor(c.Amount, c.Held), c.Changed) << c.Amount;
}

TEST(CashEffect, PaysOrChargesTheCollectorsOwnerAtTheEndOfTheFrame) {
    struct Case {
        int32_t Amount, Cash, Resources, TotalAfter;
    };
    // 1200 + 300 = 1500 is less than the charge and ends at 0, not below; 100 + 2000 = 2100 is
    // paid in full although the capacity set below is 1000.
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
        // The ally, because the fixture's account sits on the ally's participant entity.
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
    // Runs after each activation, since the layer has to work through its changed cells before
    // IsExplored gives the new answer.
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
    // Comes after the concealing because a disabled layer leaves nothing to conceal, which takes
    // the share from 10 to 0.
    w.visibility->SetDisabled(true);
    EXPECT_EQ(concealing.GetShare(*collector), 0);
    // The ally has no layer of its own: nothing to conceal.
    EXPECT_EQ(concealing.GetShare(*w.Unit(w.ally, Here)), 0);
    // With true the ally's collector reaches the viewer's layer; with false the list is empty, as
    // the ally owns none.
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
    // The unit has no part that could gain levels, so the share is 0, yet Targets still lists it:
    // finding targets does not depend on what they can gain.
    EXPECT_EQ(effect.GetShare(*collector), 0);
    EXPECT_EQ(effect.Targets(*collector), std::vector<SimEntity*>{collector});
}

} // namespace PickupEffectKindsTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace PickupEffectKindsTests {

TEST(FlagGrantEffect, GrantsUpToTheCountMovingOnWhenAGranterIsFull) {
    struct Case {
        // One granter takes 2 of the 3 grants and the third is lost; with two granters the split
        // is 2 + 1 = 3.
        int32_t Granters, Count, Levels;
    };
    // Each granter takes two grants from one box.
    const Case cases[] = {{1, 3, 2}, {2, 3, 3}, {0, 3, 0}};
    for (const Case& c : cases) {
        PickupWorld w;
        auto config = std::make_shared<FlagGrantEffectConfig>();
        config->FlagName = "boost";
        config->GrantCount = c.Count;
        w.AddDescriptor("box", {SpotConfig(), config});
        w.Begin();
        ExternalFlagGranterConfig granterConfig;
        granterConfig.FlagName = "boost";
        granterConfig.PerSourceCap = 2;
        auto granted = [&](int32_t n) {
            std::vector<std::unique_ptr<Object>> parts;
            for (int32_t i = 0; i < n; ++i) parts.push_back(std::make_unique<ExternalFlagGranter>(&granterConfig));
            return parts;
        };
        SimEntity* box = w.At("box", Here);
        SimEntity* collector = w.Unit(w.viewer, Here, granted(c.Granters));
        // An offset of 2 is near enough to share the effect and 100 is not. The near unit gets its
        // own count of 3, cut to 2 by its one granter, whatever the collector holds.
        SimEntity* near = w.Unit(w.viewer, Here + Int3Offset(2, 0, 0), granted(1));
        SimEntity* far = w.Unit(w.viewer, Here + Int3Offset(100, 0, 0), granted(1));
        // Stands on the same spot, so its owner alone keeps it from receiving the flag.
        SimEntity* foreign = w.Unit(w.enemy, Here, granted(1));
        auto& effect = box->Get<FlagGrantEffect>();
        // A collector without a granter has share 0; Activate is still called below, and it serves
        // the near unit all the same.
        EXPECT_EQ(effect.GetShare(*collector), c.Granters > 0 ? 10 : 0);
        effect.Activate(*collector);
        auto level = [](SimEntity* e) {
            const int32_t* found = e->FlagLevels().Find("boost");
            return found != nullptr ? *found : 0;
        };
        EXPECT_EQ(level(collector), c.Levels) << c.Granters << " granters";
        EXPECT_EQ(level(near), 2);
        EXPECT_EQ(level(far), 0);
        EXPECT_EQ(level(foreign), 0);
    }
}

} // namespace PickupEffectKindsTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace PickupEffectKindsTests {

TEST(FullHealEffect, RestoresEveryLivingEntityOfTheOwner) {
    PickupWorld w;
    w.AddDescriptor("box", {SpotConfig(), std::make_shared<FullHealEffectConfig>()});
    w.Begin();
    HealthConfig healthConfig;
    healthConfig.HitPoints = 100;
    auto hurt = [&](ParticipantObject* owner, int32_t hp) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&healthConfig, nullptr));
        SimEntity* e = w.Unit(owner, Here, std::move(parts));
        e->Get<Health>().SetHitPoints(hp);
        return &e->Get<Health>();
    };
    // Both 30-point units differ in owner only, so the foreign one staying at 30 shows that the
    // effect goes by owner. The 100-point unit shows that nothing is added above the maximum.
    Health* own = hurt(w.viewer, 30);
    Health* full = hurt(w.viewer, 100);
    Health* foreign = hurt(w.enemy, 30);
    SimEntity* box = w.At("box", Here);
    // The collector has no Health of its own; it only tells the effect whose entities to heal.
    box->Get<FullHealEffect>().Activate(*w.Unit(w.viewer, Here));
    EXPECT_EQ(own->HitPoints(), 100);
    EXPECT_EQ(full->HitPoints(), 100);
    EXPECT_EQ(foreign->HitPoints(), 30);
}

TEST(SpawnEntityEffect, CreatesOneEntityForTheOwnerAtTheEndOfTheFrame) {
    PickupWorld w;
    auto config = std::make_shared<SpawnEntityEffectConfig>();
    config->EntityType = "tank";
    w.AddDescriptor("box", {SpotConfig(), config});
    w.AddDescriptor("tank", {SpotConfig()});
    w.Begin();
    SimEntity* box = w.At("box", Here);
    box->Get<SpawnEntityEffect>().Activate(*w.Unit(w.ally, Here));
    auto tanks = [&] {
        int32_t n = 0;
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == "tank" && e->Owner() == w.ally) ++n;
        return n;
    };
    EXPECT_EQ(tanks(), 0);
    w.World().Tick();
    EXPECT_EQ(tanks(), 1);
}

TEST(SpawnEntityEffectConfig, TheTypeIsLowerCasedAndMustExistWhenTheRulesLoad) {
    // Creates a small rule set that knows "box" and "tank". The descriptor shares the config
    // object, so the name changed during Create can be read back from it.
    auto load = [](const std::string& type) {
        auto effect = std::make_shared<SpawnEntityEffectConfig>();
        effect->EntityType = type;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("box", EntityDescriptor::FromConfigs("box", {effect}));
        table->Add("tank", EntityDescriptor::FromConfigs("tank", {}));
        auto none = std::make_shared<const RuleSet::Table>();
        RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
        return effect->EntityType;
    };
    EXPECT_EQ(load("Tank"), "tank");
    EXPECT_THROW(load("jeep"), ContentError);
}

} // namespace PickupEffectKindsTests
} // namespace Veltor::Common
