/*
 * Runs an entity spawner in a small simulated world and checks what it creates, where, when and
 * for whom. SpawnerWorld builds the map, rules and participants, then records entities that enter
 * afterwards, leaving out the spawn points; PointBody gives each type either a FakeSpawnPoint or a
 * plain position. The tests place points, tick the world and compare the record and the spawner's
 * counters. Random choices are predicted with Replay, a second generator brought level with the
 * world's, which works only if the test draws in the spawner's own order. The last tests check
 * settings and owners that must be refused.
 */
#include "Veltor.Mods.Common/Match/EntitySpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Match/SpawnPointSource.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOption.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"

#include "../Helpers/RulesWorld.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntitySpawnerTests {

// A spawn point standing on the cell of its LocationInit.
class FakeSpawnPoint final : public Object, public PositionSource, public SpawnPointSource {
public:
    explicit FakeSpawnPoint(PackedCell cell) : cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    // The middle of the cell, at 1024 units to a cell: cell (2, 3) gives (2560, 3584, 0).
    Int3Position CenterPosition() const override { return {cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 0}; }
    bool SpawnPointEnabled() const override { return enabled; }
    const std::set<std::string>& SpawnPointKinds() const override { return kinds; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeSpawnPoint>("FakeSpawnPoint")
                                          .Interface<PositionSource>()
                                          .Interface<SpawnPointSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Open to the tests together with the kinds, so that a point can be altered after it has
    // entered the world.
    bool enabled = true;
    std::set<std::string> kinds;

private:
    PackedCell cell_;
};

// A spawn point, or for the spawned types a plain body, on the cell of the
// LocationInit.
class PointBody final : public ComponentConfig {
public:
    explicit PointBody(bool point) : point_(point) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        // An entity made without a LocationInit lands on cell (0, 0) instead of failing.
        const LocationInit* at = context.GetOrDefault<LocationInit>();
        const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
        if (point_) return std::make_unique<FakeSpawnPoint>(cell);
        return std::make_unique<Testing::Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PointBody>("SpawnTestPointBody").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool point_;
};

// The defaulted comparison covers type, cell and owner, so a whole record can be checked against
// an expected vector, order included.
struct Spawned {
    std::string type;
    PackedCell cell;
    std::string owner;
    friend bool operator==(const Spawned&, const Spawned&) = default;
};

// An 8x8 map whose world entity carries the match option and the spawner,
// participants "Creeps" and "Neutral", "point" spawn points and spawned
// "wolf" and "bear".
struct SpawnerWorld {
    // The defaults are set first and the callback runs over them before the descriptors are built,
    // so a test states just the settings it cares about.
    explicit SpawnerWorld(std::function<void(EntitySpawnerConfig&)> set = {}, bool option = true) {
        config->EntityTypes = {"wolf", "bear"};
        config->Owner = "Neutral";
        // A single value is a fixed interval; two values give a range to draw from.
        config->SpawnInterval = {10};
        // An empty callback is skipped, which lets a test pass {} to reach the option argument.
        if (set) set(*config);
        auto optionConfig = std::make_shared<MatchOptionConfig>();
        optionConfig->Enabled = option;
        table.Set("world", EntityDescriptor::FromConfigs("world", {optionConfig, config}));
        table.Set("point", EntityDescriptor::FromConfigs("point", {std::make_shared<PointBody>(true)}));
        for (const char* name : {"wolf", "bear"})
            table.Set(name, EntityDescriptor::FromConfigs(name, {std::make_shared<PointBody>(false)}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, 8, 8, "1,1,6,6"), nullptr,
                                                  WorldKind::Match);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"Creeps", "Neutral"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            setup.DisplayName = name;
            all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        }
        // Taken before the vector is moved away on the next line; afterwards it could no longer be
        // read from there.
        ParticipantObject* first = all[0].get();
        world->SetParticipants(std::move(all), first);
        spawner = &world->WorldEntity()->Get<EntitySpawner>();
        // Subscribed after the world is built, so the world entity is not recorded. The handler
        // captures this, so the SpawnerWorld must stay where it was constructed. An entity without
        // an owner is noted with an empty owner name.
        world->EntityAdded().Add([this](SimEntity& e) {
            if (e.DescriptorName() != "point")
                spawned.push_back({e.DescriptorName(), e.Location(), e.Owner() ? e.Owner()->InternalName() : ""});
        });
    }
    // Adds the point to the world at once, then sets its kinds. The returned reference stays good
    // because points keeps the entity alive.
    FakeSpawnPoint& Point(PackedCell cell, std::set<std::string> kinds = {}) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        points.push_back(world->CreateEntity(true, "point", inits));
        FakeSpawnPoint& point = points.back()->Get<FakeSpawnPoint>();
        point.kinds = std::move(kinds);
        return point;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) world->Tick();
    }
    // A generator at the shared one's position.
    std::unique_ptr<MtRandom> Replay() {
        // The seed has to equal the one the world's generator starts from, and one draw is made
        // for each the world has already taken. Otherwise the replayed values would not match the
        // spawner's.
        auto replay = std::make_unique<MtRandom>(0);
        for (int32_t i = 0; i < world->SharedRandom().TotalCount(); ++i) replay->Next();
        return replay;
    }

    std::shared_ptr<EntitySpawnerConfig> config = std::make_shared<EntitySpawnerConfig>();
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::vector<std::shared_ptr<SimEntity>> points;
    std::vector<Spawned> spawned;
    // Declared after the lookup, the content and the spawned list, so it is destroyed before them
    // and its handler never writes to a list that is gone.
    std::unique_ptr<SimulationWorld> world;
    EntitySpawner* spawner = nullptr;
};

