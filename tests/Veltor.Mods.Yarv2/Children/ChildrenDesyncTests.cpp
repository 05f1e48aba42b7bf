// The synchronisation hash sees a divergence in the children's state: two
// worlds built alike tick side by side with equal hashes, then one value of
// a spawner is changed in one of them and the next frame's hashes differ.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ChildrenDesyncTests {

using Testing::ChildWorld;

// A carrier of two docking drones and a launcher of two rockets, with one
// drone out and one rocket launched.
struct Side {
    // The configs are filled before Make builds the two parents, because the children are built
    // along with their parent. A single attack on each parent then takes its first child, so entry
    // 0 is out and entry 1 still holds a child that the cases below can change.
    Side() {
        docking->ChildTypes = {"drone", "drone"};
        docking->LaunchingFlag = "launching";
        docking->DockedFlag = "docked";
        docking->EvaluateDefaultCondition();
        launching->ChildTypes = {"rocket", "rocket"};
        launching->LoadedFlag = "loaded";
        launching->EvaluateDefaultConditions();
        t.AddChild("drone", std::make_shared<ReturningChildLinkConfig>());
        t.AddChild("rocket", std::make_shared<OffsetChildLinkConfig>());
        t.AddParent("carrier", docking);
        t.AddParent("launcher", launching);
        t.w.Start();
        carrier = &t.Make("carrier", t.w.viewer);
        launcher = &t.Make("launcher", t.w.viewer);
        // Position (9000, 9000) lies in cell (8, 8), since 9000 >> 10 is 8. Both sides aim at the
        // same point, so the launches themselves bring no difference into the hashes.
        const CommandTarget target = CommandTarget::Position(Int3Position(9000, 9000, 0));
        Carrier().OnAttacking(*carrier, target, carrier->Get<Common::WeaponMount>());
        Launcher().OnAttacking(*launcher, target, launcher->Get<Common::WeaponMount>());
    }
    DockingChildSpawner& Carrier() const { return carrier->Get<DockingChildSpawner>(); }
    OffsetLaunchingSpawner& Launcher() const { return launcher->Get<OffsetLaunchingSpawner>(); }
    SimulationWorld& World() { return t.w.World(); }

    std::shared_ptr<DockingChildSpawnerConfig> docking = std::make_shared<DockingChildSpawnerConfig>();
    std::shared_ptr<OffsetLaunchingSpawnerConfig> launching = std::make_shared<OffsetLaunchingSpawnerConfig>();
    ChildWorld t;
    SimEntity* carrier = nullptr;
    SimEntity* launcher = nullptr;
};

TEST(ChildrenSyncHash, DesyncIsDetected) {
    struct Case {
        const char* name;
        std::function<void(Side&)> change;
    };
    // The cases that touch a docking entry use entry 1, as the attack in the constructor has
    // already launched entry 0.
    const std::vector<Case> cases = {
        {"a docked child's cooldown five ticks longer",
         [](Side& s) { s.Carrier().DockingEntries()[1]->Cooldown += 5; }},
        {"a child marked out", [](Side& s) { s.Carrier().DockingEntries()[1]->Launched = true; }},
        {"a rebuilding countdown started", [](Side& s) { s.Carrier().OnChildLost(*s.carrier, *s.carrier); }},
        {"a docked child's flag given back",
         [](Side& s) { const_cast<FlagTokenStack&>(s.Carrier().DockedTokens()).GiveBackTop(*s.carrier); }},
        {"a child built again", [](Side& s) { s.Carrier().DockingEntries()[1]->Child.reset(); }},
        {"a loaded child's flag given back",
         [](Side& s) { const_cast<FlagTokenStack&>(s.Launcher().LoadedTokens()).GiveBackTop(*s.launcher); }},
        {"a launch one more",
         [](Side& s) {
             // The first rocket left in the constructor, so this attack takes the second one and
             // its loaded flag.
             s.Launcher().OnAttacking(*s.launcher, CommandTarget::Position(Int3Position(9000, 9000, 0)),
                                      s.launcher->Get<Common::WeaponMount>());
         }},
    };
    // A fresh pair of worlds for each case keeps one change from hiding or causing the difference
    // that the next case looks for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side first, second;
        // The frames before the change must agree, or the inequality below could hold for a reason
        // other than the change. The assertion ends the whole test, later cases included.
        for (int frame = 0; frame < 5; ++frame) {
            first.World().Tick();
            second.World().Tick();
            ASSERT_EQ(first.World().SyncHash(), second.World().SyncHash()) << "frame " << frame << " before the change";
        }
        // Only the second world is changed, between two frames. Both then tick once more, so the
        // hashes compared belong to the same frame.
        c.change(second);
        first.World().Tick();
        second.World().Tick();
        // An expectation rather than an assertion, so that one value missing from the hash does
        // not keep the remaining cases from running.
        EXPECT_NE(first.World().SyncHash(), second.World().SyncHash()) << "the hash misses " << c.name;
    }
}

} // namespace ChildrenDesyncTests
} // namespace Veltor::Yarv2
