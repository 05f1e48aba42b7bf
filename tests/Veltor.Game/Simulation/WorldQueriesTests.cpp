/*
 * Runs spatial queries against a small simulation world and checks which entities, positions and
 * cells they report. The fixture builds an 8 by 8 map whose "world" entity carries a list-backed
 * cell index and whose "post" entities carry a fixed position and block their cell. Build must run
 * before Place, because Place creates its entity in the current world. The position travels
 * through a static field, since the post's factory is set up before any position is known. The
 * view size test at the end uses none of this.
 */
#include "Veltor.Game/Simulation/WorldQueries.h"

#include "Veltor.Game/Simulation/Components/CellBlocker.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/DistanceKey.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor {
namespace WorldQueriesTests {

// A cell index that keeps its entities in a list.
class ListIndex : public Object, public CellIndexService {
public:
    std::vector<SimEntity*> Entities;
    // An entity added twice is kept once, so no query lists it twice. The list keeps the order of
    // adding, and the circle test compares its results in that order.
    void AddOccupant(SimEntity& e, Object*) override {
        if (std::find(Entities.begin(), Entities.end(), &e) == Entities.end()) Entities.push_back(&e);
    }
    // Bounds are ignored: both queries below look at nothing but the occupant list.
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity& e, Object*) override { std::erase(Entities, &e); }
    void RemoveBounds(SimEntity&, Object*) override {}
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        std::vector<SimEntity*> at;
        for (SimEntity* e : Entities)
            if (e->Location() == cell) at.push_back(e);
        return at;
    }
    // Both corners are inclusive, and a must be the lower corner on every axis, because swapped
    // corners match nothing. The test is on the entity's centre, not on its cell.
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override {
        std::vector<SimEntity*> in;
        for (SimEntity* e : Entities) {
            Int3Position p = e->CenterPosition();
            if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y && p.Z >= a.Z && p.Z <= b.Z) in.push_back(e);
        }
        return in;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ListIndex>("ListIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands at a position (cell = position / 1024) and blocks its cell.
class Post : public Object, public PositionSource, public CellBlocker {
public:
    explicit Post(Int3Position at) : at_(at) {}
    // Integer division drops the offset inside the cell: (3077, 2053) gives cell (3, 2). It rounds
    // towards zero, so X = -1 would also land in column 0.
    PackedCell Location() const override { return PackedCell(at_.X / 1024, at_.Y / 1024, 0); }
    Int3Position CenterPosition() const override { return at_; }
    // The entity argument is not looked at, so leaving out an ignored entity has to happen in the
    // world's own query.
    bool BlocksCell(const SimEntity&, PackedCell cell) const override { return cell == Location(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Post>("Post").Interface<PositionSource>().Interface<CellBlocker>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position at_;
};

class PostConfig final : public ComponentConfig, public CellBlockerConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        (void)context;
        // NextAt is read at creation time, not when the config is made, so one config can serve
        // posts at different places.
        return std::make_unique<Post>(NextAt);
    }
    // Shared by both ways of making a post. It must be set before the entity is created, and it
    // keeps its last value from one test to the next.
    static inline Int3Position NextAt;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PostConfig>("PostConfig").Base<ComponentConfig>().Interface<CellBlockerConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class WorldQueries : public ::testing::Test {
protected:
    // May be called again within a test. That destroys the former world, so pointers returned by
    // Place must not be used across a second call.
    void Build(bool withBlockerConfig) {
        world_.reset(); // before what its map refers to
        ReadOnlyLookup::Table table;
        table.Add("world", EntityDescriptor::FromConfigs(
                               "world", {std::make_shared<Testing::FactoryConfig>(Testing::Makes<ListIndex>())}));
        std::vector<std::shared_ptr<ComponentConfig>> post;
        // Both branches create the same Post component. Only the first config has the
        // CellBlockerConfig interface, so a different answer from the world comes from the rules
        // and not from the entities.
        if (withBlockerConfig)
            post.push_back(std::make_shared<PostConfig>());
        else
            post.push_back(std::make_shared<Testing::FactoryConfig>([](EntityInitContext&) -> std::unique_ptr<Object> {
                return std::make_unique<Post>(PostConfig::NextAt);
            }));
        table.Add("post", EntityDescriptor::FromConfigs("post", std::move(post)));
        lookup_ = std::make_unique<ReadOnlyLookup>(table);
        content_ = std::make_unique<Testing::DescriptorMapContent>(*lookup_);
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), &manager_,
                                                   WorldKind::Match);
    }
    // Returns a plain pointer while the local handle ends here, so the tests rely on the world to
    // keep the entity alive.
    SimEntity* Place(Int3Position at) {
        PostConfig::NextAt = at;
        TypeIndexedSet noInits;
        auto e = world_->CreateEntityInWorld("post", noInits);
        world_->AddToIndexes(*e, nullptr);
        return e.get();
    }

    // Members are destroyed in reverse order, so world_ goes first, then the content its map was
    // loaded from, then the lookup that the content refers to.
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
    Testing::RecordingManager manager_;
    std::unique_ptr<SimulationWorld> world_;
};

