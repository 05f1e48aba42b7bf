/*
 * Checks three parts of resource storage: a typed store with a fixed capacity, a component that
 * lends room to its owner's account, and a notice that warns when the account is nearly full. The
 * account tests follow capacity and resources separately, because room moves with the unit while
 * the stored amount is cut, spent or handed over by different rules. They build units by hand on a
 * shared supply world and trigger removal, damage, owner changes and take-overs directly.
 */
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Economy/StorageCapacityComponent.h"
#include "Veltor.Mods.Common/Economy/StorageFullNotice.h"
#include "Veltor.Mods.Common/Economy/TypedResourceStorage.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"

#include "SupplyFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StorageComponentTests {

using Testing::FlagParts;
using Testing::SupplyWorld;

// Lists ore twice on purpose: the store must end up with two types, in the order of first mention.
TypedResourceStorageConfig OreAndGems() {
    TypedResourceStorageConfig config;
    config.AcceptedTypes = {"ore", "gems", "ore"};
    return config;
}

TEST(TypedResourceStorage, AddAndTakeStopAtTheCapacityAndAtWhatIsHeld) {
    const TypedResourceStorageConfig config = OreAndGems();
    TypedResourceStorage storage(config);
    ASSERT_EQ(storage.Contents().Count(), 2u);
    EXPECT_EQ(storage.Contents().At(0).first, "ore");
    EXPECT_EQ(storage.Capacity(), 28);

    EXPECT_EQ(storage.Add("ore", 20), 0);
    // Add() returns what did not fit: 20 of 28 are used, so 8 of the 10 gems go in and 2 come
    // back.
    EXPECT_EQ(storage.Add("gems", 10), 2);
    EXPECT_EQ(storage.Contents().Get("gems"), 8);
    EXPECT_EQ(storage.Total(), 28);
    EXPECT_EQ(storage.Add("ore", 1), 1);

    EXPECT_EQ(storage.Take("gems", 5), 0);
    // Take() returns the part it could not supply, here 5 - 3 = 2.
    EXPECT_EQ(storage.Take("gems", 5), 2); // 3 were left
    EXPECT_EQ(storage.Contents().Get("gems"), 0);
    EXPECT_EQ(storage.Total(), 20);

    // A type it does not take comes back whole and changes nothing.
    EXPECT_FALSE(storage.Accepts("wood"));
    EXPECT_TRUE(storage.Accepts("gems"));
    EXPECT_EQ(storage.Add("wood", 4), 4);
    EXPECT_EQ(storage.Take("wood", 4), 4);
    EXPECT_EQ(storage.Total(), 20);
    EXPECT_FALSE(storage.Contents().Contains("wood"));

    // The room test cannot wrap.
    EXPECT_EQ(storage.Add("ore", INT_MAX), INT_MAX - 8);
    EXPECT_EQ(storage.Total(), 28);
}

TEST(TypedResourceStorage, AsAGatherersStorageItTakesOffersTypeByTypeUpToItsCapacity) {
    const TypedResourceStorageConfig config = OreAndGems();
    TypedResourceStorage typed(config);
    ResourceStorage& storage = typed;
    EXPECT_TRUE(storage.Held().empty());

    // Wood is not taken and stays in the offer; the rest fills the store.
    ResourceAmounts offer = {{"wood", 3}, {"ore", 20}, {"gems", 10}};
    // The offer is changed in place to what remains. True comes back here with the store full and
    // units left over; the later offer, taken whole with room to spare, gives false.
    EXPECT_TRUE(storage.Offer(offer));
    EXPECT_EQ(offer, (ResourceAmounts{{"wood", 3}, {"ore", 0}, {"gems", 2}}));
    EXPECT_EQ(storage.Total(), 28);
    EXPECT_EQ(storage.Capacity(), 28);
    EXPECT_EQ(storage.Held(), (ResourceAmounts{{"ore", 20}, {"gems", 8}}));

    storage.Remove("ore", 20);
    // Holding 8, the store drops to 0 and not to -1, and Held() then leaves the type out.
    storage.Remove("gems", 9); // one more than it holds
    EXPECT_EQ(storage.Total(), 0);
    EXPECT_TRUE(storage.Held().empty());
    ResourceAmounts fits = {{"gems", 5}};
    EXPECT_FALSE(storage.Offer(fits));
    EXPECT_EQ(fits, (ResourceAmounts{{"gems", 0}}));
}

// The shift is the name length modulo 32, so 33 letters shift by 1, and the shifted amounts are
// added, not combined bit by bit: 12 + 10 = 22.
TEST(TypedResourceStorage, SyncValueShiftsByTheNameLengthAndWraps) {
    TypedResourceStorageConfig config;
    config.AcceptedTypes = {"ab", std::string(33, 'x'), std::string(31, 'y')};
    config.Capacity = INT_MAX;
    TypedResourceStorage storage(config);
    storage.Add("ab", 3);                 // 3 << 2 = 12
    storage.Add(std::string(33, 'x'), 5); // 5 << 1 = 10
    storage.Add(std::string(31, 'y'), 1); // 1 << 31 wraps to INT_MIN
    // Summed as unsigned, since the signed sum could overflow; the result is -2147483626.
    EXPECT_EQ(storage.SyncValue(), static_cast<int32_t>(0x80000000u + 22u));
}

