/*
 * Exercises a registry in which entities claim numeric keys or cells, with allied claimants
 * excluding one another and hostile ones sharing. It keeps two views that the tests check against
 * each other: the claimants listed under a key and the key recorded for an entity. Asking whether
 * a key is free leaves both alone, while a successful claim also clears dead claimants from that
 * key's list. The two views can therefore differ after a death, until the dead entity is
 * unregistered.
 */
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace KeyedEntityRegistryTests {

using Testing::RulesWorld;

// The units all stand at the default position, since only owner and key matter to a claim. The raw
// pointers lean on the world, which is declared before the registry and so is destroyed after it.
struct Claims {
    Claims() {
        world.Start();
        a = world.Unit(world.viewer, Int3Position());
        b = world.Unit(world.ally, Int3Position());
        hostile = world.Unit(world.enemy, Int3Position());
    }
    RulesWorld world;
    KeyedEntityRegistry registry;
    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    SimEntity* hostile = nullptr;
};

TEST(KeyedEntityRegistry, AnAllyBlocksAKeyUntilItDiesAndIsThenPurged) {
    Claims c;
    ASSERT_TRUE(c.registry.ForKey(*c.a, 7u));
    EXPECT_FALSE(c.registry.IsFreeFor(*c.b, 7u));
    EXPECT_FALSE(c.registry.ForKey(*c.b, 7u));
    EXPECT_EQ(c.registry.KeyHeldBy(*c.b), std::nullopt) << "a refused claim changes nothing";
    EXPECT_TRUE(c.registry.IsFreeFor(*c.a, 7u)) << "an entity never blocks itself";

    c.a->Destroy();
    // The tick is needed before the death is asserted, as Destroy is followed by a world step
    // here.
    c.world.World().Tick();
    ASSERT_TRUE(c.a->IsDead());
    EXPECT_TRUE(c.registry.IsFreeFor(*c.b, 7u));
    EXPECT_EQ(c.registry.Claimants(7u), std::vector<SimEntity*>{c.a}) << "the test purges nothing";
    EXPECT_TRUE(c.registry.ForKey(*c.b, 7u));
    EXPECT_EQ(c.registry.Claimants(7u), std::vector<SimEntity*>{c.b});
    EXPECT_EQ(c.registry.KeyHeldBy(*c.a), 7u) << "the dead claimant's own record stays until it is unregistered";
    // By now b holds key 7, so unregistering a must erase a's own record without taking b's claim
    // with it.
    c.registry.Unregister(*c.a);
    EXPECT_EQ(c.registry.KeyHeldBy(*c.a), std::nullopt);
    EXPECT_EQ(c.registry.Claimants(7u), std::vector<SimEntity*>{c.b});
}

TEST(KeyedEntityRegistry, ClaimsMoveBetweenKeysAndHostileOwnersShare) {
    Claims c;
    ASSERT_TRUE(c.registry.ForKey(*c.a, 7u));
    ASSERT_TRUE(c.registry.ForKey(*c.a, 7u));
    EXPECT_EQ(c.registry.Claimants(7u), std::vector<SimEntity*>{c.a}) << "claiming again keeps one entry";
    // An entity holds one key at a time: claiming 9 gives up 7 without a separate call to
    // unregister.
    ASSERT_TRUE(c.registry.ForKey(*c.a, 9u));
    EXPECT_TRUE(c.registry.Claimants(7u).empty());
    EXPECT_EQ(c.registry.KeyHeldBy(*c.a), 9u);

    EXPECT_TRUE(c.registry.IsFreeFor(*c.hostile, 9u));
    EXPECT_TRUE(c.registry.ForKey(*c.hostile, 9u));
    EXPECT_EQ(c.registry.Claimants(9u), (std::vector<SimEntity*>{c.a, c.hostile}));

    SimEntity* stranger = c.world.Unit(c.world.viewer, Int3Position());
    // Unregistering an entity that claimed nothing must leave the other claims as they are.
    c.registry.Unregister(*stranger);
    EXPECT_EQ(c.registry.Claimants(9u), (std::vector<SimEntity*>{c.a, c.hostile}));
    c.registry.Unregister(*c.a);
    EXPECT_EQ(c.registry.Claimants(9u), std::vector<SimEntity*>{c.hostile});
    EXPECT_TRUE(c.registry.ForKey(*c.b, 9u)) << "the hostile claimant blocks no ally of its enemy";
}

TEST(KeyedEntityRegistry, ACellIsClaimedUnderItsOwnKey) {
    Claims c;
    ASSERT_TRUE(c.registry.ForKey(*c.a, PackedCell(3, 4)));
    EXPECT_FALSE(c.registry.IsFreeFor(*c.b, PackedCell(3, 4)));
    // The coordinates are not interchangeable in the key, so a claim on (3,4) leaves (4,3) open.
    EXPECT_TRUE(c.registry.IsFreeFor(*c.b, PackedCell(4, 3)));
    EXPECT_TRUE(c.registry.IsFreeFor(*c.b, PackedCell(3, 4, 1))) << "another layer is another cell";
}

TEST(KeyedEntityRegistry, ADeadClaimantNeverDangles) {
    Claims c;
    std::shared_ptr<SimEntity> kept = c.world.kept.front();
    std::weak_ptr<SimEntity> watched = kept;
    ASSERT_TRUE(c.registry.ForKey(*kept, 7u));
    kept->Destroy();
    c.world.kept.erase(c.world.kept.begin());
    // With the list entry erased and this reference dropped, the test owns the entity no more.
    // That it still exists after the tick shows another owner keeps it while the claim stands, so
    // the pointer listed under key 7 stays valid until b's claim clears it.
    kept.reset();
    c.world.World().Tick();
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(c.registry.ForKey(*c.b, 7u));
    EXPECT_EQ(c.registry.Claimants(7u), std::vector<SimEntity*>{c.b});
}

} // namespace KeyedEntityRegistryTests
} // namespace Veltor::Common