TEST_F(WorldQueries, TheCircleHoldsItsRimAndNothingBeyond) {
    Build(true);
    ASSERT_NE(world_->CellIndex(), nullptr);
    SimEntity* centre = Place(Int3Position(2048, 2048, 0));
    SimEntity* rim = Place(Int3Position(2048 + 300, 2048 + 400, 0)); // distance 500
    // One unit further east than rim: 301² + 400² = 250601, just over 500² = 250000.
    SimEntity* beyond = Place(Int3Position(2048 + 301, 2048 + 400, 0));
    EXPECT_EQ(world_->FindEntitiesInCircle(Int3Position(2048, 2048, 0), 500), (std::vector<SimEntity*>{centre, rim}));
    // A radius of zero still finds an entity standing exactly on the centre.
    EXPECT_EQ(world_->FindEntitiesInCircle(Int3Position(2048, 2048, 0), 0), (std::vector<SimEntity*>{centre}));

    std::vector<SimEntity*> all{beyond, rim, centre};
    // The target is (2398, 2448, 0): beyond at X 2349 is 49 units away and rim at X 2348 is 50.
    EXPECT_EQ(ClosestTo(all, Int3Position(2048 + 350, 2048 + 400, 0)), beyond); // equally near: the first
    EXPECT_EQ(ClosestTo(all, centre), centre);
    EXPECT_EQ(ClosestTo(std::vector<SimEntity*>{}, Int3Position()), nullptr);
    // A null target is an error, whereas an empty list just above simply has no closest entity.
    EXPECT_THROW(ClosestTo(all, static_cast<const SimEntity*>(nullptr)), ArgumentNullError);
    std::vector<Int3Position> points{Int3Position(10, 0, 0), Int3Position(-3, 0, 0)};
    EXPECT_EQ(ClosestPositionTo(points, Int3Position()), Int3Position(-3, 0, 0));
    // With no points the result is the default position, not the target, so a caller cannot tell
    // it from a real point at the origin.
    EXPECT_EQ(ClosestPositionTo({}, Int3Position(1, 1, 1)), Int3Position());
}

TEST_F(WorldQueries, TheDistanceKeyIsTheSquaredDistanceToTheSelectedEntity) {
    Build(true);
    SimEntity* near = Place(Int3Position(1024 + 3072, 1024 + 4096, 0)); // 3 cells east, 4 north
    SimEntity* far = Place(Int3Position(7000, 7000, 0));
    struct Item {
        SimEntity* Entity;
    };
    const DistanceKey key([](const Item& item) { return item.Entity; }, Int3Position(1024, 1024, 0));
    // 3072² + 4096² = 9437184 + 16777216 = 26214400. No root is taken, as the key only has to sort
    // by distance.
    EXPECT_EQ(key(Item{near}), 26214400);
    EXPECT_GT(key(Item{far}), key(Item{near}));
    // The null shows up when the key is computed for an item, not when the key object is built.
    EXPECT_THROW(key(Item{nullptr}), NullReferenceError);
}

TEST_F(WorldQueries, CellBlockersCountOnlyWhenTheRulesHaveThemAndNotForTheIgnoredEntity) {
    Build(true);
    // True before any post is placed, so the answer depends on the rules alone.
    EXPECT_TRUE(world_->HasCellBlockers());
    SimEntity* post = Place(Int3Position(1024 * 3 + 5, 1024 * 2 + 5, 0));
    EXPECT_TRUE(world_->ContainsCellBlocker(PackedCell(3, 2, 0), nullptr));
    // The post is the sole blocker in that cell, so ignoring it leaves the cell free.
    EXPECT_FALSE(world_->ContainsCellBlocker(PackedCell(3, 2, 0), post));
    EXPECT_FALSE(world_->ContainsCellBlocker(PackedCell(4, 2, 0), nullptr));

    Build(false); // the same blocking components, but no blocker configuration in the rules
    EXPECT_FALSE(world_->HasCellBlockers());
    Place(Int3Position(1024 * 3 + 5, 1024 * 2 + 5, 0));
    // The post does stand in cell (3, 2) and its BlocksCell would say yes, but without the
    // configuration the world does not count it.
    EXPECT_FALSE(world_->ContainsCellBlocker(PackedCell(3, 2, 0), nullptr));
}

TEST(ViewSizeDefaultsTest, RangeForPicksTheThirdRangeForUnknownKinds) {
    ViewSizeDefaults d;
    EXPECT_EQ(d.RangeFor(1), Int2Pair(480, 600));
    EXPECT_EQ(d.RangeFor(2), Int2Pair(600, 900));
    // Zero takes the third range as well, so kinds do not index the ranges from zero.
    EXPECT_EQ(d.RangeFor(0), Int2Pair(900, 1300));
    EXPECT_EQ(d.RangeFor(3), Int2Pair(900, 1300));
}

} // namespace WorldQueriesTests
} // namespace Veltor
