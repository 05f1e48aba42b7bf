/*
 * Exercises ParticipantRepair on one depot in a small rules world: who may join a repair, what a
 * step costs and heals, and who is rewarded. RepairWorld prepares the rules; its Depot() then
 * starts the world, hands out accounts and scores and creates the entity, so the other accessors
 * need it to have run. The tests toggle participants on the depot, mostly tick the part by hand,
 * and compare hit points, cash, flags, scores and the log that Notices fills. The last test builds
 * no world and loads a rule set directly.
 */
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ParticipantRepairTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Turns each notification into one line of text, so a test can compare the order of sounds and
// texts as well as their receivers. It writes through a reference to the fixture's log, which lets
// the test read the lines although the world owns this object.
class Notices final : public Object, public ParticipantNotices {
public:
    explicit Notices(std::vector<std::string>& log) : log_(log) {}
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view) override {
        log_.push_back(p.InternalName() + " hears " + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        log_.push_back(p.InternalName() + " reads " + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Notices>("RepairTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>& log_;
};

// A depot of the viewer worth 1000 with 100 hit points; the viewer and its
// ally hold accounts, and so does the enemy.
struct RepairWorld {
    explicit RepairWorld(int32_t value = 1000) {
        repair = std::make_shared<ParticipantRepairConfig>();
        repair->RepairingFlag = "repairing";
        repair->StartSound = "RepairStarted";
        repair->StartNotice = "Repairs begin.";
        repair->StopSound = "RepairStopped";
        repair->StopNotice = "Repairs end.";
        repair->RepairerBonusPoints = 50;
        auto health = std::make_shared<HealthConfig>();
        health->HitPoints = 100;
        auto worth = std::make_shared<TypeValueConfig>();
        worth->Value = value;
        w.AddDescriptor("depot",
                        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(3072, 3072, 0)); }),
                         health, worth, repair});
        // The factory reaches the log through this, so the fixture has to stay where it was
        // constructed.
        w.worldParts.push_back([this] { return std::make_unique<Notices>(log); });
    }
    // Call this once, before Repair(), Hp() or FlagsHeld(), since those dereference depot. Edits
    // to the configuration that a test wants in place from the start go before it.
    SimEntity& Depot() {
        // An account needs the world entity, which Start() brings into being, so the call is
        // wrapped in a factory here instead of being made at once.
        w.viewerParts.push_back([this] { return Account(0); });
        w.viewerParts.push_back([] { return std::make_unique<ParticipantScore>(); });
        w.Start();
        for (ParticipantObject* p : {w.ally, w.enemy}) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(Account(accounts.size()));
            parts.push_back(std::make_unique<ParticipantScore>());
            p->BuildParticipantEntity(std::move(parts));
        }
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        depot = w.World().CreateEntity(true, "depot", inits);
        return *depot;
    }
    // Each account starts with 1000 cash and no stored resources, so a later balance shows
    // directly what was charged. Ownership passes to the participant entity; the raw pointer kept
    // here is for the tests to read and set cash.
    std::unique_ptr<ResourceAccount> Account(size_t) {
        auto account = std::make_unique<ResourceAccount>(&accountConfig, *w.World().WorldEntity());
        account->SetCash(1000);
        account->SetResources(0);
        accounts.push_back(account.get());
        return account;
    }
    ParticipantRepair& Repair() { return depot->Get<ParticipantRepair>(); }
    Health& Hp() { return depot->Get<Health>(); }
    // A flag without an entry counts as level 0, so callers need not tell a flag never granted
    // from one that was given back.
    size_t FlagsHeld() {
        const auto* held = depot->FlagLevels().Find("repairing");
        return held != nullptr ? static_cast<size_t>(*held) : 0u;
    }

    RulesWorld w;
    std::vector<std::string> log;
    ResourceAccountConfig accountConfig;
    std::vector<ResourceAccount*> accounts; // viewer, ally, enemy
    std::shared_ptr<ParticipantRepairConfig> repair;
    std::shared_ptr<SimEntity> depot;
};

