// The synchronisation hash sees a divergence in a carrier's hold: two
// worlds built alike tick side by side with equal hashes, then the hold of
// one of them is changed and the next frame's hashes differ.

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Veltor::Yarv2 {
namespace CarryingDesyncTests {

using Testing::CarrierWorld;

// A truck with two riflemen inside and a heavy on its way in.
struct Side {
    Side() {
        w.holdConfig->LoadedFlag = "loaded";
        w.holdConfig->PassengerTypeFlags.Add("rifle", "rifles");
        truck = &w.Make("truck", w.viewer, PackedCell(6, 6));
        for (int i = 0; i < 2; ++i) {
            SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(2 + i, 12));
            w.World().RemoveEntity(rifle);
            Hold().Load(rifle);
        }
        heavy = &w.Make("heavy", w.viewer, PackedCell(9, 9));
        w.RiderOf(*heavy).Reserve(*heavy, Hold());
    }
    CarrierHold& Hold() const { return CarrierWorld::HoldOf(*truck); }

    CarrierWorld w;
    SimEntity* truck = nullptr;
    SimEntity* heavy = nullptr;
};

TEST(CarryingSyncHash, DesyncIsDetected) {
    struct Case {
        const char* name;
        std::function<void(Side&)> change;
    };
    const std::vector<Case> cases = {
        {"a passenger out", [](Side& s) { s.Hold().UnloadOne(nullptr); }},
        {"a reservation dropped", [](Side& s) { s.Hold().Unreserve(*s.heavy); }},
        {"the reserved one loaded", [](Side& s) { s.Hold().Load(*s.heavy); }},
        {"a loaded token given back",
         [](Side& s) { const_cast<FlagTokenStack&>(s.Hold().LoadedTokens()).GiveBackTop(*s.truck); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side first, second;
        for (int frame = 0; frame < 3; ++frame) {
            first.w.Tick();
            second.w.Tick();
            ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash()) << "frame " << frame;
        }
        c.change(second);
        first.w.Tick();
        second.w.Tick();
        EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses " << c.name;
    }
}

} // namespace CarryingDesyncTests
} // namespace Veltor::Yarv2
