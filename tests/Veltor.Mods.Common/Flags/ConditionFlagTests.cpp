/*
 * Checks flags whose level follows a changing quantity: hit points, time since an event, the
 * owner's stored resources and the owner's supply. Each test puts the component on a unit, changes
 * the quantity, delivers the tick or notification the component reacts to, and reads the flag
 * level back. Components are moved into their entity, so the tests keep raw pointers taken
 * beforehand to call them directly. The two owner-based tests also move the unit to a participant
 * without the needed part, where the flag has to go.
 */
#include "Veltor.Mods.Common/Flags/HealthRangeFlag.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Flags/SupplySource.h"
#include "Veltor.Mods.Common/Flags/TimedEventFlag.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../Movement/MovementFixtures.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ConditionFlagTests {

using Testing::FlagParts;
using Testing::FlagWorld;
using Testing::SetCondition;

TEST(HealthRangeFlag, HoldsTheFlagInsideItsRange) {
    struct Case {
        const char* name;
        int32_t min, max;
        bool keep;
        std::vector<int32_t> hitPoints; // set one after the other from 100
        std::vector<int32_t> levels;    // the flag from creation, then after each
    };
    // Both limits belong to the range. In the second row, with 20 to 60, the start at 100 gives 0,
    // then 50 gives 1, 10 gives 0, 40 gives 1, 70 gives 0, and 60, exactly on the limit, gives 1.
    // The third row has the same limits but keeps the flag at 10 and at 100.
    const std::vector<Case> cases = {
        {"the whole range", 0, 0, false, {50, 1, 100}, {1, 1, 1, 1}},
        {"left downwards, back, left upwards", 20, 60, false, {50, 10, 40, 70, 60}, {0, 1, 0, 1, 0, 1}},
        {"kept once granted", 20, 60, true, {50, 10, 100}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagWorld w;
        HealthConfig health;
        health.HitPoints = 100;
        HealthRangeFlagConfig config;
        config.FlagName = "mark";
        config.MinHitPoints = c.min;
        config.MaxHitPoints = c.max;
        config.KeepOnceGranted = c.keep;
        auto flag = std::make_unique<HealthRangeFlag>(config, nullptr);
        HealthRangeFlag* component = flag.get();
        SimEntity& unit = w.Unit(w.human, FlagParts(std::make_unique<Health>(&health, nullptr), std::move(flag)));
        // A maximum of 0 means no limit of its own: the upper limit becomes the 100 hit points of
        // the entity, as in the first row.
        EXPECT_EQ(component->UpperLimit(), c.max > 0 ? c.max : 100);
        EXPECT_EQ(FlagWorld::Level(unit), c.levels[0]);
        int32_t hp = 100;
        for (std::size_t i = 0; i < c.hitPoints.size(); ++i) {
            // Damage is the difference to the wanted value, so a rise is negative damage: going
            // from 10 to 40 applies -30.
            unit.ApplyDamage(nullptr, DamageRecord({}, hp - c.hitPoints[i]));
            hp = c.hitPoints[i];
            EXPECT_EQ(FlagWorld::Level(unit), c.levels[i + 1]) << "step " << i;
        }
    }
}

TEST(HealthRangeFlag, ALowestHitPointsAboveTheEntitysIsAContentError) {
    HealthRangeFlagConfig config;
    config.MinHitPoints = 150;
    // A minimum equal to the entity's hit points is still allowed; the error starts above them.
    EXPECT_NO_THROW(config.CheckHitPoints(150));
    try {
        config.CheckHitPoints(100);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("150"), std::string::npos) << message;
        // The order matters as well as the presence: the configured minimum is named before the
        // entity's hit points.
        EXPECT_LT(message.find("150"), message.find("100")) << message;
    }
}

TEST(TimedEventFlag, LastsDurationPlusOneTicksAfterTheLastEvent) {
    FlagWorld w;
    TimedEventFlagConfig config;
    // Loaded from text instead of set field by field, so the source written as "Gun" has to match
    // the event "gun" below.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Testing::ParseNode({"FlagName: mark", "AcceptedSources: Gun", "Duration: 3"}));
    auto flag = std::make_unique<TimedEventFlag>(config);
    TimedEventFlag* component = flag.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(flag)));

    component->OnEvent(unit, "laser");
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    component->OnEvent(unit, "gun");
    const int32_t token = component->Token();
    EXPECT_FLOAT_EQ(component->Progress(), 1.0f);
    component->Tick(unit);
    component->Tick(unit);
    // Two of the three ticks have passed, which leaves 1/3.
    EXPECT_FLOAT_EQ(component->Progress(), 1.0f / 3.0f);
    component->OnEvent(unit, "gun"); // restarts the time, no second token
    EXPECT_EQ(component->Token(), token);
    // The level is read before each tick, so it must still be 1 after three ticks, and the fourth
    // one ends the flag: duration 3 plus one.
    for (int tick = 1; tick <= 4; ++tick) {
        EXPECT_EQ(FlagWorld::Level(unit), 1) << "tick " << tick;
        component->Tick(unit);
    }
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    EXPECT_EQ(component->Progress(), 0.0f);
}