// The flag's level follows the number of repairers: 1 with the viewer, 2 once the ally has joined,
// and 0 after both have left.
TEST(ParticipantRepairTest, AlliesJoinUpToTheBonusTableAndOnlyTheLastLeaverIsToldItStopped) {
    RepairWorld t;
    t.repair->SpeedBonuses = {100, 150};
    SimEntity& depot = t.Depot();
    ParticipantRepair& repair = t.Repair();
    repair.ToggleRepairBy(depot, *t.w.enemy);
    EXPECT_TRUE(repair.Repairers().empty()) << "an enemy cannot help";
    repair.ToggleRepairBy(depot, *t.w.viewer);
    repair.ToggleRepairBy(depot, *t.w.ally);
    EXPECT_EQ(repair.Repairers(), std::vector<ParticipantObject*>{t.w.viewer}) << "two bonuses allow one repairer";
    EXPECT_EQ(t.FlagsHeld(), 1u);
    // The depot reads this same configuration object, so the longer table takes effect on the
    // running repair. Three entries admit two repairers, and the toggle that was refused above now
    // succeeds.
    t.repair->SpeedBonuses = {100, 150, 175};
    repair.ToggleRepairBy(depot, *t.w.ally);
    EXPECT_EQ(t.FlagsHeld(), 2u);
    // The viewer leaves while the ally is still repairing, which adds nothing to the log; the ally
    // leaves last and sets off the stop notices.
    repair.ToggleRepairBy(depot, *t.w.viewer);
    repair.ToggleRepairBy(depot, *t.w.ally);
    EXPECT_EQ(t.FlagsHeld(), 0u);
    // The sound goes to the participant who toggled, the text to Multi0 both times, so the ally's
    // joining gives one line for Multi1 and one for Multi0. The refused toggles of the enemy and
    // the ally leave no line.
    EXPECT_EQ(t.log, (std::vector<std::string>{"Multi0 hears RepairStarted", "Multi0 reads Repairs begin.",
                                               "Multi1 hears RepairStarted", "Multi0 reads Repairs begin.",
                                               "Multi1 hears RepairStopped", "Multi0 reads Repairs end."}));
}

// Each payer is charged the full cost of the step, not a share of it: with two payers 10 points
// come back and both accounts lose 14.
TEST(ParticipantRepairTest, AStepChargesEachPayerAndHealsByTheirCount) {
    struct Case {
        int32_t missing, value;
        bool allyPays;
        int32_t healed, cost;
        bool finished;
    };
    // The cost of a whole step is 7 * 1000 * 20 / (100 * 100) = 14. With two payers the healing is
    // 10.5 cut to 10, while the cost still comes from the 7 points before the bonus; 10 points
    // would have cost 20.
    const std::vector<Case> cases = {
        {3, 1000, false, 3, 6, true},    // 3 * 100 / 100; 3 * 1000 * 20 / (100 * 100)
        {3, 100, false, 3, 1, true},     // the cost truncates to 0: at least 1
        {50, 1000, false, 7, 14, false}, // a whole step of 7
        {50, 1000, true, 10, 14, false}, // 7 * 150 / 100 with both paying
    };
    for (const Case& c : cases) {
        RepairWorld t(c.value);
        SimEntity& depot = t.Depot();
        t.Hp().SetHitPoints(100 - c.missing);
        // An ally without cash can still join, but it does not count towards the bonus, so the
        // step heals at the rate for one payer.
        if (!c.allyPays) t.accounts[1]->SetCash(0);
        t.Repair().ToggleRepairBy(depot, *t.w.viewer);
        t.Repair().ToggleRepairBy(depot, *t.w.ally);
        t.Repair().Tick(depot);
        EXPECT_EQ(t.Hp().HitPoints(), 100 - c.missing + c.healed) << c.missing << c.allyPays;
        EXPECT_EQ(t.accounts[0]->Cash(), 1000 - c.cost);
        EXPECT_EQ(t.accounts[1]->Cash(), c.allyPays ? 1000 - c.cost : 0);
        // Reaching full health clears the funded state together with the repairers. The unfinished
        // cases stay funded because at least the viewer paid.
        EXPECT_EQ(t.Repair().IsFunded(), !c.finished);
        EXPECT_EQ(t.Repair().Repairers().size(), c.finished ? 0u : 2u) << "a repairer without funds stays";
        // A paid step that leaves damage behind starts a wait of 24 ticks. A finished repair has
        // no next step, so its countdown is not checked.
        if (!c.finished) {
            EXPECT_EQ(t.Repair().StepCountdown(), 24);
        }
    }
}

