/*
 * Checks what kill bounties and capture rewards do to an account's cash and which floating texts
 * they leave behind. The tests build a MoneyWorld, a cargo world whose transports and infantry
 * carry a value and a bounty, with an account for the ally and one for the enemy. They then call
 * the bounty's or the reward's handler directly, so no real death or capture takes place. Cash is
 * read from the accounts, while texts are read from the world's effects after a Tick.
 */
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Economy/CaptureReward.h"
#include "Veltor.Mods.Common/Economy/CaptureRewardConfig.h"
#include "Veltor.Mods.Common/Economy/KillBounty.h"
#include "Veltor.Mods.Common/Economy/KillBountyConfig.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../Transport/Cargo/CargoWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace BountyAndRewardTests {

using Testing::CargoWorld;

// Each call makes a fresh config, so the transport's and the infantry's values stay independent.
std::shared_ptr<TypeValueConfig> ValueOf(int32_t value) {
    auto config = std::make_shared<TypeValueConfig>();
    config->Value = value;
    return config;
}

// Made before the world, which takes them.
struct BountyConfigs {
    std::shared_ptr<KillBountyConfig> transportBounty = std::make_shared<KillBountyConfig>();
    std::shared_ptr<KillBountyConfig> infantryBounty = std::make_shared<KillBountyConfig>();
};

// Transports and infantry worth what is asked, each with a bounty; the ally
// and the enemy have accounts.
struct MoneyWorld : BountyConfigs, CargoWorld {
    // The order of the bases matters: BountyConfigs is constructed first, so transportBounty
    // already exists when the initializer of CargoWorld calls TransportBounty. As plain members of
    // MoneyWorld the configs would not be constructed yet at that point.
    MoneyWorld(int32_t transportValue, int32_t infantryValue, int32_t percent = 10)
        : CargoWorld({ValueOf(transportValue), TransportBounty(percent)}, {ValueOf(infantryValue), InfantryBounty()}) {
        killer = &Make("blocker", ally, PackedCell(6, 6));
        // The ally comes first, which makes accounts[0] the ally's and accounts[1] the enemy's.
        // The accessors below rely on this order.
        for (ParticipantObject* p : {ally, enemy}) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *killer));
            // The raw pointer is taken before the parts are handed over. Moving a unique_ptr
            // leaves the object where it is, so the address does not change.
            accounts.push_back(static_cast<ResourceAccount*>(parts.back().get()));
            accounts.back()->SetCapacity(100000);
            accounts.back()->SetCash(0);
            accounts.back()->SetResources(0);
            p->BuildParticipantEntity(std::move(parts));
        }
    }
    // Runs while the base class is being initialised, so the percentage is set before the world
    // receives the config.
    std::shared_ptr<KillBountyConfig> TransportBounty(int32_t percent) {
        transportBounty->BountyPercent = percent;
        return transportBounty;
    }
    std::shared_ptr<KillBountyConfig> InfantryBounty() { return infantryBounty; }
    ResourceAccount& EnemyAccount() { return *accounts[1]; }
    // The same account as EnemyAccount, because the tests make their victims for the enemy.
    ResourceAccount& VictimOwnerAccount() { return *accounts[1]; }
    // The killer is the ally's, allied to the viewer (so its pop-ups show).
    ResourceAccount& KillerAccount() { return *accounts[0]; }
    // The bounty's part of a death; the hold's part is its own test's.
    void Kill(SimEntity& victim, SimEntity* by) {
        // Only the bounty's handlers are called, so the victim is not removed and a test can kill
        // the same one several times.
        DamageEvent death;
        death.Attacker = by;
        for (KillBounty& bounty : victim.All<KillBounty>()) bounty.OnKilled(victim, death);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& effect : World().Effects())
            if (const auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) texts.push_back(text->Text());
        return texts;
    }

    ResourceAccountConfig accountConfig;
    std::vector<ResourceAccount*> accounts;
    SimEntity* killer = nullptr;
};

