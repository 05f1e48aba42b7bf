/*
 * Runs four trackers over the same world and compares what they hold: one filtered by owner, one
 * with no names, one by configuration type and one by both type and owner. Two tanks exist before
 * the trackers are built and more entities follow, so both the initial fill and the later updates
 * are covered. The lists are compared in order of creation.
 */
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/WorldServices/NamedEntityTracker.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace NamedEntityTrackerTests {

using Testing::MadeBy;

// Carries its own type so that the typed trackers can tell a tank from a jeep, whose configuration
// is a plain MadeBy.
class Armoured final : public MadeBy {
public:
    Armoured() : MadeBy([] { return std::make_unique<Testing::Spot>(Int3Position(1536, 1536, 0)); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Armoured>("TrackerTestArmoured").Base<MadeBy>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct TrackerWorld {
    TrackerWorld() {
        rules.AddDescriptor("tank", {std::make_shared<Armoured>()});
        rules.AddDescriptor("jeep",
                            {std::make_shared<MadeBy>([] { return std::make_unique<Testing::Spot>(Int3Position()); })});
        rules.Start();
    }
    // Owned from creation on, as produced and spawned entities are.
    SimEntity* Make(const std::string& kind, ParticipantObject* owner) {
        TypeIndexedSet inits;
        auto init = std::make_shared<OwnerInit>(*owner);
        init->Initialize(*owner);
        // The owner is part of the creation data, so a tracker that hears of the new entity can
        // already tell whose it is.
        inits.Add(init);
        auto e = rules.World().CreateEntityInWorld(kind, inits);
        // Keeps the entity alive after it leaves the world, so the raw pointer returned here stays
        // valid.
        rules.kept.push_back(e);
        return e.get();
    }
    Testing::RulesWorld rules;
};

TEST(NamedEntityTrackerTest, TheSetsStartFromTheWorldAndFollowItForTheirOwnerOnly) {
    TrackerWorld w;
    SimEntity* early = w.Make("tank", w.rules.viewer);
    SimEntity* foreign = w.Make("tank", w.rules.enemy);
    const std::vector<std::string> names = {"tank", "jeep"};
    NamedEntityTracker owned(w.rules.World(), names, w.rules.viewer);
    NamedEntityTracker none(w.rules.World(), std::vector<std::string>{}, w.rules.viewer);
    TypedNamedEntityTracker<Armoured> everybody(w.rules.World(), names);
    OwnedTypedNamedEntityTracker<Armoured> ownedArmour(w.rules.World(), names, w.rules.viewer);

    SimEntity* jeep = w.Make("jeep", w.rules.viewer);
    SimEntity* later = w.Make("tank", w.rules.viewer);
    SimEntity* laterForeign = w.Make("tank", w.rules.enemy);
    EXPECT_EQ(owned.Items(), (std::vector<SimEntity*>{early, jeep, later}));
    EXPECT_TRUE(none.Items().empty());
    // The jeep is missing although its name is listed: the name and the type must both match.
    EXPECT_EQ(everybody.Items(), (std::vector<SimEntity*>{early, foreign, later, laterForeign}));
    EXPECT_EQ(ownedArmour.Items(), (std::vector<SimEntity*>{early, later}));

    // Once disposed, the tracker keeps its last list; neither the removal nor the new tank below
    // changes it.
    owned.Dispose();
    w.rules.World().RemoveEntity(*early);
    w.Make("tank", w.rules.viewer);
    EXPECT_EQ(owned.Items(), (std::vector<SimEntity*>{early, jeep, later}));
    EXPECT_EQ(ownedArmour.Items().size(), 2u); // lost early, gained the new tank
}

} // namespace NamedEntityTrackerTests
} // namespace Veltor::Common
