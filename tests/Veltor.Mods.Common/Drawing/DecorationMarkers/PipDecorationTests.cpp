/*
 * Checks the rows of pips that decorations draw for ammunition, passengers, stored contents and an
 * owner's resources. Each test lists a unit's configs, starts the world, makes the unit and only
 * then draws it at one fixed point; the world helper turns the drawn items back into sprite names
 * and, on request, positions. The scene structs hold configs, world and unit together, so a test
 * can change the amounts and draw again. The expected rows follow one rule: a pip is filled when
 * its start on the capacity scale lies inside the amount held.
 */
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecoration.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/CargoPipsDecoration.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ContentPips.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/StoragePips.h"
#include "Veltor.Mods.Common/Economy/TypedResourceStorage.h"
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"

#include "DecorationMarkerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace PipDecorationTests {

using Veltor::Testing::Drawn;
using Veltor::Testing::DecorationMarkerWorld;
using Names = std::vector<std::string>;

constexpr Int2Pair Point{100, 50};

std::shared_ptr<AmmoPoolConfig> Pool(const std::string& name, int32_t capacity, int32_t rounds) {
    auto pool = std::make_shared<AmmoPoolConfig>();
    pool->PoolName = name;
    pool->RoundCapacity = capacity;
    pool->StartingRounds = rounds;
    return pool;
}

// Capacities and rounds are summed over the pools before a pip is filled, so 1 of 2 and 1 of 3
// give five pips with the first two full, not one full pip per pool.
TEST(AmmoPipsDecoration, FillsItsShareOfThePoolsRounds) {
    struct Case {
        const char* Label;
        std::vector<std::pair<int32_t, int32_t>> Pools; // capacity, rounds
        // Both -1 and 0 make the row as long as the summed capacity; a positive count spreads the
        // same share over that many pips, so 5 of 5 rounds fill all 10.
        int32_t PipCount;
        // When not empty, pools missing from this list count in neither sum. The loop below names
        // the pools pool0, pool1 and so on by their index.
        std::vector<std::string> SourceNames;
        Names Expected;
    } cases[] = {
        {"summed capacities",
         {{2, 1}, {3, 1}},
         -1,
         {},
         {"pip-full", "pip-full", "pip-empty", "pip-empty", "pip-empty"}},
        {"more pips than rounds, full", {{5, 5}}, 10, {}, Names(10, "pip-full")},
        {"empty pools", {{2, 0}, {2, 0}}, 0, {}, Names(4, "pip-empty")},
        {"only the named pool", {{2, 1}, {3, 3}}, -1, {"pool1"}, Names(3, "pip-full")},
        {"no pools", {}, -1, {}, {}},
    };
    for (const Case& c : cases) {
        DecorationMarkerWorld w;
        for (std::size_t i = 0; i < c.Pools.size(); ++i)
            w.parts.push_back(Pool("pool" + std::to_string(i), c.Pools[i].first, c.Pools[i].second));
        auto pips = std::make_shared<AmmoPipsDecorationConfig>();
        pips->PipCount = c.PipCount;
        pips->SourceNames = c.SourceNames;
        w.parts.push_back(pips);
        w.Start();
        const std::shared_ptr<SimEntity> unit = w.Make();
        AmmoPipsDecoration& decoration = unit->Get<AmmoPipsDecoration>();
        EXPECT_EQ(w.PipNames(Drawn(decoration.RenderAt(*unit, w.Renderer(), Point))), c.Expected) << c.Label;
    }
}

TEST(AmmoPipsDecoration, StepsByTheSpacingOrTheSpriteWidth) {
    // A zero spacing stands for one sprite width to the right, 4 pixels here. A non-zero one sets
    // both axes, so the second round expects pips at (98, 47), (108, 49) and (118, 51).
    for (const Int2Pair spacing : {Int2Pair(0, 0), Int2Pair(10, 2)}) {
        DecorationMarkerWorld w;
        auto pips = std::make_shared<AmmoPipsDecorationConfig>();
        pips->PipSpacing = spacing;
        w.parts = {Pool("primary", 3, 3), pips};
        w.Start();
        const std::shared_ptr<SimEntity> unit = w.Make();
        std::vector<Int2Pair> at;
        w.PipNames(Drawn(unit->Get<AmmoPipsDecoration>().RenderAt(*unit, w.Renderer(), Point)), &at);
        // 4 x 6 pips: the first is centred on the point.
        const Int2Pair step = spacing == Int2Pair() ? Int2Pair(4, 0) : spacing;
        EXPECT_EQ(at, (std::vector<Int2Pair>{{98, 47}, Int2Pair(98, 47) + step, Int2Pair(98, 47) + step * 2}));
    }
}

