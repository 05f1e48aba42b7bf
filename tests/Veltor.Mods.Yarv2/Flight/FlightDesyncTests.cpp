// The synchronisation hash sees a divergence in a flying body: two worlds
// built alike tick side by side with equal hashes, then the body of one of
// them is changed and the next frame's hashes differ.

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Veltor::Yarv2 {
namespace FlightDesyncTests {

using Testing::FlightWorld;

// A body on its way across the map, holding its airborne flag.
struct Side {
    Side() {
        w.config->AirborneFlag = "airborne";
        w.config->LaunchPitch = TurnAngle(128);
        body = &w.Launch(Int3Position(3000, 14000, 2000), Int3Position(12000, 3000, 0));
    }
    AltitudeComponent& Body() const { return FlightWorld::BodyOf(*body); }

    FlightWorld w;
    SimEntity* body = nullptr;
};

TEST(FlightSyncHash, DesyncIsDetected) {
    struct Case {
        const char* name;
        std::function<void(Side&)> change;
    };
    const std::vector<Case> cases = {
        {"the position",
         [](Side& s) { s.Body().SetRawCenterPosition(s.Body().CenterPosition() + Int3Offset(1, 0, 0)); }},
        {"the yaw", [](Side& s) { s.Body().SetFacing(s.Body().Facing() + TurnAngle(1)); }},
        {"the roll", [](Side& s) { s.Body().SetRoll(TurnAngle(3)); }},
        {"the flight's speed", [](Side& s) { s.Body().Flight()->SetSpeed(s.Body().Flight()->Speed() + 1); }},
        {"landed", [](Side& s) { s.Body().SetCenterPosition(*s.body, Int3Position(3000, 14000, 0)); }},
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

} // namespace FlightDesyncTests
} // namespace Veltor::Yarv2
