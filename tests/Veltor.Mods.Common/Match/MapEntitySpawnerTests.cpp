/*
 * Checks how the placements written in a map become entities: their order, their owners, and the
 * vetoes that can refuse them. SpawnerWorld prepares a world with a TypeVeto on the world entity
 * and one on each participant's entity, all writing to the shared asked list, and a MarkerProbe on
 * each placed type. Start makes none of the placements; a test then triggers them once, through
 * LoadComplete or by calling SpawnMapEntities itself. It compares the spawner's name table, its
 * last id and the list of questions with what the map text should give.
 */
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawner.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Match/MapEntityVeto.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"

#include "MatchWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapEntitySpawnerTests {

using Testing::MatchWorld;

// Refuses the entity types it is given and notes where it was asked.
class TypeVeto final : public Object, public MapEntityVeto {
public:
    TypeVeto(std::string where, std::vector<std::string> refused, std::vector<std::string>* asked)
        : where_(std::move(where)), refused_(std::move(refused)), asked_(asked) {}
    // The question is noted before it is answered, so refused placements count in the list as
    // well.
    bool Refuses(SimulationWorld&, const EntityInitValues& definition) override {
        asked_->push_back(where_ + " " + definition.TypeName);
        return std::find(refused_.begin(), refused_.end(), definition.TypeName) != refused_.end();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TypeVeto>("TypeVeto").Interface<MapEntityVeto>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string where_;
    std::vector<std::string> refused_;
    std::vector<std::string>* asked_;
};

// Notes whether its entity was made with both set-up markers.
class MarkerProbe final : public Object {
public:
    // Both markers have to be present in the init context; one alone leaves Marked false.
    explicit MarkerProbe(const EntityInitContext& context)
        : Marked(context.GetOrDefault<PlacedAtSetupMarker>() != nullptr &&
                 context.GetOrDefault<WorldSetupMarker>() != nullptr) {}
    bool Marked;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkerProbe>("MarkerProbe");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Three trees and a rock, so a veto on one type leaves some of the others. Stray names an owner
// who is not in the match, to exercise the fallback to the world's owner.
constexpr std::string_view Placements = "Oak: tree\n\tOwner: Neutral\n"
                                        "Stray: tree\n\tOwner: Nobody\n"
                                        "Boulder: rock\n\tOwner: Creeps\n"
                                        "Elm: tree\n\tOwner: Creeps\n";

struct SpawnerWorld {
    SpawnerWorld(std::vector<std::string> refusedByWorld, std::vector<std::string> refusedByOwner,
                 std::string_view placements = Placements) {
        auto probe = [](EntityInitContext& context) -> std::unique_ptr<Object> {
            return std::make_unique<MarkerProbe>(context);
        };
        w.descriptors = {{"tree", {std::make_shared<::Veltor::Testing::FactoryConfig>(probe)}},
                         {"rock", {std::make_shared<::Veltor::Testing::FactoryConfig>(probe)}}};
        // The factories run when the world is built and hand out the address of asked, so this
        // object must stay in place after construction. Descriptors and extras are all set before
        // Prepare and Start use them.
        w.worldExtra = {std::make_shared<MapEntitySpawnerConfig>(),
                        std::make_shared<::Veltor::Testing::FactoryConfig>(
                            [this, refusedByWorld](EntityInitContext&) -> std::unique_ptr<Object> {
                                return std::make_unique<TypeVeto>("world", refusedByWorld, &asked);
                            })};
        w.playerExtra = {std::make_shared<::Veltor::Testing::FactoryConfig>(
            [this, refusedByOwner](EntityInitContext& c) -> std::unique_ptr<Object> {
                // The veto is labelled with the name of its participant, which tells in the list
                // whose entity was asked.
                return std::make_unique<TypeVeto>(c.Get<OwnerInit>().InternalName, refusedByOwner, &asked);
            })};
        w.Prepare(Testing::DefaultPlayers, placements);
        w.Start();
        spawner = &w.world->WorldEntity()->Get<MapEntitySpawner>();
    }
    MatchWorld w;
    std::vector<std::string> asked;
    MapEntitySpawner* spawner = nullptr;
};

// Gives the names in the order the table yields them, which the tests compare with the order of
// the map text.
std::vector<std::string> NamesOf(const MapEntitySpawner& spawner) {
    std::vector<std::string> names;
    for (const auto& [name, entity] : spawner.SpawnedByName()) names.push_back(name);
    return names;
}

TEST(MapEntitySpawner, CreatesThePlacementsInMapOrderWithOwnerFallback) {
    SpawnerWorld s({}, {});
    s.w.world->LoadComplete();
    EXPECT_EQ(NamesOf(*s.spawner), (std::vector<std::string>{"Oak", "Stray", "Boulder", "Elm"}));
    // The world and its owner (Neutral) were asked in turn, for each placement.
    ASSERT_EQ(s.asked.size(), 8u);
    EXPECT_EQ(s.asked[0], "world tree");
    EXPECT_EQ(s.asked[1], "Neutral tree");
    const auto& spawned = s.spawner->SpawnedByName();
    // Ids rise in the order of creation, so comparing them proves that order apart from the order
    // of the name table.
    EXPECT_LT(spawned.Get("Oak")->ID(), spawned.Get("Stray")->ID());
    EXPECT_LT(spawned.Get("Boulder")->ID(), spawned.Get("Elm")->ID());
    EXPECT_EQ(s.spawner->LastSpawnedId(), static_cast<int32_t>(spawned.Get("Elm")->ID()));
    EXPECT_EQ(spawned.Get("Stray")->Owner(), s.w.world->WorldEntity()->Owner()) << "nobody plays 'Nobody'";
    EXPECT_EQ(spawned.Get("Boulder")->Owner()->InternalName(), "Creeps");
    for (const auto& [name, entity] : spawned) {
        EXPECT_TRUE(entity->InWorld()) << name;
        EXPECT_TRUE(entity->Get<MarkerProbe>().Marked) << name;
    }
}

TEST(MapEntitySpawner, VetoedPlacementsLeaveNoNameAndNoId) {
    struct Case {
        const char* name;
        std::vector<std::string> byWorld, byOwner;
        std::vector<std::string> spawned;
        // How many questions are put. The world is asked first and its refusal spares the owner.
        // With rocks refused by the world, three trees take two questions each and the rock one,
        // which makes 7; with trees refused by the owner, all four placements take two, which
        // makes 8.
        std::size_t asked;
    };
    const Case cases[] = {
        {"the world refuses rocks", {"rock"}, {}, {"Oak", "Stray", "Elm"}, 7},
        {"the owner refuses trees", {}, {"tree"}, {"Boulder"}, 8},
        {"everything refused", {"rock", "tree"}, {}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnerWorld s(c.byWorld, c.byOwner);
        // Called directly in place of LoadComplete, so nothing but the spawner acts on the world
        // here.
        s.spawner->SpawnMapEntities(*s.w.world);
        EXPECT_EQ(NamesOf(*s.spawner), c.spawned);
        EXPECT_EQ(s.asked.size(), c.asked) << "the first refusal ends the asking";
        // A refused placement does not move the last id: when the owner refuses trees it stays at
        // Boulder's, though Elm comes later in the map. With nothing spawned it is 0.
        const int32_t last =
            c.spawned.empty() ? 0 : static_cast<int32_t>(s.spawner->SpawnedByName().Get(c.spawned.back())->ID());
        EXPECT_EQ(s.spawner->LastSpawnedId(), last);
    }
}

TEST(MapEntitySpawner, PlacementWithoutOwnerFailsBeforeAnyIsMade) {
    // Oak is valid and comes first, so the test shows that the missing owner of Lost is found
    // before even Oak is made.
    SpawnerWorld s({}, {}, "Oak: tree\n\tOwner: Neutral\nLost: tree\n");
    // Counted beforehand, because the world already holds entities of its own.
    const std::size_t entities = s.w.world->EntitiesById().size();
    try {
        s.spawner->SpawnMapEntities(*s.w.world);
        FAIL() << "a placement without owner was made";
    } catch (const InvalidOperationError& e) {
        // The message has to name the faulty placement, so that a map maker can find it.
        EXPECT_NE(std::string(e.what()).find("'Lost'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(s.w.world->EntitiesById().size(), entities);
    EXPECT_TRUE(s.spawner->SpawnedByName().Empty());
}

} // namespace MapEntitySpawnerTests
} // namespace Veltor::Common
