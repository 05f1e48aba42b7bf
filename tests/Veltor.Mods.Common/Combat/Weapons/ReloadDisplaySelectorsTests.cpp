/*
 * Checks the two values a reload display reads from a mount: whether it is enabled, and what share
 * of the weapon's reload delay is still to run.
 */
#include "Veltor.Mods.Common/Combat/Weapons/ReloadDisplaySelectors.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ReloadDisplaySelectorsTests {

using namespace Testing;

TEST(ReloadDisplaySelectorsTests, EnabledMountsAndTheReloadStillToRun) {
    RulesWorld w;
    auto weapon = HittingWeapon(5);
    weapon->ReloadDelay = 25;
    AddArmedKind(w, "gunner", Int3Position(1536, 1536, 0),
                 {MountOf(weapon), MountOf(weapon, "armed"), std::make_shared<FireAtConfig>()});
    w.Start();
    SimEntity* gunner = w.Described("gunner", w.viewer);
    std::vector<WeaponMount*> mounts;
    for (WeaponMount& mount : gunner->All<WeaponMount>()) mounts.push_back(&mount);
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_TRUE(ReloadDisplaySelectors::IsMountEnabled(*mounts[0]));
    // The second mount depends on the flag "armed", which nothing here grants.
    EXPECT_FALSE(ReloadDisplaySelectors::IsMountEnabled(*mounts[1]));

    // The fraction is the delay left over the full delay of 25, so 10 left gives 0.4 and a
    // finished reload gives 0.
    const std::pair<int32_t, float> cases[] = {{25, 1.0f}, {10, 0.4f}, {0, 0.0f}};
    for (auto [left, fraction] : cases) {
        mounts[0]->SetFireDelayLeft(left);
        EXPECT_FLOAT_EQ(ReloadDisplaySelectors::ReloadRemainingFraction(*mounts[0]), fraction) << left;
    }
}

} // namespace ReloadDisplaySelectorsTests
} // namespace Veltor::Common
