/*
 * Checks the range circles drawn around armed entities and around a kind that is about to be
 * placed. CircleWorld registers several kinds, and the tests create entities of them for the
 * viewer, an ally or an enemy. The items returned by the circle components are reduced to centre
 * and radius, so fixed and turning circles are compared in the same way.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/AttackRangeCircle.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RotatingRangeCircle.h"

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/DrawItems/SweepCircleItem.h"

#include "../../Combat/AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AttackRangeCircleTests {

using namespace Testing;

struct Circle {
    Int3Position Centre;
    int32_t Radius = 0;
    friend bool operator==(const Circle&, const Circle&) = default;
};

// Keeps the order of the items, which the preview test relies on. An item of another type records
// a test failure but does not stop the loop, so the remaining circles are still collected.
std::vector<Circle> CirclesOf(const RenderableList& items) {
    std::vector<Circle> circles;
    for (const RenderablePtr& item : items) {
        if (const auto* circle = dynamic_cast<const RangeCircleItem*>(item.get()))
            circles.push_back({circle->Position(), circle->Radius()});
        else if (const auto* sweep = dynamic_cast<const SweepCircleItem*>(item.get()))
            circles.push_back({sweep->Position(), sweep->Radius()});
        else
            ADD_FAILURE() << "not a circle";
    }
    return circles;
}

// Kinds, each armed with a 3-cell weapon whose minimum range is one cell
// unless said otherwise: "gun" (maximum range circle, group "a"), "mortar"
// (minimum range circle, group "a"), "rocket" (group "b"), "unarmed" (a
// circle, no mount: range 0), "radar" (a turning circle in the overlay pass).
struct CircleWorld {
    // The circle configs are shared pointers, so the kinds refer to the same objects as the
    // members below. Kinds are added before the world starts, and Start comes last.
    CircleWorld() {
        maximum->CircleGroup = "a";
        minimum->CircleGroup = "a";
        minimum->RangeKind = AttackRangeCircleConfig::MinimumRangeKind;
        other->CircleGroup = "b";
        // Three cells of 1024 units give the maximum radius of 3072 that the tests expect. The
        // same weapon object serves all the armed kinds, so its minimum range of 1024 applies to
        // each of them.
        auto weapon = HittingWeapon(3);
        weapon->MinRange = WorldLength(1024);
        Arm("gun", weapon, maximum);
        Arm("mortar", weapon, minimum);
        Arm("rocket", weapon, other);
        turning->RenderPass = RotatingRangeCircleConfig::OverlayPass;
        Arm("radar", weapon, turning);
        // Shares its circle config with "gun", so changing that config in a test affects both
        // kinds.
        AddArmedKind(w, "unarmed", at, {std::make_shared<FireAtConfig>(), maximum});
        w.Start();
    }
    void Arm(const std::string& name, std::shared_ptr<WeaponDefinition> weapon,
             std::shared_ptr<ComponentConfig> circle) {
        AddArmedKind(w, name, at, {MountOf(std::move(weapon)), std::make_shared<FireAtConfig>(), std::move(circle)});
    }
    // Dereferences the lookup result without a check, so the name must be one that the constructor
    // registered.
    const EntityDescriptor& Kind(const char* name) { return *w.lookup->TryGetValue(name); }

    // The kinds are all set up with this one position, so circles of existing entities share a
    // centre and tests tell them apart by radius.
    const Int3Position at{2048, 2048, 0};
    std::shared_ptr<AttackRangeCircleConfig> maximum = std::make_shared<AttackRangeCircleConfig>();
    std::shared_ptr<AttackRangeCircleConfig> minimum = std::make_shared<AttackRangeCircleConfig>();
    std::shared_ptr<AttackRangeCircleConfig> other = std::make_shared<AttackRangeCircleConfig>();
    std::shared_ptr<RotatingRangeCircleConfig> turning = std::make_shared<RotatingRangeCircleConfig>();
    RulesWorld w;
};

TEST(AttackRangeCircle, DrawsTheChosenRangeForAlliedViewersAndNothingForAZeroRange) {
    CircleWorld c;
    struct Case {
        const char* What;
        const char* Kind;
        ParticipantObject* Owner;
        std::vector<Circle> Expected;
    };
    // The enemy case uses the same armed kind as the first two, so its empty result comes from the
    // owner and not from the range. The unarmed case belongs to the viewer, so there the zero
    // range is the cause.
    const Case cases[] = {
        {"maximum, own", "gun", c.w.viewer, {{c.at, 3072}}},
        {"maximum, ally", "gun", c.w.ally, {{c.at, 3072}}},
        {"maximum, enemy", "gun", c.w.enemy, {}},
        {"minimum", "mortar", c.w.viewer, {{c.at, 1024}}},
        {"no weapon: zero range", "unarmed", c.w.viewer, {}},
    };
    for (const Case& k : cases) {
        SimEntity* e = c.w.Described(k.Kind, k.Owner);
        // Entities from earlier cases stay in the world. The ally's gun still yields one circle,
        // so this call returns the component's own circle and not those of its group.
        EXPECT_EQ(CirclesOf(e->Get<AttackRangeCircle>().Circles()->Items()), k.Expected) << k.What;
    }
}

TEST(AttackRangeCircle, ThePreviewShowsItsRangeThenTheGroupsCirclesAndNothingForAZeroRange) {
    CircleWorld c;
    // Of these four, the enemy's mortar is left out because its owner is not allied, and the
    // rocket because it belongs to group "b". That leaves the gun at 3072 and the viewer's mortar
    // at 1024, listed after the placed circle.
    c.w.Described("gun", c.w.viewer);
    c.w.Described("mortar", c.w.viewer);
    c.w.Described("mortar", c.w.enemy);
    c.w.Described("rocket", c.w.viewer);
    // Differs from the position of the existing entities, so the placed circle can be told from
    // the gun's, which has the same radius.
    const Int3Position here(5000, 5000, 0);
    EXPECT_EQ(c.maximum->PreviewRange(c.Kind("gun")), WorldLength(3072));
    EXPECT_EQ(CirclesOf(c.maximum->PreviewCircles(c.w.World(), c.Kind("gun"), here)->Items()),
              (std::vector<Circle>{{here, 3072}, {c.at, 3072}, {c.at, 1024}}))
        << "the placed circle, then the allied circles of group a";

    EXPECT_TRUE(CirclesOf(c.maximum->PreviewCircles(c.w.World(), c.Kind("unarmed"), here)->Items()).empty())
        << "a zero preview range shows not even the group's circles";
    // Takes effect although the kinds are already registered, because they share this config. The
    // preview range of "unarmed" rises from 0 to 500, which is enough to show circles again.
    c.maximum->FallbackRange = WorldLength(500);
    EXPECT_EQ(CirclesOf(c.maximum->PreviewCircles(c.w.World(), c.Kind("unarmed"), here)->Items()).front(),
              (Circle{here, 500}))
        << "without a weapon the fallback range counts";
}

TEST(RotatingRangeCircle, DrawsOnlyInItsPassAndTurnsWhetherShownOrNot) {
    CircleWorld c;
    SimEntity* own = c.w.Described("radar", c.w.viewer);
    SimEntity* enemy = c.w.Described("radar", c.w.enemy);
    auto& circle = own->Get<RotatingRangeCircle>();
    // The kind was set to the overlay pass, so asking for the selected pass gives nothing even to
    // the owner.
    EXPECT_TRUE(CirclesOf(circle.Circles(RotatingRangeCircleConfig::SelectedPass)->Items()).empty());
    EXPECT_EQ(CirclesOf(circle.Circles(RotatingRangeCircleConfig::OverlayPass)->Items()),
              (std::vector<Circle>{{c.at, 3072}}));
    auto& hidden = enemy->Get<RotatingRangeCircle>();
    EXPECT_TRUE(CirclesOf(hidden.Circles(RotatingRangeCircleConfig::OverlayPass)->Items()).empty());
    // Ticks the enemy's circle, which the viewer cannot see, to show that turning does not depend
    // on being drawn.
    hidden.Tick(*enemy);
    hidden.Tick(*enemy);
    // Two steps of -1 from 0 give -2, which wraps to 1022 on a circle of 1024 units.
    EXPECT_EQ(hidden.CircleAngle().Angle(), 1022) << "the default step turns by -1 a tick";
}

} // namespace AttackRangeCircleTests
} // namespace Veltor::Common
