// Selection priorities: modifiers, the viewer's relation to the owner and the
// distance from the click to the outline's centre.

#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace Veltor {
namespace SelectionPriorityTests {

// Stands in for the component a config has to create. Priorities are read from the config, so this
// one needs no behaviour.
class InertComponent final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<InertComponent>("InertSelectionComponent");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Carries a fixed base priority and modifier bits. It is described with both its base and its
// interface, as the priority code looks for the interface among a descriptor's configs.
class TestSelectableConfig final : public ComponentConfig, public SelectablePrioritySource {
public:
    TestSelectableConfig(int32_t priority, int32_t modifiers) : priority_(priority), modifiers_(modifiers) {}
    int32_t SelectionPriority() const override { return priority_; }
    int32_t PriorityModifiers() const override { return modifiers_; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<InertComponent>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestSelectableConfig>("TestSelectableConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<SelectablePrioritySource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t priority_, modifiers_;
};

constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// Each row pairs the config's modifier bits with the flags held by the player. Modifier 1 answers
// flag 4 and modifier 2 answers flag 2, but only when the other of these two flags is absent. So
// {3, 6} stays at 50 although the config knows both modifiers, while {1, 12} reaches the top
// because flag 8 plays no part.
TEST(SelectablePriorityTest, ModifiersHeldAloneRaiseAnsweringEntitiesToTheTop) {
    struct Case {
        int32_t modifiers, flags, expected;
    };
    for (const Case& c : std::vector<Case>{
             {1, 0, 50},
             {3, 6, 50},  // no modifier, or both: the base
             {1, 4, Max}, // bit 4 alone, answered
             {2, 4, 50},  // bit 4 alone, not answered
             {2, 2, Max},
             {1, 2, 50},      // bit 2 alone
             {1, 4 | 8, Max}, // other bits are ignored
         }) {
        TestSelectableConfig config(50, c.modifiers);
        EXPECT_EQ(SelectablePriority(config, c.flags), c.expected) << c.modifiers << " " << c.flags;
    }
}

TEST(SelectablePriorityTest, DescriptorsWithoutSelectableConfigurationRankLowest) {
    auto none = EntityDescriptor::FromConfigs("rock", {});
    // The lowest 32-bit value marks "not selectable" without an error, and the point version
    // passes it on unscaled.
    EXPECT_EQ(SelectionPriorityOf(*none, 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PointSelectionPriority(*none, Polygon::Empty(), {3, 3}, 0), std::numeric_limits<int32_t>::min());
    auto unit = EntityDescriptor::FromConfigs("unit", {std::make_shared<TestSelectableConfig>(7, 0)});
    EXPECT_EQ(SelectionPriorityOf(*unit, 0), 7);
}

TEST(SelectablePriorityTest, DistanceToTheOutlineCentreLowersThePointPriority) {
    auto unit = EntityDescriptor::FromConfigs("unit", {std::make_shared<TestSelectableConfig>(7, 0)});
    // The rectangle is x, y, width, height, so its centre is (10 + 20 / 2, 10 + 20 / 2) = (20,
    // 20).
    Polygon outline(IntRect{10, 10, 20, 20});
    // An empty outline has no centre to measure from, so the plain priority comes back without the
    // factor 65536.
    EXPECT_EQ(PointSelectionPriority(*unit, Polygon::Empty(), {20, 20}, 0), 7); // not shifted
    EXPECT_EQ(PointSelectionPriority(*unit, outline, {20, 20}, 0), int64_t{7} * 65536);
    // Offsets 3 and 4 give distance 5, which is taken from the priority before scaling: (7 - 5) *
    // 65536 = 131072.
    EXPECT_EQ(PointSelectionPriority(*unit, outline, {23, 24}, 0), int64_t{7 - 5} * 65536);
    // Distance 10 exceeds the priority 7, and the result goes negative instead of being clamped at
    // zero.
    EXPECT_EQ(PointSelectionPriority(*unit, outline, {20, 30}, 0), int64_t{-3} * 65536);
    // Odd sizes round the centre toward zero: (1 + 3 / 2, 1 + 3 / 2) = (2, 2).
    EXPECT_EQ(PointSelectionPriority(*unit, Polygon(IntRect{1, 1, 3, 3}), {2, 2}, 0), int64_t{7} * 65536);
}

// Creates the participants while the world is being built, with the first one as viewer and the
// other three covering each relation to it.
class FourParticipants : public Object, public ParticipantCreator {
public:
    void CreateParticipants(SimulationWorld& world, MtRandom&) override {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        // Gives every participant a mask bit of its own: 1, 2, 4 and 8 in the order of the names.
        uint64_t bit = 1;
        for (const char* name : {"Viewer", "Enemy", "Neutral", "Ally"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            setup.OwnMask = bit;
            bit <<= 1;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        // Mask 2 is the bit of "Enemy" and 8, set next, that of "Ally". "Neutral" owns bit 4,
        // which is in neither mask, so it gets its relation by being left out.
        all[0]->SetHostileMask(2);
        all[0]->SetAlliedMask(8);
        // Taken before the vector is moved away. The pointer stays good because moving the vector
        // hands over the objects without relocating them.
        ParticipantObject* first = all[0].get();
        world.SetParticipants(std::move(all), first);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FourParticipants>("SelectionFourParticipants").Interface<ParticipantCreator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ViewerPriorityTest : public ::testing::Test {
protected:
    ViewerPriorityTest() {
        // The world entity carries the participant creator, so the four participants exist as soon
        // as the world has been constructed.
        table_.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<Testing::FactoryConfig>(
                                                                       Testing::Makes<FourParticipants>())}));
        // Base priority 100 keeps the relation costs easy to read, and modifier 1 lets flag 4
        // raise the unit to the maximum.
        table_.Set("unit", EntityDescriptor::FromConfigs("unit", {std::make_shared<TestSelectableConfig>(100, 1)}));
        table_.Set("rock", EntityDescriptor::FromConfigs("rock", {}));
        table_.Set("player", EntityDescriptor::FromConfigs("player", {}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        content_ = std::make_unique<Testing::DescriptorMapContent>(*lookup_);
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), nullptr,
                                                   WorldKind::Match);
    }
    // Builds an entity outside the world and sets its owner directly; ownerIndex follows the
    // creation order, 0 to 3.
    std::shared_ptr<SimEntity> Unit(int32_t ownerIndex, const char* descriptor = "unit") {
        auto entity = world_->CreateEntity(false, descriptor, TypeIndexedSet{});
        entity->SetOwner(world_->Participants()[ownerIndex]);
        return entity;
    }
    // These members are declared in the order they are built on one another, so destruction runs
    // backwards and the world goes before its map content and lookup.
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
    std::unique_ptr<SimulationWorld> world_;
};

TEST_F(ViewerPriorityTest, TheViewersRelationToTheOwnerCostsPriority) {
    ASSERT_EQ(world_->Participants().size(), 4u);
    // An own unit costs nothing; the enemy's costs 90, the neutral's 60 and the ally's 30.
    EXPECT_EQ(ViewerSelectionPriority(*Unit(0), 0), 100);
    EXPECT_EQ(ViewerSelectionPriority(*Unit(1), 0), 10);
    EXPECT_EQ(ViewerSelectionPriority(*Unit(2), 0), 40);
    EXPECT_EQ(ViewerSelectionPriority(*Unit(3), 0), 70);
    // The answered modifier gives INT32_MAX before the relation is taken off.
    EXPECT_EQ(ViewerSelectionPriority(*Unit(1), 4), Max - 90);
    // Unlike SelectionPriorityOf, which returns the lowest value, the viewer version throws when
    // there is no selectable configuration.
    EXPECT_THROW(ViewerSelectionPriority(*Unit(0, "rock"), 0), InvalidOperationError);
}

TEST_F(ViewerPriorityTest, WithoutAViewerNothingIsTakenOff) {
    world_->Participants()[0]->SetOutcome(1); // the local participant has finished
    world_->SetViewingParticipant(nullptr);
    EXPECT_EQ(SelectionViewer(*Unit(1)), nullptr);
    // Participant 1 is hostile to the usual viewer and would score 10; with no viewer the full 100
    // remains.
    EXPECT_EQ(ViewerSelectionPriority(*Unit(1), 0), 100);
}

TEST_F(ViewerPriorityTest, RankingPutsTheBestCandidateFirstAndKeepsTies) {
    auto own = Unit(0), enemy = Unit(1), ally = Unit(3), rock = Unit(0, "rock");
    std::vector<SimEntity*> all{enemy.get(), rock.get(), ally.get(), own.get()};
    // Viewer priorities are 100, 70 and 10. The rock has no selectable configuration and is left
    // out, whereas RankEntitiesAtPoint below keeps it as the last entry.
    EXPECT_EQ(OrderByViewerPriority(all, 0), (std::vector<SimEntity*>{own.get(), ally.get(), enemy.get()}));

    // The centres are (5, 5) and (45, 45). From the point (5, 5) the far one is 40 away on both
    // axes, about 56.6, which counts as 56.
    Polygon near(IntRect{0, 0, 10, 10}), far(IntRect{40, 40, 10, 10});
    std::vector<EntityAtPoint> candidates{
        {rock.get(), near}, {own.get(), far}, {enemy.get(), near}, {ally.get(), near}};
    auto ranked = RankEntitiesAtPoint(candidates, {5, 5}, 0);
    ASSERT_EQ(ranked.size(), 4u);
    // Point priority ignores the viewer: both near ones tie and keep their order.
    EXPECT_EQ(ranked[0].Entity, enemy.get());
    EXPECT_EQ(ranked[1].Entity, ally.get());
    EXPECT_EQ(ranked[2].Entity, own.get()); // 100 - 56
    EXPECT_EQ(ranked[3].Entity, rock.get());
}

} // namespace SelectionPriorityTests
} // namespace Veltor
