/*
 * Covers components that put a flag on entities other than their own: by an interaction, by
 * membership in a group, or by chance on receivers nearby. In the first two cases the flag passes
 * through an ExternalFlagGranter on the receiving entity, which must carry the same flag name and
 * may refuse. The tests call the component's hooks directly, with the source first and the other
 * entity second, and then compare flag levels with the records that granter and giver keep. The
 * spread tests also count the draws from the world's shared random generator.
 */
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/OtherPartyFlags.h"
#include "Veltor.Mods.Common/Flags/RandomFlagSpread.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include "../Helpers/RulesWorld.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace OtherPartyFlagTests {

using Testing::FlagParts;
using Testing::FlagWorld;

// Granters are built with the address of a config held here, not with a config of their own, so
// all granters made by Granter share boost.
struct Receivers {
    Receivers() {
        boost.FlagName = "mark";
        other.FlagName = "other";
    }
    std::unique_ptr<ExternalFlagGranter> Granter() { return std::make_unique<ExternalFlagGranter>(&boost); }
    ExternalFlagGranterConfig boost;
    ExternalFlagGranterConfig other;
};

TEST(FlagOnOtherParty, GrantsAtTheOtherEntitysMatchingGranterForATimeOrForGood) {
    FlagWorld w;
    Receivers r;
    struct Case {
        int32_t Duration;
        std::vector<int32_t> Levels; // after the grant, then after each tick
    };
    // Duration 0 is a grant for good. Duration 2 outlasts two ticks and is gone after the third,
    // hence 1 after the grant, 1, 1, then 0.
    for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{2, {1, 1, 1, 0}}}) {
        FlagOnOtherPartyConfig config;
        config.FlagName = "mark";
        config.DurationTicks = c.Duration;
        auto give = std::make_unique<FlagOnOtherParty>(config);
        FlagOnOtherParty* component = give.get();
        SimEntity& source = w.Unit(w.human, FlagParts(std::move(give)));
        auto granter = r.Granter();
        const ExternalFlagGranter* matching = granter.get();
        // The granter of "other" comes first, so the component has to choose by flag name and
        // cannot simply take the first granter it finds.
        SimEntity& receiver =
            w.Unit(w.bot, FlagParts(std::make_unique<ExternalFlagGranter>(&r.other), std::move(granter)));

        component->OnInteraction(source, receiver);
        std::vector<int32_t> levels = {FlagWorld::Level(receiver)};
        for (int tick = 0; tick < 3; ++tick) {
            w.world.Tick();
            levels.push_back(FlagWorld::Level(receiver));
        }
        EXPECT_EQ(levels, c.Levels) << "duration " << c.Duration;
        const bool filed = matching->PermanentGrants().Find(&source) != nullptr;
        EXPECT_EQ(filed, c.Duration == 0) << "a permanent grant is filed under its source";
    }
}

TEST(FlagOnOtherParty, GivesNothingWhileDisabledOrToTheDeadOrWithoutAMatchingGranter) {
    FlagWorld w;
    Receivers r;
    FlagOnOtherPartyConfig config;
    config.FlagName = "mark";
    Testing::SetCondition(config, "armed");
    auto give = std::make_unique<FlagOnOtherParty>(config);
    FlagOnOtherParty* component = give.get();
    SimEntity& source = w.Unit(w.human, FlagParts(std::move(give)));
    SimEntity& receiver = w.Unit(w.bot, FlagParts(r.Granter()));
    SimEntity& stranger = w.Unit(w.bot, FlagParts(std::make_unique<ExternalFlagGranter>(&r.other)));

    component->OnInteraction(source, receiver);
    EXPECT_EQ(FlagWorld::Level(receiver), 0) << "disabled";
    // The source stays armed from here on, so the zero levels below come from the receiver and not
    // from a disabled component.
    source.GrantFlag("armed");
    ASSERT_FALSE(component->IsDisabled());
    // The stranger's only granter gives "other", which does not match "mark".
    component->OnInteraction(source, stranger);
    EXPECT_EQ(FlagWorld::Level(stranger, "other"), 0);
    // Comes last because the same receiver had to be alive for the disabled case.
    receiver.SetDestroyed(true);
    component->OnInteraction(source, receiver);
    EXPECT_EQ(FlagWorld::Level(receiver), 0) << "dead";
}

