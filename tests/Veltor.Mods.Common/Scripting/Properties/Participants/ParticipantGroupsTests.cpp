/*
 * Checks what scripts can ask about a participant: the entities it owns, its status, its alliances
 * and a stored counter value. The fixture describes two entity types, starts a world without a
 * lobby and puts the counter on the viewer's own entity only. Ownership queries are compared with
 * exact lists, so order matters as well as membership. The ally, whose entity lacks those
 * components, shows how the groups refuse.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/AllianceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantStatusGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantValueGroup.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounter.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ParticipantGroupsTests {

// Tanks and a headquarters (which keeps its owner in the game) of the
// viewer, whose own entity keeps a counter; no lobby and no session.
class ParticipantGroupsTest : public ::testing::Test {
protected:
    ParticipantGroupsTest() {
        health.HitPoints = 100;
        // Both parts are factories shared by the two descriptors. Each entity still gets its own
        // position and health, because the factory makes a new component each time.
        auto spot = std::make_shared<Testing::MadeBy>(
            [] { return std::make_unique<Testing::Spot>(Int3Position(2048, 2048, 0)); });
        // The health component points at the fixture's config, so this is captured and the config
        // has to outlive the world.
        auto hp = std::make_shared<Testing::MadeBy>([this] { return std::make_unique<Health>(&health, nullptr); });
        w.AddDescriptor("tank", {spot, hp});
        w.AddDescriptor("hq", {spot, hp, std::make_shared<KeepsParticipantConfig>()});
        // Has to be registered before Start, which creates the viewer's own entity with these
        // parts.
        w.viewerParts.push_back([] { return std::make_unique<ParticipantCounter>(); });
        w.Start();
        context = Testing::QuietScriptContext(w.World(), types);
    }
    ~ParticipantGroupsTest() override { context->Dispose(); }

    // Declared above the world so that it is destroyed after the entities that refer to it.
    HealthConfig health;
    Testing::RulesWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(ParticipantGroupsTest, OwnedEntitiesAreTheLivingOnesInTheWorld) {
    SimEntity* tank = w.Described("tank", w.viewer);
    SimEntity* dead = w.Described("tank", w.viewer);
    SimEntity* gone = w.Described("tank", w.viewer);
    SimEntity* hq = w.Described("hq", w.viewer);
    w.Described("tank", w.enemy);
    // The dead tank has no hit points, and the removed one is no longer in the world. Either state
    // alone is enough to leave an entity out of the lists.
    dead->Get<Health>().SetHitPoints(0);
    w.World().RemoveEntity(*gone);
    // Made and owned, but not yet added to the world.
    TypeIndexedSet none;
    std::shared_ptr<SimEntity> waiting = w.World().CreateEntity(false, "tank", none);
    waiting->SetOwner(w.viewer);
    // The world does not hold this entity yet, so it is kept here to stay alive for the rest of
    // the test.
    w.kept.push_back(waiting);
    ParticipantStatusGroup group(*context, *w.viewer);
    // The participant's own entity is one of the world's entities too.
    EXPECT_EQ(group.OwnedEntities(), (std::vector<SimEntity*>{w.viewer->ParticipantEntity(), tank, hq}));
    // Only the headquarters carries the component that keeps its owner in the game, and this list
    // selects by it.
    EXPECT_EQ(group.OwnedEntitiesOfListedKind(), std::vector<SimEntity*>{hq});
    EXPECT_EQ(group.OwnedEntitiesOfType("tank"), std::vector<SimEntity*>{tank});
    // The result follows the order of the world's entities, not of the names asked for: "hq" is
    // named first, yet the tank, made earlier, comes first.
    EXPECT_EQ(group.OwnedEntitiesOfTypes({"hq", "tank"}), (std::vector<SimEntity*>{tank, hq}));
    EXPECT_TRUE(group.OwnedEntitiesOfTypes({}).empty());
    // Type names must match exactly, including case. One unknown name spoils the whole request
    // even beside a valid one, as with "tank" and "Tank", and the empty name is unknown too,
    // whereas an empty list of names simply finds nothing.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"tank", "Tank"}, std::vector<std::string>{"tnak"}, std::vector<std::string>{""}})
        EXPECT_THROW(group.OwnedEntitiesOfTypes(names), ScriptError) << names.back();
    EXPECT_THROW(group.OwnedEntitiesOfType("hq "), ScriptError);
}

TEST_F(ParticipantGroupsTest, WithoutALobbyTheClientValuesReadZero) {
    for (ParticipantObject* p : {w.viewer, w.ally, w.enemy}) {
        ParticipantStatusGroup group(*context, *p);
        // There is no client to read from, so these values fall back to 0 and do not throw.
        EXPECT_EQ(group.ClientValueA(), 0);
        EXPECT_EQ(group.ClientValueB(), 0);
        EXPECT_EQ(group.AssignedNumberB(), 0);
        EXPECT_EQ(group.InternalName(), p->InternalName());
        EXPECT_EQ(group.IsBot(), p == w.enemy);
        EXPECT_EQ(group.IsViewedParticipant(), p == w.viewer);
        EXPECT_FALSE(group.IsNonCombatant());
    }
    ParticipantStatusGroup ally(*context, *w.ally);
    EXPECT_THROW(ally.ApplyToRegistry({"a"}), ScriptError); // its own entity keeps no registry
}

TEST_F(ParticipantGroupsTest, AlliesAndTheCounter) {
    AllianceGroup viewer(*context, *w.viewer);
    EXPECT_TRUE(viewer.IsAlliedWith(w.ally));
    EXPECT_FALSE(viewer.IsAlliedWith(w.enemy));
    // No participant at all is answered with false, so a script may pass an absent one.
    EXPECT_FALSE(viewer.IsAlliedWith(nullptr));
    ParticipantValueGroup value(*context, *w.viewer);
    EXPECT_EQ(value.Value(), 0);
    value.SetValue(-7);
    EXPECT_EQ(value.Value(), -7);
    // The group keeps no copy. The value is written through to the component on the participant's
    // entity, and negative numbers are kept as they are.
    EXPECT_EQ(w.viewer->ParticipantEntity()->Get<ParticipantCounter>().Value(), -7);
    // The counter is looked up in the constructor, so a participant without one cannot get the
    // group at all.
    EXPECT_THROW(ParticipantValueGroup(*context, *w.ally), NullReferenceError);
}

} // namespace ParticipantGroupsTests
} // namespace Veltor::Common