TEST(KillBounty, PaysTheKillersOwnerItsShareOfTheVictimsValue) {
    struct Case {
        int32_t value, percent, cash, expectedCash;
        const char* text;
    };
    // A tenth of 1505 is 150.5, and the fraction is dropped toward zero for both signs: 150 and
    // -150. A loss stops at zero cash, so 100 becomes 0, yet the text still names the full $150. A
    // null text means that no pop-up is expected at all.
    const Case cases[] = {
        {1500, 10, 0, 150, "+$150"},
        {1505, 10, 0, 150, "+$150"},
        {1505, -10, 1000, 850, "-$150"},
        {1505, -10, 100, 0, "-$150"},
        // The product wraps in 32 bits: 2^30 * 4 is 0.
        {1 << 30, 4, 7, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value * 1000 + c.percent);
        MoneyWorld w(c.value, 0, c.percent);
        w.KillerAccount().SetCash(c.cash);
        SimEntity& victim = w.Make("transport", w.enemy, PackedCell(3, 3));
        w.Kill(victim, w.killer);
        w.Tick();
        EXPECT_EQ(w.KillerAccount().Cash(), c.expectedCash);
        EXPECT_EQ(w.Texts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
}

// With a share of 10 percent, the total is a tenth of 1000 + 500, so the pop-up says $150. The
// payment is a tenth of the transport's own 1000, so the account receives 100.
TEST(KillBounty, ATransportShowsWhatItCarriesButPaysOnlyItsOwnValue) {
    MoneyWorld w(1000, 500);
    SimEntity& transport = w.Make("transport", w.enemy, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.enemy, PackedCell(1, 1));
    w.Tick();
    w.World().RemoveEntity(rider);
    w.HoldOf(transport).Load(rider);
    EXPECT_EQ(transport.Get<KillBounty>().TotalValue(transport), 150);
    w.Kill(transport, w.killer);
    w.Tick();
    EXPECT_EQ(w.KillerAccount().Cash(), 100);
    EXPECT_EQ(w.Texts(), std::vector<std::string>{"+$150"});
    // The rider pays its own share when it is killed in turn: a tenth of 500 takes the cash from
    // 100 to 150, the sum that the transport's text announced.
    w.Kill(rider, w.killer);
    EXPECT_EQ(w.KillerAccount().Cash(), 150);

    // Once out again, the rider no longer adds to the transport's worth.
    SimEntity& second = w.Make("transport", w.enemy, PackedCell(5, 5));
    SimEntity& walker = w.Make("infantry", w.enemy, PackedCell(1, 5));
    w.Tick();
    w.HoldOf(second).Load(walker);
    w.HoldOf(second).UnloadOne(&walker);
    EXPECT_EQ(second.Get<KillBounty>().TotalValue(second), 100);
}

TEST(KillBounty, NothingForAnAllysKillADestroyedKillerOrNoKiller) {
    MoneyWorld w(1500, 0);
    SimEntity& victim = w.Make("transport", w.enemy, PackedCell(3, 3));
    SimEntity& friendly = w.Make("blocker", w.enemy, PackedCell(5, 5));
    // This killer belongs to the victim's own side, so neither account may change.
    w.Kill(victim, &friendly);
    w.Kill(victim, nullptr);
    EXPECT_EQ(w.VictimOwnerAccount().Cash(), 0);
    EXPECT_EQ(w.KillerAccount().Cash(), 0);

    // Out of the world this frame still pays; destroyed does not.
    w.World().RemoveEntity(*w.killer);
    w.Kill(victim, w.killer);
    EXPECT_EQ(w.KillerAccount().Cash(), 150);
    w.World().AddEntity(*w.killer);
    w.killer->Destroy();
    w.Tick();
    w.Kill(victim, w.killer);
    // The cash is still the 150 of the payment above; a second payment would have made it 300.
    EXPECT_EQ(w.KillerAccount().Cash(), 150);
}

TEST(CaptureReward, ChangesTheNewOwnersCashAndShowsWhatChanged) {
    struct Case {
        int32_t amount, cash, resources;
        bool show;
        int32_t expectedHeld;
        std::vector<std::string> texts;
    };
    // A loss takes no more than is held: from 200 cash and 100 resources, -500 takes 300, and
    // unlike the bounty's text this one names the amount really taken. An amount of zero still
    // shows a text, and with ShowReward off the money changes silently.
    const Case cases[] = {
        {500, 0, 0, true, 500, {"+$500"}},
        {-500, 200, 100, true, 0, {"-$300"}},
        {0, 50, 0, true, 50, {"+$0"}},
        {-500, 200, 100, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        MoneyWorld w(0, 0);
        auto config = std::make_shared<CaptureRewardConfig>();
        config->RewardAmount = c.amount;
        config->ShowReward = c.show;
        CaptureReward reward(config.get());
        SimEntity& captured = w.Make("transport", w.enemy, PackedCell(3, 3));
        w.EnemyAccount().SetCash(c.cash);
        w.EnemyAccount().SetResources(c.resources);
        // The enemy is the new owner here, so it is the enemy's account that changes.
        reward.TakenOver(captured, *w.killer, w.viewer, w.enemy, 0, 0);
        w.Tick();
        // Cash and resources are summed because a loss can reach into both.
        EXPECT_EQ(w.EnemyAccount().Cash() + w.EnemyAccount().Resources(), c.expectedHeld);
        EXPECT_EQ(w.Texts(), c.texts);
    }
}

TEST(CaptureReward, RewardKindsMustMeetTheCapturesKinds) {
    MoneyWorld w(0, 0);
    auto config = std::make_shared<CaptureRewardConfig>();
    config->RewardAmount = 100;
    config->RewardKinds = DamageKindSet({"Engineer"});
    CaptureReward reward(config.get());
    SimEntity& captured = w.Make("transport", w.enemy, PackedCell(3, 3));
    // A reward limited to certain kinds pays nothing through TakenOver, which is given no kinds.
    // The final cash of 100 shows it: the whole amount comes from the Engineer capture.
    reward.TakenOver(captured, *w.killer, w.viewer, w.enemy, 0, 0);
    EXPECT_EQ(reward.OnCaptured(captured, w.killer, w.viewer, w.enemy, DamageKindSet({"Spy"})), 0);
    EXPECT_EQ(reward.OnCaptured(captured, w.killer, w.viewer, w.enemy, DamageKindSet({"Engineer"})), 100);
    EXPECT_EQ(w.EnemyAccount().Cash(), 100);
}

} // namespace BountyAndRewardTests
} // namespace Veltor::Common
