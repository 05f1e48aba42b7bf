/*
 * Checks how a host entity's exit points are filtered by requested type and how one of them is
 * picked for a position. A fixture puts three docks on one host in a rules world and keeps
 * pointers to them in creation order, so the tests name the expected results by index: 0 east, 1
 * west, 2 north. The candidate list is tested first, then the choice among candidates, and last
 * the effect of taking the host out of the world.
 */
#include "Veltor.Mods.Common/Movement/ExitPoint.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HostCandidatesTests {

using Testing::RulesWorld;

// A host at (3, 3) with docks east (priority 1, "heli"), west (priority 1,
// every type) and north (priority 2, "plane"); the last is switched off
// when asked.
struct HostWorld {
    explicit HostWorld(bool northOff = false) {
        w.Start();
        Dock({1, 0}, 1, {"heli"});
        Dock({-1, 0}, 1, {});
        auto north = Dock({0, -1}, 2, {"plane"});
        // The condition has to be in the config before the exit points are built from it below.
        // Nothing here raises "on", so the north dock stays disabled for the whole test.
        if (northOff) north->Condition = std::make_shared<FlagExpression>("on");
        std::vector<std::unique_ptr<Object>> parts;
        // Each exit point gets a bare pointer, so the config stays owned by configs.
        for (auto& c : configs) parts.push_back(std::make_unique<ExitPoint>(c.get()));
        host = w.Unit(w.viewer, Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0), std::move(parts));
        for (ExitPoint& x : host->All<ExitPoint>()) docks.push_back(&x);
    }
    std::shared_ptr<ExitPointConfig> Dock(CellOffset cell, int32_t priority, std::set<std::string> types) {
        auto c = std::make_shared<ExitPointConfig>();
        c->ExitCell = cell;
        c->Priority = priority;
        c->ExitTypes = std::move(types);
        configs.push_back(c);
        return c;
    }
    std::vector<ExitPoint*> Candidates(std::set<std::string> types) {
        std::vector<ExitPoint*> all;
        for (ExitPoint* x : ExitPoint::HostCandidates(*host, std::move(types))) all.push_back(x);
        return all;
    }
    Int3Position Centre(int32_t x, int32_t y) { return w.World().Map()->CellCentre(PackedCell(x, y)); }

    RulesWorld w;
    std::vector<std::shared_ptr<ExitPointConfig>> configs;
    std::vector<ExitPoint*> docks;
    SimEntity* host = nullptr;
};

TEST(HostCandidatesTest, RequesterTypesPickTheDocksThatServeAnyOfThem) {
    HostWorld t;
    EXPECT_EQ(t.Candidates({}), t.docks) << "an empty set takes every enabled dock";
    EXPECT_EQ(t.Candidates({"heli"}), (std::vector<ExitPoint*>{t.docks[0], t.docks[1]}));
    // East serves only "heli" and drops out. West names no types and so serves any request, and
    // north matches on "plane" alone, although "tank" is unknown to it.
    EXPECT_EQ(t.Candidates({"tank", "plane"}), (std::vector<ExitPoint*>{t.docks[1], t.docks[2]}));
    HostWorld off(true);
    EXPECT_EQ(off.Candidates({"plane"}), std::vector<ExitPoint*>{off.docks[1]}) << "a disabled dock never is";
}

TEST(HostCandidatesTest, TheNearestHostGoesByOrderingValueThenDistance) {
    HostWorld t;
    // The plane dock wins on its value though the east dock is nearer.
    EXPECT_EQ(ExitPoint::FindNearestHost(*t.host, t.Centre(6, 3), {}), t.docks[2]);
    // Equal values: the nearer of east and west.
    EXPECT_EQ(ExitPoint::FindNearestHost(*t.host, t.Centre(6, 3), {"heli"}), t.docks[0]);
    // From (0, 3) the west exit cell (2, 3) is two cells away and the east one (4, 3) is four, the
    // mirror image of the query from (6, 3).
    EXPECT_EQ(ExitPoint::FindNearestHost(*t.host, t.Centre(0, 3), {"heli"}), t.docks[1]);
    // The filter rejects the east dock, which would otherwise win, so the choice falls to the next
    // best dock that serves "heli".
    EXPECT_EQ(ExitPoint::FindNearestHost(*t.host, t.Centre(6, 3), {"heli"},
                                         [&](const ExitPoint& x) { return &x != t.docks[0]; }),
              t.docks[1]);
    t.w.World().RemoveEntity(*t.host);
    EXPECT_TRUE(t.Candidates({}).empty()) << "a host out of the world offers nothing";
}

} // namespace HostCandidatesTests
} // namespace Veltor::Common