// Rider and soldier weigh the same, 2, and only the soldier has a pip sequence of its own, so a
// difference between their pips comes from that entry alone.
struct CargoScene {
    // The configs are built by their member initialisers before this body runs; their values are
    // set before the world starts and the unit is made.
    CargoScene(int32_t capacity, int32_t pipCount) {
        hold->Capacity = capacity;
        pips->PipCount = pipCount;
        pips->PipTypeSequences.Add("soldier", "pip-a");
        w.parts = {hold, pips};
        w.rider->Weight = 2;
        w.soldier->Weight = 2;
        w.Start();
        unit = w.Make();
    }
    // Draws afresh on each call and gives sprite names, whereas the decoration's own Pips() is a
    // number, the length of the row.
    Names Pips() { return w.PipNames(Drawn(unit->Get<CargoPipsDecoration>().RenderAt(*unit, w.Renderer(), Point))); }
    void Load(const std::string& kind) { unit->Get<CargoHold>().Load(*w.Make(kind)); }

    std::shared_ptr<CargoHoldConfig> hold = std::make_shared<CargoHoldConfig>();
    std::shared_ptr<CargoPipsDecorationConfig> pips = std::make_shared<CargoPipsDecorationConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(CargoPipsDecoration, APassengerOwnsThePipsItsWeightCovers) {
    CargoScene three(6, 3);
    EXPECT_EQ(three.unit->Get<CargoPipsDecoration>().Pips(), 3);
    three.Load("rider");
    // Pip positions 0, 2 and 4 of the capacity: weight 2 covers only the first.
    EXPECT_EQ(three.Pips(), (Names{"pip-full", "pip-empty", "pip-empty"}));

    // Passengers cover the capacity in the order they were loaded: the soldier takes units 0 and
    // 1, the rider 2 and 3, and 4 and 5 stay empty.
    CargoScene six(6, -1);
    EXPECT_EQ(six.unit->Get<CargoPipsDecoration>().Pips(), 6) << "one pip per unit of capacity";
    six.Load("soldier");
    six.Load("rider");
    EXPECT_EQ(six.Pips(), (Names{"pip-a", "pip-a", "pip-full", "pip-full", "pip-empty", "pip-empty"}))
        << "a listed pip type, then none";
}

TEST(CargoPipsDecoration, APipCountOfZeroDrawsNothing) {
    CargoScene none(0, 0);
    EXPECT_EQ(none.unit->Get<CargoPipsDecoration>().Pips(), 0);
    EXPECT_TRUE(none.Pips().empty());
}

struct ContentScene {
    ContentScene(int32_t capacity, int32_t pipCount) {
        store->AcceptedTypes = {"a", "b", "c"};
        store->Capacity = capacity;
        pips->PipCount = pipCount;
        pips->SequencesByKind.Add("a", "pip-a");
        pips->SequencesByKind.Add("b", "pip-b");
        w.parts = {store, pips};
        w.Start();
        unit = w.Make();
    }
    TypedResourceStorage& Store() { return unit->Get<TypedResourceStorage>(); }
    Names Pips() { return w.PipNames(Drawn(unit->Get<ContentPips>().RenderAt(*unit, w.Renderer(), Point))); }

    std::shared_ptr<TypedResourceStorageConfig> store = std::make_shared<TypedResourceStorageConfig>();
    std::shared_ptr<ContentPipsConfig> pips = std::make_shared<ContentPipsConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

// Each kind takes the stretch of capacity after the kinds before it: a covers 0 to 2 and b covers
// 3 to 6. The last pip, at 8, stays empty until c's 3 units cover 7 to 9.
TEST(ContentPips, FillsKindAfterKindInTheStoresOrder) {
    ContentScene s(10, 5);
    EXPECT_EQ(s.Pips(), Names(5, "pip-empty"));
    s.Store().Add("a", 3);
    s.Store().Add("b", 4);
    // Pips at 0, 2, 4, 6 and 8 of the capacity fall in a's 3 and b's next 4.
    EXPECT_EQ(s.Pips(), (Names{"pip-a", "pip-a", "pip-b", "pip-b", "pip-empty"}));
    s.Store().Add("c", 3);
    EXPECT_EQ(s.Pips(), (Names{"pip-a", "pip-a", "pip-b", "pip-b", "pip-full"})) << "a kind without its own sequence";
}

// A store that reports what the test sets, whatever its capacity.
class FakeStore final : public Object, public ResourceStorage {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeStore>("MarkerTestStore").Interface<ResourceStorage>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Total() const override { return 0; }
    int32_t Capacity() const override { return capacity; }
    int32_t RoomFor(const std::string&) const override { return 0; }
    // Accepts the offer but takes nothing from it, so held changes only when the test writes to
    // it.
    bool Offer(ResourceAmounts&) override { return true; }
    void Remove(const std::string&, int32_t) override {}
    ResourceAmounts Held() const override { return held; }

