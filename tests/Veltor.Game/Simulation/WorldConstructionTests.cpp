/*
 * Builds a SimulationWorld over a small test map from descriptors made in code, and checks what
 * the world reports while it is constructed, ended, given owners, saved and loaded. The components
 * write to a log owned by the fixture, so a test compares both the content and the order of the
 * notifications. Commands go to a RecordingManager that keeps them without executing them, which
 * lets a test look at the state between a request and its effect. Descriptors have to be in the
 * table before a world is made from it. Ids count up from the world entity at 0 and its
 * participant entity at 1, so an entity a test creates itself gets 2.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace WorldConstructionTests {

using Log = std::vector<std::string>;

using Testing::RecordingManager;
using Testing::DescriptorMapContent;

// The world entity's services of the tests: makes one participant entity
// from the generator it is given, and logs what the world tells it.
class WorldService : public Object,
                     public ParticipantCreator,
                     public GameOverListener,
                     public CatchUpStartListener,
                     public CatchUpEndListener,
                     public WorldLoadedListener,
                     public OwnerChangedListener {
public:
    explicit WorldService(Log* log) : log_(log) {}
    // Logs the first number of the generator it is given, which lets a test work out how that
    // generator was seeded. The entity made here takes id 1, since the world entity already holds
    // 0.
    void CreateParticipants(SimulationWorld& world, MtRandom& random) override {
        log_->push_back("draw " + std::to_string(random.Next()));
        TypeIndexedSet noInits;
        world.CreateEntityInWorld("player", noInits);
    }
    void GameOver(SimulationWorld&) override { log_->push_back("game over"); }
    void CatchUpStarted(SimulationWorld&) override { log_->push_back("catch-up started"); }
    void CatchUpEnded(SimulationWorld&) override { log_->push_back("catch-up ended"); }
    void WorldLoaded(SimulationWorld&) override { log_->push_back("loaded"); }
    // The entity's text is taken during the call, so the log also shows whether the entity was in
    // the world at that moment.
    void OwnerChanged(SimEntity& e, ParticipantObject*, ParticipantObject*) override {
        log_->push_back("owner of " + e.ToString());
    }
    static const TypeInfo& StaticType() {
        // Described once, on the first call; later calls return the same object, so types can be
        // compared by address.
        static const TypeInfo& info = TypeInfo::Describe<WorldService>("WorldService")
                                          .Interface<ParticipantCreator>()
                                          .Interface<GameOverListener>()
                                          .Interface<CatchUpStartListener>()
                                          .Interface<CatchUpEndListener>()
                                          .Interface<WorldLoadedListener>()
                                          .Interface<OwnerChangedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Borrowed from the fixture, which outlives the worlds its tests hold as locals.
    Log* log_;
};

// Saves the text it was made with (none for an empty one) and logs restores.
class Saver : public Object, public SavedDataComponent {
public:
    Saver(Log* log, std::string data) : log_(log), data_(std::move(data)) {}
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override {
        // No value at all, rather than an entry with empty text: the component then adds nothing
        // to the saved data but still counts when components are numbered.
        if (data_.empty()) return std::nullopt;
        return std::vector<TextEntry>{TextEntry(SharedText("Value"), SharedText(data_), SharedText())};
    }
    // Reads the first child without checking that there is one, so the node must have the shape
    // SavedData writes: one "Value" entry. For "gold" on entity 2 the log gets "restore store#2
    // gold".
    void RestoreSavedData(SimEntity& e, const TextNode& data) override {
        log_->push_back("restore " + e.ToString() + " " + std::string(data.Children()[0].Node().Value().View()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Saver>("Saver").Interface<SavedDataComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string data_;
};

// Hashes the owner of its entity.
class OwnerProbe : public Object, public SyncedComponent {
public:
    // Keeps the entity and not its owner, so that Owner reads the current one whenever the hash is
    // taken.
    explicit OwnerProbe(SimEntity& entity) : entity_(&entity) {}
    ParticipantObject* Owner() const { return entity_->Owner(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OwnerProbe>("OwnerProbe")
                                          .Interface<SyncedComponent>()
                                          .Property("Owner", &OwnerProbe::Owner)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
};

class WorldOfAMap : public ::testing::Test {
protected:
    WorldOfAMap() {
        // Runs whenever a world entity is created, not here, and makes a new service for that
        // world. All of them write to the same log.
        auto service = [this](EntityInitContext&) -> std::unique_ptr<Object> {
            return std::make_unique<WorldService>(&log_);
        };
        // Both world kinds get the same service under their own descriptor names. "player" and
        // "unit" need no components, only a name that can be created.
        rules_.Add("world", {service}).Add("editorworld", {service}).Add("player", {}).Add("unit", {});
    }
    // Each call makes a new content from the table as it stands, so a test that changes a
    // descriptor does so before calling this.
    std::unique_ptr<SimulationWorld> Make(WorldKind kind = WorldKind::Match) {
        // Every content outlives the worlds of the test.
        contents_.push_back(std::make_unique<DescriptorMapContent>(rules_.Lookup()));
        return std::make_unique<SimulationWorld>(Testing::LoadTestMap(*contents_.back(), 8, 8, "0,0,8,8"), &manager_,
                                                 kind);
    }

    // Members are destroyed in reverse order, so the contents go before the table whose lookup
    // they were given.
    Testing::DescriptorTable rules_;
    Log log_;
    RecordingManager manager_;
    std::vector<std::unique_ptr<DescriptorMapContent>> contents_;
};

TEST_F(WorldOfAMap, BuildsTheWorldEntityFirstAndTheParticipantsFromAGeneratorOfTheirOwn) {
    auto world = Make();
    ASSERT_NE(world->WorldEntity(), nullptr);
    EXPECT_EQ(world->WorldEntity()->ID(), 0u);
    EXPECT_EQ(world->WorldEntity()->DescriptorName(), "world");
    EXPECT_TRUE(world->WorldEntity()->InWorld());
    ASSERT_NE(world->GetEntityById(1), nullptr);
    EXPECT_EQ(world->GetEntityById(1)->DescriptorName(), "player");

    // 1234 is the default seed of RecordingManager, so this generator repeats the participants'
    // first draw. The log holds that one line, so construction alone reports nothing else to the
    // service.
    MtRandom expected(1234);
    EXPECT_EQ(log_, (Log{"draw " + std::to_string(expected.Next())}));
    EXPECT_EQ(world->SharedRandom().Last(), 0); // untouched by the participants
    MtRandom again(1234);
    // Seeded alike but separate: had the participants drawn from the shared generator, this would
    // be its second number and not match a fresh generator's first.
    EXPECT_EQ(world->SharedRandom().Next(), again.Next());

    auto editing = Make(WorldKind::MapEditing);
    EXPECT_EQ(editing->WorldEntity()->DescriptorName(), "editorworld");
}

TEST_F(WorldOfAMap, AMapWithoutEntityRulesMakesNoWorld) {
    // A content that brings no entity descriptors, so there is no world entity to build and the
    // constructor throws.
    Testing::TestMapContent plain;
    EXPECT_THROW(SimulationWorld(Testing::LoadTestMap(plain, 8, 8, "0,0,8,8"), &manager_, WorldKind::Match),
                 InvalidOperationError);
}

TEST_F(WorldOfAMap, EndingTheGameTwiceNotifiesOnceAndPausesOnce) {
    auto world = Make();
    int callbacks = 0;
    world->GameOverCallback().Add([&] { ++callbacks; });
    // Drops the "draw" line left by construction, so the comparison below sees the end of the game
    // alone.
    log_.clear();
    world->EndGame();
    world->EndGame();
    EXPECT_TRUE(world->GameOver());
    // The world entity's listener and the registered callback are told separately; the second
    // EndGame reaches neither.
    EXPECT_EQ(log_, (Log{"game over"}));
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(manager_.Issued.size(), 1u);
    EXPECT_EQ(manager_.Issued[0].Name(), SimulationWorld::PauseCommandName);
    EXPECT_EQ(manager_.Issued[0].TargetText(), std::string(SimulationWorld::PauseText));
    EXPECT_FALSE(manager_.Issued[0].Immediate());
    // The request is noted as soon as the command is issued, while the pause itself waits for the
    // command. The manager here only records, so Paused stays false.
    EXPECT_TRUE(world->PauseRequested());
    EXPECT_FALSE(world->Paused()); // until the command comes back

    world->RequestPause(false); // over: nothing is issued and nothing changes
    EXPECT_EQ(manager_.Issued.size(), 1u);
    EXPECT_TRUE(world->PauseRequested());
}

TEST_F(WorldOfAMap, OwnerChangesAreToldToTheWorldEntityToo) {
    auto world = Make();
    TypeIndexedSet noInits;
    auto unit = world->CreateEntityInWorld("unit", noInits);
    log_.clear();
    unit->ChangeOwner(nullptr); // the same owner still counts
    EXPECT_EQ(unit->Generation(), 1);
    // The listener is called while the unit is taken out of the world, hence the text; by the next
    // check it is back in. The unit has id 2, after the world entity and the player.
    EXPECT_EQ(log_, (Log{"owner of unit#2 (not in world)"}));
    EXPECT_TRUE(unit->InWorld());
}

TEST_F(WorldOfAMap, TheWorldEntitysOwnerIsSetAsItStandsAndShowsInTheHash) {
    // The list given here is the whole descriptor, so the service is repeated beside the probe to
    // keep logging.
    rules_.Add("world",
               {[this](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<WorldService>(&log_); },
                [](EntityInitContext& context) -> std::unique_ptr<Object> {
                    return std::make_unique<OwnerProbe>(context.Entity());
                }});
    auto world = Make();
    ParticipantObject owner(*world, ParticipantSetup{});
    owner.BuildParticipantEntity();
    // Taken once the participant and its entity exist, so the owner is all that differs between
    // the hashes compared below.
    const int32_t unowned = world->SyncHash();
    log_.clear();

    world->SetWorldEntityOwner(&owner);
    EXPECT_EQ(world->WorldEntity()->Owner(), &owner);
    // ChangeOwner raises the generation to 1 even for the same owner; this setter leaves it at 0
    // and calls no listener.
    EXPECT_EQ(world->WorldEntity()->Generation(), 0); // no owner change: nobody is told
    EXPECT_TRUE(log_.empty());
    EXPECT_NE(owner.Hash(), 0);
    EXPECT_NE(world->SyncHash(), unowned);

    world->SetWorldEntityOwner(nullptr);
    EXPECT_EQ(world->SyncHash(), unowned);

    // Made without a map, this world has no entity that could be given an owner.
    SimulationWorld mapless;
    EXPECT_THROW(mapless.SetWorldEntityOwner(&owner), InvalidOperationError);
}

TEST_F(WorldOfAMap, SavedComponentDataTravelsByIndexAndComesBackAfterTheCatchUp) {
    rules_.Add(
        "store",
        {[this](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<Saver>(&log_, ""); },
         [this](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<Saver>(&log_, "gold"); }});
    auto world = Make();
    TypeIndexedSet noInits;
    world->CreateEntityInWorld("store", noInits);

    world->RequestSaveGame("slot1");
    // The data command comes before the save command, and only the component holding "gold"
    // produces one.
    ASSERT_EQ(manager_.Issued.size(), 2u);
    EXPECT_EQ(manager_.Issued[0].Name(), SimulationWorld::SavedDataCommandName);
    EXPECT_TRUE(manager_.Issued[0].Immediate());
    // The component without data took index 0.
    std::string text = *manager_.Issued[0].TargetText();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(text.rfind("1: Component", 0), 0u) << text;
    EXPECT_EQ(manager_.Issued[1].Name(), SimulationWorld::SaveCommandName);
    EXPECT_EQ(manager_.Issued[1].TargetText(), std::string("slot1"));

    // Loading the saved game: the data waits until the catch-up has ended.
    std::vector<TextEntry> parsed = ParseTextString(text, "saved", true);
    world->StoreSavedComponentData(1, parsed[0].Node());
    world->StoreSavedComponentData(7, parsed[0].Node()); // beyond the components: ends the restore
    // Frame 3 is short of the target 5, so the first tick starts the catch-up and keeps the stored
    // data.
    manager_.Frame = 3;
    manager_.CatchUpTarget = 5;
    log_.clear();
    world->LoadComplete();
    EXPECT_TRUE(world->CatchUpPending());
    world->Tick();
    EXPECT_EQ(log_, (Log{"catch-up started", "loaded"}));

    // Now past the target of 5. The log was not cleared, so it shows the whole order: the restore
    // comes after "loaded" and just before the catch-up is reported as ended.
    manager_.Frame = 6;
    world->Tick();
    EXPECT_EQ(log_, (Log{"catch-up started", "loaded", "restore store#2 gold", "catch-up ended"}));
    EXPECT_FALSE(world->CatchUpPending());
    // The stored data is dropped after use, including the entry at index 7 that matched no
    // component.
    EXPECT_TRUE(world->SavedComponentData().empty());
}

} // namespace WorldConstructionTests
} // namespace Veltor
