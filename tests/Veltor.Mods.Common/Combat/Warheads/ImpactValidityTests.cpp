/*
 * Checks the tests a warhead makes before it acts on something: who fired, how the owners relate,
 * which target types the victim has, and how high the impact is. The fixture starts a world,
 * places units with chosen target types, and asks an otherwise idle warhead for its verdict. Live
 * entities and frozen images are asked about through separate methods, which differ in how they
 * treat the firer.
 */
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ImpactValidityTests {

using Testing::Kinds;
using Testing::RulesWorld;

// Overrides DoImpact with an empty body so that the checks inherited from WarheadDefinition can be
// called without an impact changing the world.
class Inert final : public WarheadDefinition {
public:
    void DoImpact(const CommandTarget&, const ImpactArgs&) override {}
};

class ImpactValidityTest : public ::testing::Test {
protected:
    ImpactValidityTest() { w_.Start(); }
    // Units share one position, which does not matter here because the checks are called directly,
    // with no search for victims around a point.
    SimEntity* UnitOf(ParticipantObject* owner, TargetTypeSet types = TargetTypeSet{"Ground"}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Kinds>(types));
        return w_.Unit(owner, Int3Position(2560, 2560, 0), std::move(parts));
    }
    RulesWorld w_;
    Inert warhead_;
};

TEST_F(ImpactValidityTest, TheFirerIsSparedUnlessTheWarheadAffectsIt) {
    SimEntity* firer = UnitOf(w_.viewer);
    EXPECT_FALSE(warhead_.IsValidAgainst(*firer, *firer));
    warhead_.AffectsSource = true;
    EXPECT_TRUE(warhead_.IsValidAgainst(*firer, *firer));
}

TEST_F(ImpactValidityTest, TheRelationMustBeInTheMask) {
    SimEntity* firer = UnitOf(w_.viewer);
    SimEntity* friendly = UnitOf(w_.ally);
    SimEntity* hostile = UnitOf(w_.enemy);
    SimEntity* own = UnitOf(w_.viewer);
    EXPECT_TRUE(warhead_.IsValidAgainst(*friendly, *firer)); // default mask 7
    EXPECT_TRUE(warhead_.IsValidAgainst(*hostile, *firer));
    // The mask is a set of bits: 1 admits enemies and 2 neutrals. With 1 alone, both the ally and
    // the viewer's own unit are refused.
    warhead_.ValidRelations = 1;
    EXPECT_TRUE(warhead_.IsValidAgainst(*hostile, *firer));
    EXPECT_FALSE(warhead_.IsValidAgainst(*friendly, *firer));
    EXPECT_FALSE(warhead_.IsValidAgainst(*own, *firer));
    // The relation is looked up at the time of the check, so the same unit changes from accepted
    // to refused under mask 1 and needs bit 2 from here on.
    w_.viewer->SetHostileMask(0); // the enemy bot is now neutral to the viewer
    EXPECT_FALSE(warhead_.IsValidAgainst(*hostile, *firer));
    warhead_.ValidRelations = 2;
    EXPECT_TRUE(warhead_.IsValidAgainst(*hostile, *firer));
}

TEST_F(ImpactValidityTest, TargetTypesMustMeetTheValidSetAndMissTheInvalidOne) {
    struct Case {
        TargetTypeSet victim;
        TargetTypeSet invalid;
        bool expected;
    };
    // ValidTargets keeps its default, which accepts Ground and Water but not Air alone. One shared
    // type is enough to be valid, and one type in the invalid set outweighs it, as the Ground and
    // Wall row shows.
    const Case cases[] = {
        {TargetTypeSet{"Ground"}, TargetTypeSet{}, true},
        {TargetTypeSet{"Water", "Air"}, TargetTypeSet{}, true},
        {TargetTypeSet{"Air"}, TargetTypeSet{}, false},
        {TargetTypeSet{"Ground", "Wall"}, TargetTypeSet{"Wall"}, false},
        {TargetTypeSet{"Ground"}, TargetTypeSet{"Wall"}, true},
    };
    for (const Case& c : cases) {
        warhead_.InvalidTargets = c.invalid;
        EXPECT_EQ(warhead_.IsValidTarget(c.victim), c.expected);
    }
}

TEST_F(ImpactValidityTest, AFrozenImageOfTheFirerIsNotSpared) {
    int eye = 0;
    const MapCoord seen[] = {{2, 2}};
    // The viewer is given sight of cell (2, 2), and the change is resolved, before an image is
    // made over that cell. The address of the local variable merely identifies the source.
    w_.visibility->AddSource(&eye, VisionSourceKind::Vision, seen);
    w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
    SimEntity* firer = UnitOf(w_.viewer);
    const ProjectedMapCoord cells[] = {{2, 2}};
    auto image = std::make_shared<FrozenImage>(firer->shared_from_this(), nullptr, cells, *w_.viewer, false);
    image->SetTargetTypes(TargetTypeSet{"Ground"});
    image->SetOwner(w_.viewer);
    // AffectsSource is still unset, so the live firer would be refused; its image is judged by
    // owner and target types instead.
    EXPECT_TRUE(warhead_.IsValidAgainstFrozen(*image, *firer));
    warhead_.ValidRelations = 1;
    EXPECT_FALSE(warhead_.IsValidAgainstFrozen(*image, *firer));
    // An image without an owner has no relation to match, so even the full mask 7 refuses it.
    image->SetOwner(nullptr);
    warhead_.ValidRelations = 7;
    EXPECT_FALSE(warhead_.IsValidAgainstFrozen(*image, *firer));
}

TEST_F(ImpactValidityTest, AnImpactIsInTheAirOnlyAboveTheThreshold) {
    Int3Position ground(2600, 2600, 0);
    // Measures the point at height 0 against the terrain, so that the heights below count from the
    // ground. Were the terrain 50 high, this would be -50 and the two impacts would lie at 178 and
    // 179, which is 128 and 129 above ground.
    int32_t below = w_.World().Map()->HeightAboveTerrain(ground);
    EXPECT_FALSE(warhead_.IsInAir(w_.World(), Int3Position(2600, 2600, 128 - below)));
    EXPECT_TRUE(warhead_.IsInAir(w_.World(), Int3Position(2600, 2600, 129 - below)));
}

} // namespace ImpactValidityTests
} // namespace Veltor::Common
