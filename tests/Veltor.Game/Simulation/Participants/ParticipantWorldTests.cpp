// Participants made while a world of a map is built, their entities from the
// rules' player descriptor with a visibility layer and frozen images.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/Participants/ParticipantFlagSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace ParticipantWorldTests {

// Makes two players, each with its participant entity.
class TwoPlayers : public Object, public ParticipantCreator {
public:
    // Hands the participants to the world first and builds their entities second, in list order,
    // which is why the first one's entity gets ID 1 right after the world entity.
    void CreateParticipants(SimulationWorld& world, MtRandom&) override {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"Multi0", "Multi1"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        ParticipantObject* first = all[0].get();
        std::vector<ParticipantObject*> list{all[0].get(), all[1].get()};
        world.SetParticipants(std::move(all), first);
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
    // The world is built last because its constructor creates the world entity and so runs
    // TwoPlayers, which needs the player descriptor to be found by then.
    ParticipantWorldTest() {
        table_.Set("world", EntityDescriptor::FromConfigs(
                                "world", {std::make_shared<Testing::FactoryConfig>(Testing::Makes<TwoPlayers>())}));
        // Listed frozen images first: the layer's needs put the visibility layer before it.
        table_.Set("player", EntityDescriptor::FromConfigs("player", {std::make_shared<FrozenImageLayerConfig>(),
                                                                      std::make_shared<VisibilityLayerConfig>()}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        content_ = std::make_unique<Testing::DescriptorMapContent>(*lookup_);
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), nullptr,
                                                   WorldKind::Match);
    }
    // Destroyed in reverse order, so the world goes before the content and the lookup it was built
    // from.
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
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

    // Only the variable's address is passed, as the key of the vision source.
    int eye = 0;
    const MapCoord cells[] = {{3, 3}};
    layer.AddSource(&eye, VisionSourceKind::Vision, cells);
    world_->Tick();
    EXPECT_EQ(layer.StateAt({3, 3}), CellVisibility::Visible);
    EXPECT_EQ(layer.Hash(), static_cast<int32_t>(1u * 0x5670000u + 1u));
    // Only the first participant's layer got the source, so the second still has the cell hidden;
    // layers are not shared.
    EXPECT_EQ(world_->Participants()[1]->ParticipantEntity()->Get<VisibilityLayer>().StateAt({3, 3}),
              CellVisibility::Hidden);
    EXPECT_THROW(first.BuildParticipantEntity(), InvalidOperationError);
}

using Log = std::vector<std::string>;

// Logs, for the world entity or a participant's entity, what the world tells
// it; on a participant's entity it is also the participant's flag.
class Listener : public Object,
                 public WorldLoadedListener,
                 public WorldLoadedLateListener,
                 public ParticipantLeftListener,
                 public ParticipantFlagSource {
public:
    // Both pointers are borrowed. The log has to outlive the world, while the entity owns this
    // listener and so is there as long as the listener is.
    Listener(Log* log, SimEntity& entity) : log_(log), entity_(&entity) {}
    void WorldLoaded(SimulationWorld&) override { log_->push_back(Name() + " loaded"); }
    void WorldLoadedLate(SimulationWorld&) override { log_->push_back(Name() + " late"); }
    // The first argument must be the listener's own entity, not that of the participant who left.
    // The log line names both, so "Creeps: Multi1 left" means that the entity of Creeps heard
    // about Multi1.
    void ParticipantLeft(SimEntity& e, ParticipantObject& p) override {
        EXPECT_EQ(&e, entity_);
        log_->push_back(Name() + ": " + p.InternalName() + " left");
    }
    bool IsFlagged() const override { return Flagged; }
    bool Flagged = false;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Listener>("ParticipantWorldListener")
                                          .Interface<WorldLoadedListener>()
                                          .Interface<WorldLoadedLateListener>()
                                          .Interface<ParticipantLeftListener>()
                                          .Interface<ParticipantFlagSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The world entity has no owner, which is how its log lines come to start with "world". The
    // owner is looked up at each call, not in the constructor.
    std::string Name() const { return entity_->Owner() != nullptr ? entity_->Owner()->InternalName() : "world"; }
    Log* log_;
    SimEntity* entity_;
};

// Makes three participants and leaves their entities to the world: Multi0
// of client 0 (the local one), Multi1 of client 1, and a non-playable
// Creeps that takes client 1's index too.
class ThreeParticipants : public Object, public ParticipantCreator {
public:
    void CreateParticipants(SimulationWorld& world, MtRandom&) override {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int i = 0; i < 3; ++i) {
            ParticipantSetup setup;
            setup.InternalName = i == 2 ? "Creeps" : "Multi" + std::to_string(i);
            // Gives 0, 1, 1 for i of 0, 1, 2, so Multi1 and Creeps differ only by name and by
            // Playable.
            setup.ClientIndex = i == 0 ? 0 : 1;
            setup.Playable = i != 2;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
        }
        ParticipantObject* local = all[0].get();
        // No entity is built here, so the participants reach the world without one and the world
        // makes them from the player descriptor.
        world.SetParticipants(std::move(all), local);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ThreeParticipants>("ThreeParticipants").Interface<ParticipantCreator>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ParticipantEntitiesTest : public ::testing::Test {
protected:
    ParticipantEntitiesTest() {
        // Creates a listener for whichever entity is being built, so the same factory serves the
        // world entry and the player entry. It captures this and passes on the address of log_,
        // which must exist before the world is made.
        auto listener = [this](EntityInitContext& c) -> std::unique_ptr<Object> {
            return std::make_unique<Listener>(&log_, c.Entity());
        };
        rules_.Add("world", {Testing::Makes<ThreeParticipants>(), listener}).Add("player", {listener});
        content_ = std::make_unique<Testing::DescriptorMapContent>(rules_.Lookup());
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), nullptr,
                                                   WorldKind::Match);
    }
    ParticipantObject& Participant(std::size_t i) const { return *world_->Participants()[i]; }
    Listener& ListenerOf(std::size_t i) const { return Participant(i).ParticipantEntity()->Get<Listener>(); }