TEST(TimedEventFlag, AZeroDurationShowsNoProgressAndANegativeOneNeverEnds) {
    FlagWorld w;
    TimedEventFlagConfig zero;
    zero.FlagName = "mark";
    zero.Duration = 0;
    // Duration is left at the config's default here, so this half of the test depends on that
    // default.
    TimedEventFlagConfig forever;
    forever.FlagName = "held";
    auto a = std::make_unique<TimedEventFlag>(zero);
    auto b = std::make_unique<TimedEventFlag>(forever);
    TimedEventFlag* first = a.get();
    TimedEventFlag* second = b.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(a), std::move(b)));
    first->OnEvent(unit, "any");
    second->OnEvent(unit, "any");
    EXPECT_EQ(first->Progress(), 0.0f); // not 0 / 0
    EXPECT_EQ(second->Progress(), 0.0f);
    // Duration plus one is 1 for the zero case, so a single tick is enough to end it.
    first->Tick(unit);
    second->Tick(unit);
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    EXPECT_EQ(FlagWorld::Level(unit, "held"), 1);
}

TEST(StoredResourcesFlag, FollowsTheOwnersStoredResourcesEveryTick) {
    FlagWorld w;
    ResourceAccountConfig accountConfig;
    // The account's constructor needs an entity before the participant's own one is built, so this
    // one stands in for it. The account itself is then moved into the participant entity.
    auto scratch = w.world.CreateEntity(false, "");
    auto made = std::make_unique<ResourceAccount>(&accountConfig, *scratch);
    ResourceAccount* account = made.get();
    w.human->BuildParticipantEntity(FlagParts(std::move(made)));
    account->SetResources(0);
    StoredResourcesFlagConfig config;
    config.FlagName = "mark";
    config.Threshold = 10;
    auto flag = std::make_unique<StoredResourcesFlag>(config);
    StoredResourcesFlag* component = flag.get();
    auto unit = w.Born(w.human, FlagParts(std::move(flag)));
    // The threshold has to be exceeded: 10 stored against a threshold of 10 gives 0, and 11 gives
    // 1.
    for (auto [resources, level] : std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {11, 1}, {50, 1}, {3, 0}}) {
        account->SetResources(resources);
        component->Tick(*unit);
        EXPECT_EQ(FlagWorld::Level(*unit), level) << resources;
    }
    // 50 would pass the threshold on the old owner's account, so the 0 after the tick proves that
    // the component now looks at the new owner.
    account->SetResources(50);
    unit->ChangeOwner(w.bot); // no account there
    component->Tick(*unit);
    EXPECT_EQ(FlagWorld::Level(*unit), 0);
}

class FakeSupply final : public Object, public SupplySource {
public:
    int32_t supply = 0, demand = 0;
    int32_t Supply() const override { return supply; }
    int32_t Demand() const override { return demand; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeSupply>("FlagTestFakeSupply").Interface<SupplySource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SupplyStateFlag, GrantsForTheStatesOfItsMask) {
    // The states are single bits so that a mask can combine them. Supply equal to demand gives 1,
    // 60 of 100 gives 2, and exactly half already counts as the lowest state, 4.
    EXPECT_EQ(SupplyStateFlag::SupplyState(100, 100), 1);
    EXPECT_EQ(SupplyStateFlag::SupplyState(60, 100), 2);
    EXPECT_EQ(SupplyStateFlag::SupplyState(50, 100), 4);
    EXPECT_EQ(SupplyStateFlag::SupplyState(0, 1), 4);

    FlagWorld w;
    auto made = std::make_unique<FakeSupply>();
    FakeSupply* supply = made.get();
    w.human->BuildParticipantEntity(FlagParts(std::move(made)));
    supply->supply = 100;
    supply->demand = 100;
    SupplyStateFlagConfig config;
    config.FlagName = "mark";
    SetCondition(config, "powered");
    auto flag = std::make_unique<SupplyStateFlag>(config);
    SupplyStateFlag* component = flag.get();
    auto unit = w.Born(w.human, FlagParts(std::move(flag)));
    const int32_t power = unit->GrantFlag("powered");
    // The component is enabled by now, but supply 100 of 100 is state 1, which the config's
    // default mask leaves out.
    EXPECT_EQ(FlagWorld::Level(*unit), 0);
    for (auto [value, level] : std::vector<std::pair<int32_t, int32_t>>{{60, 1}, {50, 1}, {100, 0}, {60, 1}}) {
        // The value is changed before the notification because the component reads the supply when
        // it is told of a change.
        supply->supply = value;
        component->OnSupplyChanged(*unit);
        EXPECT_EQ(FlagWorld::Level(*unit), level) << value;
    }
    unit->RevokeFlag(power);
    EXPECT_EQ(FlagWorld::Level(*unit), 0);
    // Disabling clears the remembered match too. Enabling evaluates the supply again, still 60 of
    // 100, so the flag returns without another OnSupplyChanged.
    EXPECT_FALSE(component->StateMatches());
    unit->GrantFlag("powered");
    EXPECT_EQ(FlagWorld::Level(*unit), 1);
    unit->ChangeOwner(w.bot); // no supply there
    EXPECT_EQ(FlagWorld::Level(*unit), 0);
}

} // namespace ConditionFlagTests
} // namespace Veltor::Common