struct StorageWorld : SupplyWorld {
    // Builds a unit around one storage component and returns the component, while last points to
    // the unit. Callers that need the unit must copy last before the next call replaces it.
    StorageCapacityComponent* Storage(ParticipantObject* owner, int32_t capacity, bool withHealth = false) {
        StorageCapacityComponentConfig& config = storageConfigs.emplace_back();
        config.Capacity = capacity;
        std::vector<std::unique_ptr<Object>> parts;
        if (withHealth) parts.push_back(std::make_unique<Health>(&health, nullptr));
        auto made = std::make_unique<StorageCapacityComponent>(*owner->ParticipantEntity(), config);
        StorageCapacityComponent* kept = made.get();
        parts.push_back(std::move(made));
        last = &Unit(owner, std::move(parts));
        return kept;
    }
    // What a take-over does: the change of owner, then the target's listeners.
    void Capture(SimEntity& target, ParticipantObject* captor) {
        // Read before ChangeOwner(), after which the target no longer names its former owner.
        ParticipantObject* old = target.Owner();
        SimEntity& actor = Unit(captor, {});
        target.ChangeOwner(captor);
        for (TakeOverListener& l : target.All<TakeOverListener>()) l.TakenOver(target, actor, old, captor, 0, 0);
    }
    // Ten hit points, so the tests' single hit of 10 damage destroys the unit.
    HealthConfig health = [] {
        HealthConfig c;
        c.HitPoints = 10;
        return c;
    }();
    // A deque, because emplace_back leaves references to earlier elements valid; a vector could
    // move them when it grows.
    std::deque<StorageCapacityComponentConfig> storageConfigs;
    SimEntity* last = nullptr;
};

TEST(StorageCapacity, RoomFollowsTheWorldAndShareIsProportional) {
    StorageWorld w;
    ResourceAccount& account = w.Account(w.first);
    StorageCapacityComponent* unplaced = w.Storage(w.first, 300);
    SimEntity& unplacedUnit = *w.last;
    w.World().RemoveEntity(unplacedUnit);
    EXPECT_EQ(unplaced->Share(), 0); // account capacity 0: no division
    w.World().AddEntity(unplacedUnit);

    StorageCapacityComponent* storage = w.Storage(w.first, 500);
    SimEntity& unit = *w.last;
    w.Storage(w.first, 200);
    // The three storages together: 300 + 500 + 200.
    EXPECT_EQ(account.Capacity(), 1000);
    account.SetResources(600);
    // Share is resources times own room over total room: 600 * 500 / 1000 = 300.
    EXPECT_EQ(storage->Share(), 300);
    EXPECT_EQ(storage->Account(), &account);

    w.World().RemoveEntity(unit);
    EXPECT_EQ(account.Capacity(), 500);
    EXPECT_EQ(account.Resources(), 500);
    w.World().AddEntity(unit);
    EXPECT_EQ(account.Capacity(), 1000);
    // The 100 cut off when the room shrank are gone; returning to the world restores room, not
    // resources.
    EXPECT_EQ(account.Resources(), 500);
}

TEST(StorageCapacity, ALossTakesTheShareOnlyWhenItIsHeld) {
    StorageWorld w;
    ResourceAccount& account = w.Account(w.first);
    w.Storage(w.first, 500, true);
    SimEntity& unit = *w.last;
    w.Storage(w.first, 500);
    account.SetResources(600);
    unit.ApplyDamage(nullptr, DamageRecord({}, 10));
    // The lost unit takes its share, 600 * 500 / 1000 = 300. A mere cut to the remaining room
    // would have left 500.
    EXPECT_EQ(account.Resources(), 300);
    EXPECT_EQ(account.Spent(), 300);

    StorageWorld v;
    StorageCapacityComponent* storage = v.Storage(v.first, 500, true);
    SimEntity& lost = *v.last;
    ResourceAccount& small = v.Account(v.first);
    small.SetCapacity(100); // the share (500 * 90 / 100) is more than is held
    small.SetResources(90);
    EXPECT_EQ(storage->Share(), 450);
    lost.ApplyDamage(nullptr, DamageRecord({}, 10));
    // A share of 450 against 90 held takes nothing at all, not even the 90.
    EXPECT_EQ(small.Resources(), 90);
    EXPECT_EQ(small.Spent(), 0);
}