    // Declared first so that it is destroyed last: the listeners inside the world hold a pointer
    // to it.
    Log log_;
    Testing::DescriptorTable rules_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
    std::unique_ptr<SimulationWorld> world_;
};

TEST_F(ParticipantEntitiesTest, TheWorldBuildsTheEntitiesItsCreatorsLeftAndTellsThemTheWorldIsLoaded) {
    ASSERT_EQ(world_->Participants().size(), 3u);
    // Indexes 0, 1 and 2 must give IDs 1, 2 and 3. Creeps is among them, so a participant that is
    // not playable has an entity too.
    for (uint32_t i = 0; i < 3; ++i) {
        SimEntity* entity = Participant(i).ParticipantEntity();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->ID(), i + 1); // in participant order, after the world entity
        EXPECT_EQ(entity->DescriptorName(), "player");
        EXPECT_EQ(entity->Owner(), &Participant(i));
        EXPECT_TRUE(entity->InWorld());
    }
    world_->LoadComplete();
    world_->NotifyWorldLoaded();
    // There are two full passes: every entity hears "loaded" before any hears "late", and in each
    // pass the world entity comes before the participants in list order. A late listener can
    // therefore rely on all the loaded calls being done.
    EXPECT_EQ(log_, (Log{"world loaded", "Multi0 loaded", "Multi1 loaded", "Creeps loaded", "world late", "Multi0 late",
                         "Multi1 late", "Creeps late"}));
}

// The creator itself succeeds; it is building the participants' entities that fails. The exception
// leaves the world's constructor, so no world object comes to exist.
TEST(ParticipantEntitiesRulesTest, RulesWithoutAPlayerDescriptorMakeNoWorldWithParticipants) {
    Testing::DescriptorTable rules;
    rules.Add("world", {Testing::Makes<ThreeParticipants>()});
    Testing::DescriptorMapContent content(rules.Lookup());
    try {
        SimulationWorld world(Testing::LoadTestMap(content, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match);
        // Reached only when no exception was thrown; without it the test would then pass silently.
        ADD_FAILURE() << "a world was made";
    } catch (const KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "The rules define no entity descriptor 'player'.");
    }
}