// The replay makes eight draws in the spawner's order: a point, the interval, three more points,
// then three types. Swapping any of them shifts all that follow.
TEST(EntitySpawner, TopsUpToTheMinimumAtOnceWithAChoiceOfPointBeforeEachSpawnAndAfter) {
    SpawnerWorld w([](EntitySpawnerConfig& c) {
        c.Minimum = 3;
        c.Maximum = 5;
        c.SpawnInterval = {100, 200};
    });
    const PackedCell cells[] = {{2, 2, 0}, {3, 4, 0}, {5, 5, 0}};
    for (PackedCell cell : cells) w.Point(cell);

    auto replay = w.Replay();
    std::vector<PackedCell> chosen;
    // The first point is chosen before the interval is drawn; the later choices follow one spawn
    // each.
    chosen.push_back(cells[replay->Next(3)]);
    // The upper end is excluded, so the interval lies between 100 and 199, as the checks below
    // confirm.
    const int32_t interval = replay->Next(100, 200);
    for (int32_t i = 0; i < 3; ++i) chosen.push_back(cells[replay->Next(3)]); // four choices, the last dropped
    std::vector<Spawned> expected;
    for (int32_t i = 0; i < 3; ++i) {
        // The index follows the order of EntityTypes in the config, with wolf at 0 and bear at 1.
        const char* type = replay->Next(2) == 0 ? "wolf" : "bear"; // drawn at the frame's end, in queue order
        expected.push_back({type, chosen[static_cast<std::size_t>(i)], "Neutral"});
    }

    w.Tick();
    EXPECT_EQ(w.spawned, expected);
    EXPECT_EQ(w.spawner->Present(), 3);
    EXPECT_EQ(w.spawner->SpawnCountdown(), interval);
    EXPECT_GE(interval, 100);
    EXPECT_LT(interval, 200);
    // Equal counts show that the spawner drew no more numbers than the replay, even where an extra
    // one would not have changed the result.
    EXPECT_EQ(w.world->SharedRandom().TotalCount(), replay->TotalCount());

    // Above the minimum: one spawn per interval, up to the maximum.
    w.Tick(interval - 1);
    EXPECT_EQ(w.spawned.size(), 3u);
    w.Tick();
    EXPECT_EQ(w.spawned.size(), 4u);
    // Two intervals take 398 ticks at most, so 400 are enough for the fifth spawn and for a sixth,
    // if the maximum did not hold it back.
    w.Tick(400);
    EXPECT_EQ(w.spawner->Present(), 5);
    // Lowers the spawner's count without removing an entity, so the refill brings the record to
    // six while the count returns to five.
    w.spawner->DecreasePresent();
    w.Tick(200);
    EXPECT_EQ(w.spawner->Present(), 5);
    EXPECT_EQ(w.spawned.size(), 6u);
}