TEST(StorageCapacity, ACaptureMovesTheShareFromBeforeTheChange) {
    StorageWorld w;
    ResourceAccount& before = w.Account(w.first);
    ResourceAccount& after = w.Account(w.second);
    StorageCapacityComponent* storage = w.Storage(w.first, 500);
    SimEntity& unit = *w.last;
    w.Storage(w.first, 500);
    w.Storage(w.second, 200);
    before.SetResources(600);
    // Above its room, so that the share cannot fit whole.
    after.SetResources(500);

    w.Capture(unit, w.second);
    EXPECT_EQ(storage->Account(), &after);
    EXPECT_EQ(before.Capacity(), 500);
    // The share is worked out with the old room of 1000, giving 300, although the account's room
    // is already down to 500.
    EXPECT_EQ(before.Resources(), 300);
    EXPECT_EQ(before.Spent(), 300);
    EXPECT_EQ(after.Capacity(), 700);
    EXPECT_EQ(after.Resources(), 700); // 800 does not fit
    // The captor is offered 300 but has 700 - 500 = 200 left, so 200 count as earned and the other
    // 100 are lost.
    EXPECT_EQ(after.Earned(), 200);
    w.World().Tick();
    // The frame end must not take the share a second time; 300 already fits the room of 500.
    EXPECT_EQ(before.Resources(), 300);

    // Leaving the world afterwards gives the room back to the captor.
    w.World().RemoveEntity(unit);
    EXPECT_EQ(before.Capacity(), 500);
    EXPECT_EQ(after.Capacity(), 200);
    EXPECT_EQ(after.Resources(), 200);
}

TEST(StorageCapacity, AChangeOfOwnerWithoutCaptureCutsTheOldAccountAtTheFrameEnd) {
    StorageWorld w;
    ResourceAccount& before = w.Account(w.first);
    ResourceAccount& after = w.Account(w.second);
    w.Storage(w.first, 500);
    SimEntity& unit = *w.last;
    w.Storage(w.first, 500);
    before.SetResources(600);
    // Room changes hands at once, but the old account keeps its 600 until the frame ends, which
    // leaves a take-over in the same frame its share to move.
    unit.ChangeOwner(w.second);
    EXPECT_EQ(before.Capacity(), 500);
    EXPECT_EQ(after.Capacity(), 500);
    EXPECT_EQ(after.Resources(), 0);
    w.World().Tick();
    EXPECT_EQ(before.Resources(), 500);
    // A take-over told after the frame finds no share to move.
    SimEntity& actor = w.Unit(w.second, {});
    // The listeners are called by hand, because Capture() would change the owner as well.
    for (TakeOverListener& l : unit.All<TakeOverListener>()) l.TakenOver(unit, actor, w.first, w.second, 0, 0);
    EXPECT_EQ(after.Resources(), 0);
}

struct NoticeWorld : SupplyWorld {
    NoticeWorld() {
        config.TextNotification = "Storage nearly full.";
        notice = std::make_unique<StorageFullNotice>(config);
        notice->SetClock(clock);
        // The notice is driven by hand on the participant's entity: clock first, then Created(),
        // then one Tick() for each Check().
        notice->Created(*first->ParticipantEntity());
    }
    void Check() { notice->Tick(*first->ParticipantEntity()); }
    // Declared before notice, so it is destroyed after it.
    StorageFullNoticeConfig config;
    std::unique_ptr<StorageFullNotice> notice;
};

TEST(StorageFullNotice, WarnsAboveTheThresholdAtMostOncePerInterval) {
    struct Case {
        int32_t Capacity;
        int32_t Stored;
        bool Warns;
    };
    // The threshold is 80 percent and must be exceeded: 800 of 1000 is silent, 801 warns. Without
    // capacity, anything stored warns. 80 percent of INT_MAX is 1717986917.6, so 1717986917 stays
    // just below, which also shows that the calculation does not overflow.
    const Case cases[] = {{1000, 800, false}, {1000, 801, true},        {0, 1, true},
                          {0, 0, false},      {INT_MAX, INT_MAX, true}, {INT_MAX, 1717986917, false}};
    for (const Case& c : cases) {
        NoticeWorld w;
        w.Account(w.first).SetCapacity(c.Capacity);
        w.Account(w.first).SetResources(c.Stored);
        w.Check();
        // A warning makes two entries, one heard and one read.
        EXPECT_EQ(w.notices->Heard.size(), c.Warns ? 2u : 0u) << c.Capacity << " " << c.Stored;
        // The check time is recorded even when there is no warning.
        EXPECT_EQ(w.notice->LastCheckTime(), 100000);
    }

    NoticeWorld w;
    w.Account(w.first).SetCapacity(1000);
    w.Account(w.first).SetResources(900);
    w.Check();
    const std::vector<std::string> once = {"Multi1 hears StorageNearlyFull", "Multi1 reads Storage nearly full."};
    EXPECT_EQ(w.notices->Heard, once);
    // Exactly 20000 after the last check is still too early; one more unit of time lets the
    // warning repeat.
    w.clock.Advance(20000);
    w.Check();
    EXPECT_EQ(w.notices->Heard.size(), 2u);
    w.clock.Advance(1);
    w.Check();
    EXPECT_EQ(w.notices->Heard.size(), 4u);
}

} // namespace StorageComponentTests
} // namespace Veltor::Common