    int32_t capacity = 0;
    ResourceAmounts held;
};

// Without a capacity each pip starts at 0, so the first kind with a positive amount covers the
// whole row: a holds 0 and is passed over, b holds 2 and wins, and c's 5 does not show.
TEST(ContentPips, AZeroCapacityShowsTheFirstKindHeldOnEveryPip) {
    DecorationMarkerWorld w;
    auto pips = std::make_shared<ContentPipsConfig>();
    pips->PipCount = 3;
    pips->SequencesByKind.Add("b", "pip-b");
    w.parts = {std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<FakeStore>()), pips};
    w.Start();
    const std::shared_ptr<SimEntity> unit = w.Make();
    // This refers to the store inside the unit, so a later write to held shows up in the next
    // draw.
    FakeStore& store = unit->Get<FakeStore>();
    const auto pipsNow = [&] {
        return w.PipNames(Drawn(unit->Get<ContentPips>().RenderAt(*unit, w.Renderer(), Point)));
    };
    EXPECT_EQ(pipsNow(), Names(3, "pip-empty")) << "nothing held";
    store.held = {{"a", 0}, {"b", 2}, {"c", 5}};
    EXPECT_EQ(pipsNow(), Names(3, "pip-b"));
}

// Half the capacity is stored, so the empty row comes from the count of 0. Unlike the ammo row, 0
// does not mean one pip per unit here.
TEST(ContentPips, TheDefaultPipCountDrawsNothing) {
    ContentScene s(10, 0);
    s.Store().Add("a", 5);
    EXPECT_TRUE(s.Pips().empty());
    EXPECT_EQ(ContentPipsConfig().PipCount, 0);
}

// The unit carries no store of its own: the amounts come from the account of the player who owns
// it.
struct StorageScene {
    explicit StorageScene(int32_t pipCount, Int2Pair stride = {}) {
        pips->PipCount = pipCount;
        pips->PipStride = stride;
        w.parts = {pips};
        w.Start();
        unit = w.Make();
    }
    Names Pips(std::vector<Int2Pair>* at = nullptr) {
        return w.PipNames(Drawn(unit->Get<StoragePips>().RenderAt(*unit, w.Renderer(), Point)), at);
    }

    std::shared_ptr<StoragePipsConfig> pips = std::make_shared<StoragePipsConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

// With ten pips, 35 % fills those that start at 0, 10, 20 and 30 %, and 1 of 100 still fills the
// first. Without a capacity the row is wholly full or wholly empty, depending on whether something
// is stored. The last case is about 95 %, where products such as 10 x 2000000000 do not fit in an
// int32.
TEST(StoragePips, FillsThePipsByTheOwnersStoredShare) {
    struct Case {
        const char* Label;
        int32_t Stored, Capacity;
        int Full;
    } cases[] = {
        {"35 %", 35, 100, 4},
        {"empty", 0, 100, 0},
        {"full", 100, 100, 10},
        {"a sliver", 1, 100, 1},
        {"no capacity, something stored", 5, 0, 10},
        {"no capacity, nothing", 0, 0, 0},
        {"past the int32 range", 2000000000, 2100000000, 10},
    };
    for (const Case& c : cases) {
        StorageScene s(10);
        s.w.Account(0).SetCapacity(c.Capacity);
        s.w.Account(0).SetResources(c.Stored);
        Names expected(10, "pip-empty");
        for (int i = 0; i < c.Full; ++i) expected[static_cast<std::size_t>(i)] = "pip-full";
        EXPECT_EQ(s.Pips(), expected) << c.Label;
    }
}

TEST(StoragePips, LaysThePipsAFrameWidthApartAndFollowsTheOwner) {
    StorageScene s(3);
    EXPECT_TRUE(StorageScene(0).Pips().empty()) << "the default pip count";
    std::vector<Int2Pair> at;
    s.Pips(&at);
    EXPECT_EQ(at, (std::vector<Int2Pair>{{98, 47}, {102, 47}, {106, 47}}));

    // The second player's account is filled while the first still owns the unit, so the row must
    // stay empty. After the change of owner the same unit, not made again, reads 3 of 3.
    s.w.Account(1).SetCapacity(3);
    s.w.Account(1).SetResources(3);
    EXPECT_EQ(s.Pips(), Names(3, "pip-empty"));
    s.unit->ChangeOwner(s.w.players[1]);
    EXPECT_EQ(s.unit->Get<StoragePips>().Account(), &s.w.Account(1));
    EXPECT_EQ(s.Pips(), Names(3, "pip-full"));
}

} // namespace PipDecorationTests
} // namespace Veltor::Common
