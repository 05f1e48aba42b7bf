/*
 * Runs FlagTokenStack against an entity in a real SimulationWorld. The stack hands out tokens that
 * raise a named flag level on the entity and gives them back last in, first out. The checks read
 * the levels and tokens from the entity itself, so they see what the stack's calls did there.
 */
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace FlagTokenStackTests {

int32_t Level(const SimEntity& e, const char* name) {
    const int32_t* level = e.FlagLevels().Find(name);
    // A flag without an entry reads as level 0, so callers need not tell an absent flag from a
    // lowered one.
    return level == nullptr ? 0 : *level;
}

TEST(FlagTokenStack, EachHolderRaisesTheLevelAndEachLeaverLowersIt) {
    SimulationWorld world;
    auto e = world.CreateEntityInWorld("carrier", std::vector<std::unique_ptr<Object>>{});
    FlagTokenStack stack;
    int32_t first = stack.Obtain(*e, "docked");
    int32_t second = stack.Obtain(*e, "docked");
    EXPECT_EQ(Level(*e, "docked"), 2);
    EXPECT_EQ(stack.Obtain(*e, ""), NoFlagToken); // no flag, no holder
    EXPECT_EQ(stack.Size(), 2u);

    EXPECT_TRUE(stack.GiveBackTop(*e));
    EXPECT_FALSE(e->HasFlagToken(second)); // the last one in goes first
    EXPECT_TRUE(e->HasFlagToken(first));
    EXPECT_EQ(Level(*e, "docked"), 1);

    stack.Obtain(*e, "docked");
    stack.Obtain(*e, "docked");
    // One token is left from the first pair and two were just added, so this takes the level from
    // 3 to 0.
    stack.GiveBackAll(*e);
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(Level(*e, "docked"), 0);
    EXPECT_FALSE(stack.GiveBackTop(*e));
}

TEST(FlagTokenStack, ATokenRevokedElsewhereIsDroppedWithoutAGiveBack) {
    SimulationWorld world;
    auto e = world.CreateEntityInWorld("carrier", std::vector<std::unique_ptr<Object>>{});
    FlagTokenStack stack;
    int32_t token = stack.Obtain(*e, "loaded");
    stack.Push(NoFlagToken); // pushes nothing
    // The stack still lists the token after this, so GiveBackAll meets one the entity has already
    // let go and must pass over it.
    e->RevokeFlag(token);
    EXPECT_NO_THROW(stack.GiveBackAll(*e));
    EXPECT_TRUE(stack.Empty());
}

} // namespace FlagTokenStackTests
} // namespace Veltor