// The points fail in turn for different reasons: the first has the right kind but is disabled, the
// second is enabled but of another kind.
TEST(EntitySpawner, WaitsForItsDelayAndForAMatchingEnabledPoint) {
    SpawnerWorld w([](EntitySpawnerConfig& c) {
        c.InitialDelay = 3;
        c.SpawnPointKinds = {"wild"};
    });
    FakeSpawnPoint& off = w.Point({2, 2, 0}, {"wild"});
    off.enabled = false;
    w.Point({3, 3, 0}, {"tame"});
    w.Tick(2);
    EXPECT_EQ(w.spawner->DelayCountdown(), 1);
    // Seven ticks in all, well past the delay of three, so the lack of a suitable point is what
    // holds the spawner back.
    w.Tick(5);
    EXPECT_TRUE(w.spawned.empty());
    EXPECT_LT(w.spawner->SpawnCountdown(), 0); // counting on while no point serves

    w.Point({4, 4, 0}); // no kinds: serves every spawner
    // One tick is enough, since the countdown has already run below zero and the spawner was just
    // waiting for a point.
    w.Tick();
    ASSERT_EQ(w.spawned.size(), 1u);
    EXPECT_EQ(w.spawned[0].cell, PackedCell(4, 4, 0));
}

TEST(EntitySpawner, SpawnsOnTheFirstTickWithoutADelay) {
    SpawnerWorld w;
    w.Point({2, 2, 0});
    w.Tick();
    EXPECT_EQ(w.spawned.size(), 1u);
}

TEST(EntitySpawner, NothingSpawnsWithoutAMaximumOrWithTheOptionOff) {
    SpawnerWorld none([](EntitySpawnerConfig& c) {
        // A maximum of 0 wins over a minimum of 3. The 20 ticks cover the interval of 10 twice.
        c.Maximum = 0;
        c.Minimum = 3;
    });
    none.Point({2, 2, 0});
    none.Tick(20);
    EXPECT_TRUE(none.spawned.empty());

    SpawnerWorld off({}, false);
    off.Point({2, 2, 0});
    off.Tick(20);
    EXPECT_FALSE(off.spawner->MatchOptionEnabled());
    EXPECT_TRUE(off.spawned.empty());
}

TEST(EntitySpawner, BadSettingsAreRefusedAtLoad) {
    // Each entry spoils one setting of a config that is otherwise valid, so a missing exception
    // points at that one rule.
    std::pair<const char*, std::function<void(EntitySpawnerConfig&)>> bad[] = {
        {"no interval", [](EntitySpawnerConfig& c) { c.SpawnInterval = {}; }},
        {"three values",
         [](EntitySpawnerConfig& c) {
             c.SpawnInterval = {1, 2, 3};
         }},
        {"equal values",
         [](EntitySpawnerConfig& c) {
             // As the upper end is excluded from the draw, {100, 100} would leave no value to
             // choose.
             c.SpawnInterval = {100, 100};
         }},
        {"descending",
         [](EntitySpawnerConfig& c) {
             c.SpawnInterval = {200, 100};
         }},
        {"negative", [](EntitySpawnerConfig& c) { c.SpawnInterval = {-1}; }},
        {"no types", [](EntitySpawnerConfig& c) { c.EntityTypes.clear(); }},
    };
    auto valid = [] {
        EntitySpawnerConfig c;
        c.EntityTypes = {"wolf"};
        return c;
    };
    EXPECT_NO_THROW(valid().Validate());
    for (auto& [name, change] : bad) {
        EntitySpawnerConfig c = valid();
        change(c);
        EXPECT_THROW(c.Validate(), ContentError) << name;
    }
    EntitySpawnerConfig idle;
    idle.Maximum = 0; // never spawns: needs no types
    EXPECT_NO_THROW(idle.Validate());
}

TEST(EntitySpawner, AnOwnerNamingNoParticipantIsRefusedAtWorldLoad) {
    // The unknown name passes construction and is refused when WorldLoaded, called here by hand,
    // runs.
    SpawnerWorld w([](EntitySpawnerConfig& c) { c.Owner = "Nobody"; });
    EXPECT_THROW(w.spawner->WorldLoaded(*w.world), ContentError);
    SpawnerWorld fine;
    EXPECT_NO_THROW(fine.spawner->WorldLoaded(*fine.world));
    EXPECT_EQ(fine.spawner->FindOwner(*fine.world)->InternalName(), "Neutral");
}

} // namespace EntitySpawnerTests
} // namespace Veltor::Common