// The one missing point costs 1 * 1000 * 20 / (100 * 100) = 2, which leaves the viewer 998. The
// same tick has to release the flags of both repairers and hand out the bonus points.
TEST(ParticipantRepairTest, AFinishedRepairRewardsTheHelpersAndEnds) {
    RepairWorld t;
    SimEntity& depot = t.Depot();
    t.Hp().SetHitPoints(99);
    t.Repair().ToggleRepairBy(depot, *t.w.viewer);
    t.Repair().ToggleRepairBy(depot, *t.w.ally);
    t.Repair().Tick(depot);
    EXPECT_EQ(t.Hp().HitPoints(), 100);
    EXPECT_EQ(t.accounts[0]->Cash(), 998);
    EXPECT_TRUE(t.Repair().Repairers().empty());
    EXPECT_FALSE(t.Repair().IsFunded());
    EXPECT_EQ(t.FlagsHeld(), 0u);
    EXPECT_EQ(ParticipantScore::Of(t.w.ally)->Total(), 50);
    EXPECT_EQ(ParticipantScore::Of(t.w.viewer)->Total(), 0) << "the owner earns nothing";
}

TEST(ParticipantRepairTest, AnUnpaidStepIsTriedAgainAtOnceAndAFormerAllyIsDropped) {
    RepairWorld t;
    SimEntity& depot = t.Depot();
    t.Hp().SetHitPoints(50);
    t.accounts[0]->SetCash(0);
    t.accounts[1]->SetCash(0);
    t.Repair().ToggleRepairBy(depot, *t.w.viewer);
    t.Repair().ToggleRepairBy(depot, *t.w.ally);
    t.Repair().Tick(depot);
    EXPECT_FALSE(t.Repair().IsFunded());
    // With nobody able to pay, the countdown is set to 1 instead of the 24 that follow a paid
    // step.
    EXPECT_EQ(t.Repair().StepCountdown(), 1);
    // From here the ally could pay, so its unchanged balance shows that it was dropped before
    // being charged. The viewer still has no cash, which keeps the step unpaid and the hit points
    // at 50.
    t.accounts[1]->SetCash(1000);
    t.w.viewer->SetAlliedMask(0); // the owner no longer counts the ally as one
    t.Repair().Tick(depot);
    t.Repair().Tick(depot);
    EXPECT_EQ(t.Repair().Repairers(), std::vector<ParticipantObject*>{t.w.viewer});
    EXPECT_EQ(t.accounts[1]->Cash(), 1000);
    EXPECT_EQ(t.Hp().HitPoints(), 50);
    EXPECT_EQ(t.Repair().StepCountdown(), 1);
}

// The value is 0 without repairers, and because XOR does not depend on order, it is the same
// whoever joined first.
TEST(ParticipantRepairTest, TheSyncValueIsTheXorOfTheRepairersProducts) {
    RepairWorld t;
    SimEntity& depot = t.Depot();
    EXPECT_EQ(t.Repair().SyncHash(), 0);
    t.Repair().ToggleRepairBy(depot, *t.w.viewer);
    t.Repair().ToggleRepairBy(depot, *t.w.ally);
    // Unsigned products wrap instead of overflowing, and the cast to a signed value comes last.
    // With IDs 1 and 2, for example, 0x5670000 ^ 0xACE0000 gives 0xFA90000.
    const uint32_t a = t.w.viewer->ParticipantEntity()->ID() * 0x5670000u;
    const uint32_t b = t.w.ally->ParticipantEntity()->ID() * 0x5670000u;
    EXPECT_EQ(t.Repair().SyncHash(), static_cast<int32_t>(a ^ b));
}

// The table is checked while the rule set is created, before a world exists. The pass with the
// untouched configuration shows that the error comes from the empty table and not from the sparse
// arguments.
TEST(ParticipantRepairTest, AnEmptyBonusTableIsARulesError) {
    for (bool empty : {false, true}) {
        auto config = std::make_shared<ParticipantRepairConfig>();
        if (empty) config->SpeedBonuses.clear();
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("depot", EntityDescriptor::FromConfigs("depot", {config}));
        auto none = std::make_shared<const RuleSet::Table>();
        auto load = [&] {
            RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                            std::make_shared<RuleSet::WeaponTable>());
        };
        if (empty)
            EXPECT_THROW(load(), ContentError);
        else
            EXPECT_NO_THROW(load());
    }
}

} // namespace ParticipantRepairTests
} // namespace Veltor::Common