// Sets up a relay that starts disabled, as nobody has granted "loaded" yet, and three units with a
// matching granter that are not members until a test adds them. Levels lists their "mark" levels
// in the order of members.
class RelayTest : public ::testing::Test {
protected:
    RelayTest() {
        config.FlagName = "mark";
        Testing::SetCondition(config, "loaded");
        auto relay = std::make_unique<FlagRelayToMembers>(config);
        component = relay.get();
        self = &w.Unit(w.human, FlagParts(std::move(relay)));
        for (int i = 0; i < 3; ++i) members.push_back(&w.Unit(w.human, FlagParts(r.Granter())));
    }
    std::vector<int32_t> Levels() {
        std::vector<int32_t> levels;
        for (SimEntity* m : members) levels.push_back(FlagWorld::Level(*m));
        return levels;
    }

    FlagWorld w;
    Receivers r;
    FlagRelayToMembersConfig config;
    FlagRelayToMembers* component = nullptr;
    SimEntity* self = nullptr;
    std::vector<SimEntity*> members;
};

TEST_F(RelayTest, MembersHoldTheFlagWhileTheRelayIsEnabled) {
    component->OnMemberAdded(*self, *members[0]);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{0, 0, 0})) << "members are kept while disabled";
    // The token is kept because revoking it later is what disables the relay again.
    const int32_t token = self->GrantFlag("loaded");
    EXPECT_EQ(Levels(), (std::vector<int32_t>{1, 0, 0})) << "granted at the enabling";
    component->OnMemberAdded(*self, *members[1]);
    component->OnMemberAdded(*self, *members[1]);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{1, 1, 0})) << "added twice, granted once";
    EXPECT_EQ(component->Members(), (std::vector<SimEntity*>{members[0], members[1]}));

    component->OnMemberRemoved(*self, *members[0]);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{0, 1, 0}));
    // Disabling takes back the grants but not the membership: the second member stays listed,
    // while the one removed before is gone from both.
    self->RevokeFlag(token);
    EXPECT_EQ(Levels(), (std::vector<int32_t>{0, 0, 0})) << "revoked at the disabling";
    EXPECT_EQ(component->Grants().Size(), 0u);
    EXPECT_EQ(component->Members(), (std::vector<SimEntity*>{members[1]}));
}

TEST_F(RelayTest, ADestroyedMemberLosesItsEntryWithoutItsGranterBeingAsked) {
    self->GrantFlag("loaded");
    component->OnMemberAdded(*self, *members[2]);
    ASSERT_EQ(Levels(), (std::vector<int32_t>{0, 0, 1}));
    const ExternalFlagGranter* granter = &members[2]->Get<ExternalFlagGranter>();
    members[2]->SetDestroyed(true); // its components can no longer be looked up
    component->OnMemberRemoved(*self, *members[2]);
    // The relay drops its own record although the granter still has the grant filed under the
    // relay's entity.
    EXPECT_EQ(component->Grants().Size(), 0u);
    EXPECT_NE(granter->PermanentGrants().Find(self), nullptr) << "not asked";
    EXPECT_TRUE(component->Members().empty());
}

TEST_F(RelayTest, AMemberWhoseGranterRefusesTheSourceGetsNoEntry) {
    // Set after the fixture has built the granters, so the case relies on them reading the cap
    // through the pointer to boost.
    r.boost.PerSourceCap = 1;
    self->GrantFlag("loaded");
    ExternalFlagGranter& granter = members[0]->Get<ExternalFlagGranter>();
    // This grant uses up the cap of 1 for the relay's entity, so the relay's own attempt is
    // refused. The member must then leave no entry that a later removal would try to revoke.
    granter.Grant(*members[0], self, 0, 0); // the cap is taken by another grant of the same source
    component->OnMemberAdded(*self, *members[0]);
    EXPECT_EQ(component->Grants().Size(), 0u) << "no granter accepts: nothing is entered";
}

