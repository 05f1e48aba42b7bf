/*
 * Checks sets of entities that fill from the world when built and then follow its additions and
 * removals. Filters combine a kind name, an owner and, for some sets, a configuration type. The
 * tests call the add and remove hooks directly as well as going through the world, and end by
 * disposing of one set while another keeps following.
 */
#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace LiveFilteredSetTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// A configuration type of its own, so that the sets filtering by configuration can tell crates
// from rocks and units, which lack it.
class Marked final : public MadeBy {
public:
    Marked() : MadeBy([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marked>("Marked").Base<MadeBy>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class LiveFilteredSetTest : public ::testing::Test {
protected:
    LiveFilteredSetTest() {
        w_.AddDescriptor("crate", {std::make_shared<Marked>()});
        w_.AddDescriptor("rock", {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position()); })});
        w_.Start();
    }
    RulesWorld w_;
    // "Crate" has to match the descriptor "crate", so kind names compare without regard to case.
    const std::vector<std::string> names_{"Crate", "unit"};
};

TEST_F(LiveFilteredSetTest, OwnedKindsStartFromTheWorldAndFollowIt) {
    SimEntity* mine = w_.Unit(w_.viewer, Int3Position(1536, 1536, 0));
    SimEntity* theirs = w_.Unit(w_.enemy, Int3Position(1536, 1536, 0));
    SimEntity* rock = w_.Described("rock", w_.viewer);
    OwnedKindSet set(w_.World(), names_, w_.viewer);
    EXPECT_EQ(set.Items(), std::vector<SimEntity*>{mine});

    // Refused for its owner; the rock below has the right owner and is refused for its kind. The
    // hook returns false for both.
    EXPECT_FALSE(set.OnItemAdded(*theirs));
    EXPECT_FALSE(set.OnItemAdded(*rock));
    EXPECT_FALSE(set.OnItemAdded(*mine)); // held once
    // A removed item leaves even if it never was accepted.
    EXPECT_FALSE(set.OnItemRemoved(*theirs));
    w_.World().RemoveEntity(*mine);
    EXPECT_TRUE(set.Items().empty());
}

TEST_F(LiveFilteredSetTest, ConfigurationKindsAndDisposal) {
    SimEntity* first = w_.Described("crate", w_.viewer);
    KindSetWithConfig<Marked> everybody(w_.World(), names_);
    OwnedKindSetWithConfig<Marked> owned(w_.World(), names_, w_.viewer);
    EXPECT_EQ(everybody.Items(), std::vector<SimEntity*>{first});
    EXPECT_EQ(owned.Items(), std::vector<SimEntity*>{first});

    SimEntity* second = w_.Described("crate", w_.enemy); // added to the world before it has its owner
    w_.Unit(w_.viewer, Int3Position());                  // a unit has no Marked configuration
    EXPECT_EQ(everybody.Items(), (std::vector<SimEntity*>{first, second}));
    // Same kind and configuration, but the enemy's, so only the set without an owner took it in.
    EXPECT_EQ(owned.Items(), std::vector<SimEntity*>{first});

    // From here the set is frozen: it misses the new crate and keeps the removed one, while the
    // other set drops it.
    everybody.Dispose();
    w_.Described("crate", w_.enemy);
    w_.World().RemoveEntity(*first);
    EXPECT_EQ(everybody.Items(), (std::vector<SimEntity*>{first, second}));
    EXPECT_TRUE(owned.Items().empty());
}

} // namespace LiveFilteredSetTests
} // namespace Veltor::Common
