/*
 * Checks how a participant's manager creates, shares, keeps and drops charge timers as entities
 * join, leave or change owner, and how it hands commands to them. Each test adjusts the shared
 * configuration, calls Start, then makes or removes entities and looks at the timers by key, by
 * entity or through their sources. Entities reach the manager through world events, so nothing is
 * registered by hand.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"

#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChargeTimerManagerTests {

using Testing::ChargeWorld;

// Keeps the order in which Timers() yields them, because the tests compare whole vectors.
std::vector<std::string> KeysOf(const ChargeTimerManager& manager) {
    std::vector<std::string> keys;
    for (const auto& [key, timer] : manager.Timers()) keys.push_back(key);
    return keys;
}

// Collects addresses, not copies, so that a test can tell one shared timer from two equal ones.
// The pointers last only as long as the manager keeps the timers.
std::vector<const ChargeTimer*> TimersOf(const ChargeTimerManager& manager, const SimEntity& entity) {
    std::vector<const ChargeTimer*> timers;
    for (const ChargeTimer& timer : manager.TimersOf(entity)) timers.push_back(&timer);
    return timers;
}

// With a shared key, two casters feed one timer named after the command. With PerEntityKey, a
// caster whose ID is 7 gets "PlainAbilityConfigCommand:7" and is the sole source of that timer.
TEST(ChargeTimerManagerTest, OneConfigurationSharesATimerUnlessItsKeyIsPerEntity) {
    for (bool perEntity : {false, true}) {
        ChargeWorld t;
        t.ability->PerEntityKey = perEntity;
        t.Start();
        SimEntity& a = t.Caster();
        SimEntity& b = t.Caster();
        // Made last on purpose: the final check finds it through kept.back().
        t.Make("caster", t.w.enemy); // another participant's: not this manager's
        const std::string name = t.ability->CommandName;
        EXPECT_EQ(name, "PlainAbilityConfigCommand");
        if (!perEntity) {
            ASSERT_EQ(KeysOf(*t.manager), std::vector<std::string>{name});
            const ChargeTimer& shared = *t.Timer();
            // Sources stand in order of arrival, which matters because the first one wins when
            // distances are equal.
            EXPECT_EQ(shared.Sources(), (std::vector<ChargedAbility*>{&t.AbilityOf(a), &t.AbilityOf(b)}));
            EXPECT_EQ(TimersOf(*t.manager, a), std::vector<const ChargeTimer*>{&shared});
            EXPECT_EQ(TimersOf(*t.manager, b), std::vector<const ChargeTimer*>{&shared});
        } else {
            const std::string keyA = name + ":" + std::to_string(a.ID());
            const std::string keyB = name + ":" + std::to_string(b.ID());
            ASSERT_EQ(KeysOf(*t.manager), (std::vector<std::string>{keyA, keyB}));
            EXPECT_EQ(ChargeTimerManager::KeyOf(t.AbilityOf(a)), keyA);
            EXPECT_EQ(TimersOf(*t.manager, a), std::vector<const ChargeTimer*>{t.manager->TimerFor(keyA)});
            EXPECT_EQ(t.manager->TimerFor(keyB)->Sources(), std::vector<ChargedAbility*>{&t.AbilityOf(b)});
        }
        EXPECT_TRUE(TimersOf(*t.manager, *t.w.kept.back()).empty()) << "the enemy's caster";
    }
}

// The ability is enabled while the flag "off" is absent. Granting the flag empties the list at
// once, with no tick between.
TEST(ChargeTimerManagerTest, TimersOfListsOnlyTimersTheEntityFeedsWhileEnabled) {
    ChargeWorld t;
    t.ability->Condition = std::make_shared<FlagExpression>("!off");
    t.Start();
    SimEntity& caster = t.Caster();
    SimEntity& radar = t.Make("radar", t.w.viewer);
    EXPECT_EQ(TimersOf(*t.manager, caster).size(), 1u);
    EXPECT_TRUE(TimersOf(*t.manager, radar).empty());
    caster.GrantFlag("off");
    EXPECT_TRUE(TimersOf(*t.manager, caster).empty());
}

TEST(ChargeTimerManagerTest, ATimerWhoseLastSourceLeavesIsDroppedAndANewOneStartsFresh) {
    for (bool beginsReady : {false, true}) {
        ChargeWorld t;
        t.ability->BeginsReady = beginsReady;
        t.ability->Prerequisites = {"radar"};
        t.Start();
        t.Make("radar", t.w.viewer);
        SimEntity& first = t.Caster();
        SimEntity& second = t.Caster();
        // Takes 30 * 100 from the full charge, leaving 22000 when the ability does not begin
        // ready. The 25000 expected at the end therefore shows that the new timer took nothing
        // over from the dropped one.
        t.Tick(30);
        t.World().RemoveEntity(first);
        ASSERT_NE(t.Timer(), nullptr) << "one source is left";
        t.World().RemoveEntity(second);
        EXPECT_EQ(t.Timer(), nullptr);
        EXPECT_TRUE(t.Registry().Entries().empty()) << "its prerequisites go with it";
        t.Caster();
        ASSERT_NE(t.Timer(), nullptr);
        EXPECT_EQ(t.Timer()->Remaining(), beginsReady ? 0 : 25000);
        // One entry for the one new timer: the registration went away with the old timer and came
        // back with the new.
        EXPECT_EQ(t.Registry().Entries().size(), 1u);
    }
}

// A used single-use timer is the exception to dropping a timer with its last source. If it were
// dropped, a new caster would create a fresh one and the ability could be used again.
TEST(ChargeTimerManagerTest, AUsedSingleUseTimerStaysBlockedThroughDeparturesAndArrivals) {
    ChargeWorld t;
    t.ability->BeginsReady = true;
    t.ability->SingleUse = true;
    t.Start();
    SimEntity& caster = t.Caster();
    t.Tick();
    // The pointer is held across the removal and compared later, to prove that the same object
    // survives.
    ChargeTimer* timer = t.Timer();
    t.w.viewer->ParticipantEntity()->DeliverCommand(t.Command(timer->Key(), PackedCell(2, 2)));
    EXPECT_TRUE(timer->UsedUp());
    EXPECT_TRUE(timer->IsBlocked());
    t.World().RemoveEntity(caster);
    EXPECT_EQ(t.Timer(), timer) << "kept, without sources";
    EXPECT_TRUE(timer->Sources().empty());
    // Ticks the timer while it has no sources at all.
    t.Tick();
    t.Caster();
    // 300 ticks exceed the 250 of a full charge, so a timer that could charge again would be ready
    // by now.
    t.Tick(300);
    EXPECT_EQ(t.Timer(), timer);
    EXPECT_TRUE(timer->IsBlocked());
    EXPECT_FALSE(timer->Active());
}

// The first caster stays with the viewer throughout, which keeps the timer alive while the other
// leaves and returns.
TEST(ChargeTimerManagerTest, AnEntityThatChangesOwnerLeavesItsOldOwnersTimer) {
    ChargeWorld t;
    t.Start();
    SimEntity& kept = t.Caster();
    SimEntity& given = t.Caster();
    given.ChangeOwner(t.w.enemy);
    EXPECT_EQ(t.Timer()->Sources(), std::vector<ChargedAbility*>{&t.AbilityOf(kept)});
    given.ChangeOwner(t.w.viewer);
    EXPECT_EQ(t.Timer()->Sources(), (std::vector<ChargedAbility*>{&t.AbilityOf(kept), &t.AbilityOf(given)}));
}

TEST(ChargeTimerManagerTest, ADisposedManagerFollowsNoWorldEventsAndIgnoresUnknownKeys) {
    ChargeWorld t;
    t.Start();
    ASSERT_TRUE(t.manager->FollowsWorldEvents());
    // Called by hand while the world goes on, so later joins and removals still happen but no
    // longer reach the manager.
    t.manager->Disposing(*t.w.viewer->ParticipantEntity());
    EXPECT_FALSE(t.manager->FollowsWorldEvents());
    SimEntity& caster = t.Caster();
    EXPECT_TRUE(t.manager->Timers().Empty());
    // An entity that joined while the manager did not follow has no timer.
    EXPECT_NO_THROW(t.manager->OnEntityRemoved(caster));
    EXPECT_NO_THROW(t.World().RemoveEntity(caster));
}

TEST(ChargeTimerManagerTest, CommandsGoToTheTimerOfTheirName) {
    ChargeWorld t;
    t.ability->BeginsReady = true;
    t.Start();
    SimEntity& caster = t.Caster();
    t.Tick();
    // Empties the log of the "ready" line from the tick, so that the checks below see only what
    // the commands cause.
    t.TakeHeard();
    SimEntity& own = *t.w.viewer->ParticipantEntity();
    // No timer has this key, so the command is dropped and the ready timer keeps its charge.
    own.DeliverCommand(t.Command("SomethingElse", PackedCell(2, 2)));
    EXPECT_TRUE(t.TakeHeard().empty());
    EXPECT_TRUE(t.Timer()->IsReady());
    // Aimed at an entity without a position: no source is nearer than
    // another, and the first carries out.
    SimEntity& radar = t.Make("radar", t.w.viewer);
    own.DeliverCommand(CommandRecord::CreateWithTarget(t.ability->CommandName, own.shared_from_this(),
                                                       CommandTarget::Entity(radar.shared_from_this()), false));
    EXPECT_EQ(t.TakeHeard(), std::vector<std::string>{std::to_string(caster.ID()) + " carried out"});
}

} // namespace ChargeTimerManagerTests
} // namespace Veltor::Common
