// Participants made while a world of a map is built, their entities from the
// rules' player descriptor with a visibility layer and frozen images.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Simulation/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/VisibilityLayer.h"
#include "Veltor.Game/Simulation/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeIndexedSet.h"

#include "TestSupport/MapFixtures.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace {

// Rules that borrow both the tile set and the descriptor lookup by reference. They are handed out
// through shared_ptr, but that keeps only the rules object alive, so the content and the lookup
// must outlast every holder of it.
class RulesWithDescriptors final : public MapRules {
public:
    RulesWithDescriptors(const MapTileSet& tiles, const ReadOnlyLookup& descriptors)
        : tiles_(tiles), descriptors_(descriptors) {}
    const MapTileSet& TileSet() const override { return tiles_; }
    const ReadOnlyLookup* EntityDescriptors() const override { return &descriptors_; }

private:
    const MapTileSet& tiles_;
    const ReadOnlyLookup& descriptors_;
};

// Map content that takes shape, tiles and object types from the test fixture and swaps in rules
// carrying the given descriptors. It reports no file system, so nothing can be read through it.
class ContentWithDescriptors final : public MapContent {
public:
    explicit ContentWithDescriptors(const ReadOnlyLookup& descriptors) : descriptors_(descriptors) {}
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    // Both creation methods ignore their arguments and build a new rules object over the same tile
    // set and lookup, so a map gets the same descriptors by either route.
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view, const RuleSections&) const override {
        return std::make_shared<RulesWithDescriptors>(base_.tileSet, descriptors_);
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        return std::make_shared<RulesWithDescriptors>(base_.tileSet, descriptors_);
    }
    const TypeRegistry& ObjectTypes() const override { return base_.types; }

private:
    Testing::TestMapContent base_;
    const ReadOnlyLookup& descriptors_;
};

// Makes two players, each with its participant entity.
class TwoPlayers : public Object, public ParticipantCreator {
public:
    void CreateParticipants(SimulationWorld& world, MtRandom&) override {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"Multi0", "Multi1"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        // Raw pointers are taken before the move, since all no longer owns the participants
        // afterwards. The objects themselves stay where they are, so the pointers remain valid
        // once the world holds them.
        ParticipantObject* first = all[0].get();
        std::vector<ParticipantObject*> list{all[0].get(), all[1].get()};
        world.SetParticipants(std::move(all), first);
        // Entities come last, when the world already lists their owners.
        for (ParticipantObject* p : list) p->BuildParticipantEntity();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TwoPlayers>("TwoPlayers").Interface<ParticipantCreator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ParticipantWorldTest : public ::testing::Test {
protected:
    // Building the world runs TwoPlayers, so everything it reads must be ready first: the table,
    // then the lookup over it, then the content over the lookup.
    ParticipantWorldTest() {
        table_.Set("world", EntityDescriptor::FromConfigs(
                                "world", {std::make_shared<Testing::FactoryConfig>(Testing::Makes<TwoPlayers>())}));
        // Listed frozen images first: the layer's needs put the visibility layer before it.
        table_.Set("player", EntityDescriptor::FromConfigs("player", {std::make_shared<FrozenImageLayerConfig>(),
                                                                      std::make_shared<VisibilityLayerConfig>()}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        content_ = std::make_unique<ContentWithDescriptors>(*lookup_);
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), nullptr,
                                                   WorldKind::Match);
    }
    // Declared so that destruction runs backwards: the world goes first, then the content, the
    // lookup and the table beneath them.
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<ContentWithDescriptors> content_;
    std::unique_ptr<SimulationWorld> world_;
};

TEST_F(ParticipantWorldTest, EachParticipantSeesThroughItsOwnEntity) {
    ASSERT_EQ(world_->Participants().size(), 2u);
    ParticipantObject& first = *world_->Participants()[0];
    SimEntity* entity = first.ParticipantEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->DescriptorName(), "player");
    EXPECT_EQ(entity->Owner(), &first);
    EXPECT_EQ(entity->ID(), 1u); // right after the world entity

    VisibilityLayer& layer = entity->Get<VisibilityLayer>();
    FrozenImageLayer& images = entity->Get<FrozenImageLayer>();
    EXPECT_EQ(&images.Participant(), &first);
    EXPECT_EQ(&layer.Map(), world_->Map());
    EXPECT_EQ(layer.CellChanged().Count(), 1u); // the frozen images listen

    // Only the address of this variable is handed over, to stand for the source.
    int eye = 0;
    const MapCoord cells[] = {{3, 3}};
    layer.AddSource(&eye, VisionSourceKind::Vision, cells);
    world_->Tick();
    EXPECT_EQ(layer.StateAt({3, 3}), CellVisibility::Visible);
    EXPECT_EQ(layer.Hash(), static_cast<int32_t>(1u * 0x5670000u + 1u));
    // The source went into the first participant's layer alone, so the same cell stays hidden for
    // the second.
    EXPECT_EQ(world_->Participants()[1]->ParticipantEntity()->Get<VisibilityLayer>().StateAt({3, 3}),
              CellVisibility::Hidden);
    // The creator has already built this participant's entity, and a participant takes only one.
    EXPECT_THROW(first.BuildParticipantEntity(), InvalidOperationError);
}

// A bare world has no map and the empty init set names no owner, so creating an entity with this
// layer must throw. Both are absent at once, so the test does not tell which of them is missed
// first.
TEST(ParticipantWorldConfigTest, TheLayersNeedAMapAndAnOwner) {
    ReadOnlyLookup::Table table;
    table.Set("eyes", EntityDescriptor::FromConfigs("eyes", {std::make_shared<VisibilityLayerConfig>()}));
    ReadOnlyLookup lookup(table);
    SimulationWorld world;
    // The world is given the address of lookup, which is declared before it and so outlives it.
    world.UseEntityDescriptors(&lookup);
    TypeIndexedSet noInits;
    EXPECT_THROW(world.CreateEntityInWorld("eyes", noInits), InvalidOperationError);
}

} // namespace
} // namespace Veltor