// A world with a cell index: a spreader at (2, 2) whose receivers stand
// around it, one of them out of range.
TEST(RandomFlagSpread, FiresEveryIntervalPlusOneTicksOnARollOfTheChanceOrLess) {
    // The roll passes when its remainder by 100 is at most the chance, so 0 still grants on a
    // remainder of 0, 5 grants on 0 to 5, and 99 grants on each roll.
    for (int32_t chance : {0, 5, 50, 99}) {
        Testing::RulesWorld w;
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        w.Start();
        RandomFlagSpreadConfig config;
        config.FlagName = "mark";
        config.ChancePercent = chance;
        auto spread = std::make_unique<RandomFlagSpread>(config);
        RandomFlagSpread* component = spread.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(spread));
        SimEntity* spreader = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        auto receiverAt = [&w](int32_t x, int32_t y) {
            std::vector<std::unique_ptr<Object>> marked;
            marked.push_back(std::make_unique<FlagSpreadReceiver>());
            return w.Unit(w.enemy, Int3Position(x, y, 0), std::move(marked));
        };
        // This receiver stands 2048 units from the spreader and the next one 6144; the range
        // itself is the config's default.
        SimEntity* near = receiverAt(4096, 2048);
        SimEntity* far = receiverAt(8192, 2048);

        MtRandom& random = w.World().SharedRandom();
        int32_t fired = 0, expectedLevel = 0;
        for (int32_t tick = 1; tick <= 600; ++tick) {
            // The difference in the count isolates the draws of this one Tick call, as nothing
            // else runs in between.
            const int32_t before = random.TotalCount();
            component->Tick(*spreader);
            const int32_t drawn = random.TotalCount() - before;
            // The interval is left at its default, and the countdown is expected back at 5 after
            // each firing, so a firing falls on ticks 6, 12 and so on up to 600, which makes 100.
            if (tick % 6 != 0) {
                ASSERT_EQ(drawn, 0) << "tick " << tick;
                continue;
            }
            ++fired;
            ASSERT_EQ(drawn, 1) << "one receiver in range: the roll only";
            // Repeats the decision from the number just drawn. Grants add up on the near receiver,
            // so its level must equal the number of passed rolls so far.
            if (random.Last() % 100 <= chance) ++expectedLevel;
            ASSERT_EQ(FlagWorld::Level(*near), expectedLevel) << "tick " << tick << ", chance " << chance;
            EXPECT_EQ(component->Countdown(), 5);
        }
        EXPECT_EQ(fired, 100);
        EXPECT_EQ(FlagWorld::Level(*far), 0);
        // For chance 0 this holds with or without a grant, since a remainder of 0 may or may not
        // come up; for the other chances it demands at least one grant.
        EXPECT_EQ(expectedLevel > 0, chance > 0 || expectedLevel > 0);
        if (chance == 99) {
            EXPECT_GT(expectedLevel, 90);
        }
    }
}

TEST(RandomFlagSpread, WithoutAReceiverInRangeOnlyTheRollIsDrawn) {
    Testing::RulesWorld w;
    w.Start();
    RandomFlagSpreadConfig config;
    // Each roll passes at 100, so a total of two draws for two ticks shows that no further number
    // is drawn to pick a receiver when there is none.
    config.ChancePercent = 100;
    config.IntervalTicks = 0;
    auto spread = std::make_unique<RandomFlagSpread>(config);
    RandomFlagSpread* component = spread.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(spread));
    SimEntity* spreader = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    MtRandom& random = w.World().SharedRandom();
    const int32_t before = random.TotalCount();
    component->Tick(*spreader);
    component->Tick(*spreader);
    EXPECT_EQ(random.TotalCount() - before, 2) << "interval 0 fires every tick";
    EXPECT_EQ(FlagWorld::Level(*spreader, "spread"), 0);
}

} // namespace OtherPartyFlagTests
} // namespace Veltor::Common
