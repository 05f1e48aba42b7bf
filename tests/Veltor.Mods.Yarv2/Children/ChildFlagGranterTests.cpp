/*
 * Checks that a parent's granter passes a flag to its children through their own external
 * granters, and takes it back when the parent's condition no longer holds. The Nest fixture
 * registers the descriptors, starts the world, makes the parent and replenishes it, in that order,
 * since the children exist only after the last step. Tests then switch the parent's flag or call
 * GrantTo directly, and compare the children's flag levels with the tokens the granter has
 * recorded. The launcher test builds its own world, and the last one checks that recorded grants
 * reach the sync hash.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranter.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace ChildFlagGranterTests {

using Testing::ChildWorld;
using Testing::FlagLevel;

// A parent "nest" whose granter follows its flag "shielded" and grants
// "guarded" to its children: two "wasp" children that show that flag (one
// grant in all at a time) and a "moth" that has no such granter.
struct Nest {
    // The members declared below are already constructed when this body runs, so it can fill t and
    // grantConfig.
    Nest() {
        auto guard = std::make_shared<Common::ExternalFlagGranterConfig>();
        guard->FlagName = "guarded";
        // With a cap of one, a grant held by somebody else makes the wasp refuse the next. The
        // refusal test depends on this.
        guard->TotalCap = 1;
        // The moth does carry an external granter, but for another flag, so a match has to go by
        // the flag's name and not by the component alone.
        auto other = std::make_shared<Common::ExternalFlagGranterConfig>();
        other->FlagName = "other";
        for (const char* kind : {"wasp", "moth"}) {
            std::vector<std::shared_ptr<ComponentConfig>> parts{
                Testing::Made([] { return std::make_unique<Testing::StandIn>(Int3Position{}); }), t.health,
                std::make_shared<ChildLinkConfig>()};
            parts.push_back(std::string(kind) == "wasp" ? guard : other);
            t.w.AddDescriptor(kind, std::move(parts));
        }
        auto spawner = std::make_shared<ChildSpawnerConfig>();
        spawner->ChildTypes = {"wasp", "moth", "wasp"};
        // Lets the one Replenish call below fill all three entries; Child and Levels dereference
        // each of them without a check.
        spawner->ReplenishAll = true;
        spawner->EvaluateDefaultCondition();
        grantConfig->GrantedFlag = "guarded";
        // Nothing has granted "shielded" yet, so the parent's granter starts out disabled.
        grantConfig->Condition = std::make_shared<FlagExpression>("shielded");
        grantConfig->EvaluateDefaultCondition();
        t.w.AddDescriptor("nest",
                          {Testing::Made([] { return std::make_unique<Testing::StandIn>(ChildWorld::ParentAt); }),
                           t.health, spawner, grantConfig});
        t.w.Start();
        parent = &t.Make("nest", t.w.viewer);
        parent->Get<ChildSpawner>().Replenish(*parent);
        granter = &parent->Get<ChildFlagGranter>();
    }
    SimEntity& Child(std::size_t i) const { return *parent->Get<ChildSpawner>().Entries()[i]->Child; }
    // Gives the levels in entry order: wasp, moth, wasp. A full grant therefore reads 1, 0, 1.
    std::vector<int32_t> Levels() const {
        return {FlagLevel(Child(0), "guarded"), FlagLevel(Child(1), "guarded"), FlagLevel(Child(2), "guarded")};
    }

    ChildWorld t;
    std::shared_ptr<ChildFlagGranterConfig> grantConfig = std::make_shared<ChildFlagGranterConfig>();
    SimEntity* parent = nullptr;
    ChildFlagGranter* granter = nullptr;
};

TEST(ChildFlagGranter, EnablingGrantsToTheLiveChildrenAndDisablingRevokesSoThatGrantsWorkAgain) {
    Nest n;
    ASSERT_TRUE(n.granter->IsDisabled());
    EXPECT_EQ(n.Levels(), (std::vector<int32_t>{0, 0, 0}));
    // The returned token is kept because RevokeFlag needs it. The granter reacts within the call:
    // no tick passes before the checks.
    const int32_t shield = n.parent->GrantFlag("shielded");
    EXPECT_FALSE(n.granter->IsDisabled());
    EXPECT_EQ(n.Levels(), (std::vector<int32_t>{1, 0, 1}));
    // A token of -1 stands for a child with no recorded grant.
    EXPECT_NE(n.granter->TokenOf(n.Child(0)), -1);
    EXPECT_EQ(n.granter->TokenOf(n.Child(1)), -1) << "no granter of the flag";
    n.granter->GrantTo(*n.parent, n.Child(0));
    EXPECT_EQ(n.Levels()[0], 1) << "a child already granted is left alone";

    n.parent->RevokeFlag(shield);
    EXPECT_EQ(n.Levels(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(n.granter->TokenOf(n.Child(0)), -1);
    // Had the old tokens stayed recorded, both wasps would count as already granted and their
    // levels would remain at 0.
    n.parent->GrantFlag("shielded");
    EXPECT_EQ(n.Levels(), (std::vector<int32_t>{1, 0, 1})) << "the revoked entries were dropped";
}

TEST(ChildFlagGranter, AChildWhoseGranterRefusesRecordsNothingAndALaterGrantTriesAgain) {
    Nest n;
    SimEntity& wasp = n.Child(0);
    Common::ExternalFlagGranter& own = wasp.Get<Common::ExternalFlagGranter>();
    // Only the address of this variable matters: it identifies the source of the grant, and Revoke
    // must be given the same one.
    const int other = 0;
    const int32_t held = own.Grant(wasp, &other, 0, 0); // the one grant the wasp takes
    n.parent->GrantFlag("shielded");
    EXPECT_EQ(n.granter->TokenOf(wasp), -1);
    own.Revoke(wasp, &other, held);
    // Freeing the wasp's single place does not grant by itself here; the parent's granter is asked
    // again, and this works because the refusal left no token behind.
    n.granter->GrantTo(*n.parent, wasp);
    EXPECT_NE(n.granter->TokenOf(wasp), -1);
    EXPECT_EQ(FlagLevel(wasp, "guarded"), 1);
}

TEST(ChildFlagGranter, ALaunchersChildLoadedAgainHoldsTheFlagFromTheStart) {
    ChildWorld t;
    auto guard = std::make_shared<Common::ExternalFlagGranterConfig>();
    guard->FlagName = "guarded";
    t.w.AddDescriptor("wasp", {Testing::Made([] { return std::make_unique<Testing::StandIn>(Int3Position{}); }),
                               t.health, std::make_shared<OffsetChildLinkConfig>(), guard});
    auto launcher = std::make_shared<OffsetLaunchingSpawnerConfig>();
    launcher->ChildTypes = {"wasp", "wasp"};
    launcher->ReplenishDelay = 5;
    launcher->EvaluateDefaultConditions();
    auto grants = std::make_shared<ChildFlagGranterConfig>();
    grants->GrantedFlag = "guarded";
    // No condition was set, so this granter is enabled without any flag on the hive.
    grants->EvaluateDefaultCondition();
    t.w.AddDescriptor("hive",
                      {Testing::Made([] { return std::make_unique<Testing::StandIn>(ChildWorld::ParentAt); }), t.health,
                       Common::Testing::MountOf(Common::Testing::HittingWeapon(5)), launcher, grants});
    t.w.Start();
    SimEntity& hive = t.Make("hive", t.w.viewer);
    auto& spawner = hive.Get<OffsetLaunchingSpawner>();
    // No Replenish call comes before this, so the launcher has filled its entries by the time Make
    // returns, and the children already hold the flag.
    for (const auto& entry : spawner.Entries()) EXPECT_EQ(FlagLevel(*entry->Child, "guarded"), 1);
    // The attack notice is sent by hand, in place of a real shot, to make the launcher send off
    // its child.
    spawner.OnAttacking(hive, CommandTarget::Position(Int3Position(12000, 4000, 0)), hive.Get<Common::WeaponMount>());
    // Eight ticks outlast the replenish delay of five, so the entry has been filled again.
    t.Tick(8);
    ASSERT_TRUE(spawner.Entries()[0]->IsValid()) << "built again";
    EXPECT_EQ(FlagLevel(*spawner.Entries()[0]->Child, "guarded"), 1);
}

TEST(ChildFlagGranterSyncHash, DesyncIsDetected) {
    Nest first, second;
    first.t.Tick();
    second.t.Tick();
    ASSERT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash());
    // The parent's flag is not set in either world, so this one direct grant is the only
    // difference between them. The equal hashes above show that nothing else already told them
    // apart.
    second.granter->GrantTo(*second.parent, second.Child(0));
    first.t.Tick();
    second.t.Tick();
    EXPECT_NE(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "the hash misses the grants";
}

} // namespace ChildFlagGranterTests
} // namespace Veltor::Yarv2
