/*
 * Checks the bar that shows how far a unit's weapons are from being ready. Gunners builds a unit
 * with five mounts that differ in group, enabling flag and reload delay, and the tests set the
 * remaining delays directly and read the resulting fraction.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBar.h"

#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/WeaponDelayBarConfig.h"

#include "../../Combat/AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace WeaponDelayBarTests {

using namespace Testing;

// Changes the given mount and returns the same one, so that the call can sit inside a list of
// parts.
std::shared_ptr<WeaponMountConfig> InGroup(std::shared_ptr<WeaponMountConfig> mount, const std::string& group) {
    mount->GroupName = group;
    return mount;
}

// A gunner with five mounts, each reloading for 25 ticks but the last:
// primary, secondary, a primary one switched off by a flag, a tertiary
// one, and a primary one whose weapon has no reload delay.
struct Gunners {
    Gunners() {
        auto weapon = HittingWeapon(5);
        weapon->ReloadDelay = 25;
        auto instant = HittingWeapon(5);
        auto noDelay = MountOf(instant);
        instant->ReloadDelay = 0;
        AddArmedKind(w, "gunner", Int3Position(1536, 1536, 0),
                     {MountOf(weapon), InGroup(MountOf(weapon), "secondary"), MountOf(weapon, "armed"),
                      InGroup(MountOf(weapon), "tertiary"), noDelay, std::make_shared<WeaponDelayBarConfig>()});
        w.Start();
    }
    // The tests pick mounts by index, so they rely on this order matching the order in which
    // Gunners lists them. The unit still owns the mounts.
    std::vector<WeaponMount*> Mounts(SimEntity& gunner) {
        std::vector<WeaponMount*> mounts;
        for (WeaponMount& mount : gunner.All<WeaponMount>()) mounts.push_back(&mount);
        return mounts;
    }
    RulesWorld w;
};

TEST(WeaponDelayBar, ShowsTheSlowestReloadOfTheEnabledMountsOfItsSlots) {
    Gunners g;
    SimEntity* gunner = g.w.Described("gunner", g.w.viewer);
    const WeaponDelayBar& bar = gunner->Get<WeaponDelayBar>();
    const std::vector<WeaponMount*> mounts = g.Mounts(*gunner);
    ASSERT_EQ(mounts.size(), 5u);
    // The tertiary mount, index 3, is in neither list. Index 2 has a matching slot but is
    // disabled, so it is slotted and not yet tracked.
    EXPECT_EQ(bar.SlottedMounts(), (std::vector<const WeaponMount*>{mounts[0], mounts[1], mounts[2], mounts[4]}));
    EXPECT_EQ(bar.Tracked(), (std::vector<const WeaponMount*>{mounts[0], mounts[1], mounts[4]}));
    EXPECT_EQ(bar.ProgressColour(), ArgbColor(0xFFFF0000u));
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "nothing reloading";

    // The fractions are 10 / 25 = 0.4 and 20 / 25 = 0.8. Mounts 2 and 3 hold a full 25 to show
    // that they are ignored, and mount 4 has a reload delay of 0, which cannot serve as a divisor.
    mounts[0]->SetFireDelayLeft(10);
    mounts[1]->SetFireDelayLeft(20);
    mounts[2]->SetFireDelayLeft(25);
    mounts[3]->SetFireDelayLeft(25);
    mounts[4]->SetFireDelayLeft(5);
    EXPECT_FLOAT_EQ(bar.Value(), 0.8f) << "the secondary mount, 20 of 25";

    // A mount switched on later counts from then on.
    gunner->GrantFlag("armed");
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
}

TEST(WeaponDelayBar, ShowsNothingToViewersNotAlliedWithTheOwner) {
    Gunners g;
    SimEntity* gunner = g.w.Described("gunner", g.w.enemy);
    // For an allied viewer this mount would give 10 / 25 = 0.4, so the 0 comes from the owner
    // being an enemy.
    g.Mounts(*gunner)[0]->SetFireDelayLeft(10);
    EXPECT_FLOAT_EQ(gunner->Get<WeaponDelayBar>().Value(), 0.0f);
}

} // namespace WeaponDelayBarTests
} // namespace Veltor::Common
