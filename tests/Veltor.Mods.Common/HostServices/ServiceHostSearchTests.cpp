/*
 * Checks how candidate hosts are filtered and ordered around a searching entity. Buildings of
 * several owners are placed in a small world, and the result must hold living, friendly, correctly
 * named ones, with the searcher's own ahead of those of allies and each group sorted by distance.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostSearch.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ServiceHostSearchTests {

Int3Position CellCentre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

TEST(ServiceHostSearchTests, OwnHostsFirstThenNearestAmongLivingAllies) {
    Testing::RulesWorld w;
    for (const char* name : {"depot", "pad", "barracks"}) w.AddDescriptor(name, {});
    w.Start();
    // Creation order matters here, because it decides between hosts at equal distance.
    auto at = [&w](const char* name, ParticipantObject* owner, int32_t x, int32_t y) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Testing::Spot>(CellCentre(x, y)));
        return w.File(w.World().CreateEntityInWorld(name, std::move(parts)), owner);
    };
    SimEntity* searcher = at("barracks", w.viewer, 1, 1);
    SimEntity* allyNear = at("depot", w.ally, 2, 1); // distance 1
    SimEntity* ownFar = at("pad", w.viewer, 4, 2);   // distance 10
    at("depot", w.enemy, 1, 1);                      // hostile: never
    SimEntity* dead = at("depot", w.viewer, 1, 2);
    dead->SetDestroyed(true);                          // dead: never
    at("barracks", w.viewer, 1, 1);                    // not a host
    SimEntity* ownHere = at("depot", w.viewer, 1, 1);  // distance 0
    SimEntity* allyAlsoNear = at("pad", w.ally, 1, 2); // distance 1, later in the world

    const std::set<std::string> hosts = {"depot", "pad"};
    EXPECT_EQ(ServiceHostSearch::HostDistanceKey(*searcher, *ownHere), 0);
    // The key is the squared distance in cells: from (1, 1) to (4, 2) it is 3 * 3 + 1 * 1 = 10.
    EXPECT_EQ(ServiceHostSearch::HostDistanceKey(*searcher, *ownFar), 10);
    // The own pad at 10 still precedes both allied hosts at 1, and those two keep their world
    // order.
    EXPECT_EQ(ServiceHostSearch::FindHosts(*searcher, hosts),
              (std::vector<SimEntity*>{ownHere, ownFar, allyNear, allyAlsoNear}));
    EXPECT_TRUE(ServiceHostSearch::FindHosts(*searcher, {}).empty());
}

} // namespace ServiceHostSearchTests
} // namespace Veltor::Common