TEST_F(ParticipantEntitiesTest, AClientThatLeavesIsToldForItsPlayableParticipantsOnly) {
    // Each of the four entities is told once, including the one whose participant left. Creeps
    // hears of Multi1 but is not reported as leaving itself.
    world_->OnClientLeft(1); // Multi1; Creeps shares the index but is not playable
    EXPECT_EQ(log_, (Log{"world: Multi1 left", "Multi0: Multi1 left", "Multi1: Multi1 left", "Creeps: Multi1 left"}));
    log_.clear();
    world_->OnClientLeft(7);
    EXPECT_TRUE(log_.empty());
}

// SetViewingParticipant depends on the local participant being flagged, by a component or by
// finishing. Until then a request is dropped without an exception or an event, so a caller has to
// read ViewingParticipant to learn the result.
TEST_F(ParticipantEntitiesTest, TheViewChangesOnlyOnceTheLocalParticipantIsFlagged) {
    std::vector<ParticipantObject*> seen;
    world_->ViewingParticipantChanged().Add([&](ParticipantObject* p) { seen.push_back(p); });
    ASSERT_EQ(world_->ViewingParticipant(), &Participant(0));
    world_->SetViewingParticipant(&Participant(1)); // still playing: refused
    EXPECT_EQ(world_->ViewingParticipant(), &Participant(0));
    EXPECT_TRUE(seen.empty());

    // The flag belongs to Multi0, the local participant, not to the one to be watched. Two changes
    // are then accepted, to Multi1 and to null, and each raises one event.
    ListenerOf(0).Flagged = true;
    world_->SetViewingParticipant(&Participant(1));
    world_->SetViewingParticipant(nullptr); // everything
    EXPECT_EQ(world_->ViewingParticipant(), nullptr);
    EXPECT_EQ(seen, (std::vector<ParticipantObject*>{&Participant(1), nullptr}));

    // With the component's flag down again, only the outcome can let the next change through.
    ListenerOf(0).Flagged = false;
    Participant(0).SetOutcome(2); // a finished local participant may watch others too
    world_->SetViewingParticipant(&Participant(2));
    EXPECT_EQ(world_->ViewingParticipant(), &Participant(2));
}

TEST(ParticipantWorldViewTest, WithoutALocalParticipantAnyViewCanBeShown) {
    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    all.push_back(std::make_unique<ParticipantObject>(world, ParticipantSetup{}));
    ParticipantObject* only = all[0].get();
    // The null second argument means no local participant, so there is no flag to check and the
    // change below is accepted at once with a single event.
    world.SetParticipants(std::move(all), nullptr);
    int calls = 0;
    world.ViewingParticipantChanged().Add([&](ParticipantObject*) { ++calls; });
    world.SetViewingParticipant(only);
    EXPECT_EQ(world.ViewingParticipant(), only);
    EXPECT_EQ(calls, 1);
    world.OnClientLeft(0); // no world entity and no participant entity: nobody to tell
}

// The world has no map and the init set no owner, so creating the entity throws instead of giving
// a layer with nothing to refer to. The layer's config stands alone in the descriptor, so no other
// component can cause the failure.
TEST(ParticipantWorldConfigTest, TheLayersNeedAMapAndAnOwner) {
    ReadOnlyLookup::Table table;
    table.Set("eyes", EntityDescriptor::FromConfigs("eyes", {std::make_shared<VisibilityLayerConfig>()}));
    ReadOnlyLookup lookup(table);
    SimulationWorld world;
    world.UseEntityDescriptors(&lookup);
    TypeIndexedSet noInits;
    EXPECT_THROW(world.CreateEntityInWorld("eyes", noInits), InvalidOperationError);
}

} // namespace ParticipantWorldTests
} // namespace Veltor
