/*
 * Checks the circles drawn around entities and around a kind being placed, for the plain radius
 * ring and for the ring that takes the largest coverage. RingWorld sets up three kinds in a rules
 * world, Make puts entities at chosen spots, and CirclesOf reduces the produced draw items to
 * centre and radius so that whole lists can be compared. At run time a ring component is asked for
 * its own circle. A preview instead starts from the configuration, adds a circle for the placed
 * kind and gathers those of entities already in the world.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/MaxRadiusRingComponent.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/PlacementCircleSource.h"
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponent.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace RadiusRingComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// A range coverage that hands its cells to nobody: only its range counts.
class Coverage final : public RangeCoverageComponent {
public:
    explicit Coverage(const RangeCoverageComponentConfig* config) : RangeCoverageComponent(config) {}
    static const TypeInfo& StaticType() {
        // Built on the first call and shared by later ones, so Type and StaticType hand out the
        // same object.
        static const TypeInfo& info = TypeInfo::Describe<Coverage>("RingTestCoverage").Base<RangeCoverageComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void RemoveFromParticipant(SimEntity&, ParticipantObject&) override {}
    void AddToParticipant(SimEntity&, ParticipantObject&, const std::vector<PackedCell>&) override {}
};

class CoverageConfig final : public RangeCoverageComponentConfig {
public:
    // Enabled by default unless a condition is given.
    CoverageConfig(int32_t range, const char* condition = nullptr) {
        Range = WorldLength(range);
        if (condition != nullptr) Condition = std::make_shared<FlagExpression>(condition);
        // Has to follow the assignment of Condition, because it works out whether that condition
        // holds by default. A coverage that needs "deploy" is then off by default, which the
        // preview of the max ring relies on.
        EvaluateDefaultCondition();
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Coverage>(this); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CoverageConfig>("RingTestCoverageConfig").Base<RangeCoverageComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct Circle {
    Int3Position Centre;
    int32_t Radius = 0;
    friend bool operator==(const Circle&, const Circle&) = default;
};

// Keeps the order of the producer, since the tests compare order as well. An item of another type
// fails the test but is skipped, so the rest of the list is still collected.
std::vector<Circle> CirclesOf(const std::shared_ptr<DrawItemProducer>& producer) {
    std::vector<Circle> circles;
    for (const RenderablePtr& item : producer->Items()) {
        const auto* circle = dynamic_cast<const RangeCircleItem*>(item.get());
        EXPECT_NE(circle, nullptr);
        if (circle != nullptr) circles.push_back({circle->Position(), circle->Radius()});
    }
    return circles;
}

// Kinds: "sensor" and "bare" with a radius ring ("sensor" with a coverage
// of 3072), "tower" with a max ring and two coverages (2048, and 5120 that
// needs the flag "deploy"). Both rings hide while their entity holds "off".
struct RingWorld : RulesWorld {
    RingWorld() {
        ring->Condition = std::make_shared<FlagExpression>("!off");
        ring->EvaluateDefaultCondition();
        maxRing->Condition = std::make_shared<FlagExpression>("!off");
        maxRing->EvaluateDefaultCondition();
        // "sensor" and "bare" share one ring configuration, so a later change to w.ring touches
        // both kinds.
        AddDescriptor("sensor", {Placed(), std::make_shared<CoverageConfig>(3072), ring});
        AddDescriptor("bare", {Placed(), ring});
        AddDescriptor("tower", {Placed(), std::make_shared<CoverageConfig>(2048),
                                std::make_shared<CoverageConfig>(5120, "deploy"), maxRing});
        Start();
    }
    std::shared_ptr<ComponentConfig> Placed() {
        // The lambda reads next when an entity is made, not when the kind is described, so Make
        // sets next just before it calls Described. It captures this, so a RingWorld must stay at
        // one address while entities are being made.
        return std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(next); });
    }
    SimEntity* Make(const char* kind, ParticipantObject* owner, Int3Position at) {
        next = at;
        return Described(kind, owner);
    }
    const EntityDescriptor& Kind(const char* name) { return *lookup->TryGetValue(name); }

    std::shared_ptr<RadiusRingComponentConfig> ring = std::make_shared<RadiusRingComponentConfig>();
    std::shared_ptr<MaxRadiusRingComponentConfig> maxRing = std::make_shared<MaxRadiusRingComponentConfig>();
    Int3Position next;
};

TEST(RadiusRingComponent, CirclesOnlyEnabledRingsOfAlliedOwnersWithAMeasuredRange) {
    RingWorld w;
    struct Case {
        const char* What;
        const char* Kind;
        ParticipantObject* Owner;
        bool Off;
        std::vector<Circle> Expected;
    };
    const Int3Position at(2048, 3072, 0);
    const Case cases[] = {
        {"own", "sensor", w.viewer, false, {{at, 3072}}},    {"allied", "sensor", w.ally, false, {{at, 3072}}},
        {"hostile", "sensor", w.enemy, false, {}},           {"disabled", "sensor", w.viewer, true, {}},
        {"without a coverage", "bare", w.viewer, false, {}},
    };
    // The entities pile up on one spot in one world. That does no harm, as each is asked only for
    // its own circle.
    for (const Case& c : cases) {
        SimEntity* e = w.Make(c.Kind, c.Owner, at);
        if (c.Off) e->GrantFlag("off");
        EXPECT_EQ(CirclesOf(e->Get<RadiusRingComponent>().Circles()), c.Expected) << c.What;
    }
}

TEST(RadiusRingComponent, ThePreviewShowsThePlacedCircleThenThoseOfAlliedEntities) {
    RingWorld w;
    const Int3Position a(1024, 1024, 0), b(2048, 1024, 0), c(3072, 1024, 0), d(4096, 1024, 0);
    w.Make("sensor", w.viewer, a);
    w.Make("sensor", w.enemy, b);
    w.Make("sensor", w.ally, c);
    w.Make("sensor", w.viewer, d)->GrantFlag("off");
    w.Make("bare", w.viewer, d);
    const Int3Position here(5000, 5000, 0);
    const PlacementCircleSource* source = w.Kind("sensor").Configs().Get<PlacementCircleSource>();
    ASSERT_EQ(source, w.ring.get()) << "placing finds the ring through the kind's configurations";
    // The circle at here comes first, then a and c in the order they were made. Missing are b
    // (hostile owner), the sensor at d (flag "off" held) and the bare entity at d (no coverage to
    // measure).
    EXPECT_EQ(CirclesOf(source->PreviewCircles(w.World(), w.Kind("sensor"), here)),
              (std::vector<Circle>{{here, 3072}, {a, 3072}, {c, 3072}}))
        << "a disabled ring draws nothing, yet the preview still has its own circle";
    EXPECT_EQ(CirclesOf(w.ring->PreviewCircles(w.World(), w.Kind("bare"), here)),
              (std::vector<Circle>{{a, 3072}, {c, 3072}}))
        << "a kind without a coverage has no circle of its own";

    // Nothing holds "on", so the new condition is false by default. EvaluateDefaultCondition has
    // to run again, since the default was worked out from the old condition.
    w.ring->Condition = std::make_shared<FlagExpression>("on");
    w.ring->EvaluateDefaultCondition();
    EXPECT_TRUE(CirclesOf(w.ring->PreviewCircles(w.World(), w.Kind("sensor"), here)).empty())
        << "a ring that is not enabled by default previews nothing";
}

TEST(MaxRadiusRingComponent, CountsEveryCoverageAtRunTimeButOnlyDefaultOnesInThePreview) {
    RingWorld w;
    const Int3Position a(1024, 1024, 0), b(2048, 1024, 0), c(3072, 1024, 0);
    SimEntity* own = w.Make("tower", w.viewer, a);
    w.Make("tower", w.enemy, b);
    w.Make("tower", w.viewer, c)->GrantFlag("off");
    // "deploy" was not granted, yet the 5120 coverage that needs it still counts: the run-time
    // radius is the maximum over coverages whether or not they are enabled.
    EXPECT_EQ(own->Get<MaxRadiusRingComponent>().Radius(), 5120);
    EXPECT_EQ(CirclesOf(own->Get<MaxRadiusRingComponent>().Circles()), (std::vector<Circle>{{a, 5120}}));

    const Int3Position here(5000, 5000, 0);
    // The order is the reverse of the radius ring's preview: existing entities first, the placed
    // circle last. The placed kind gets 2048, because its 5120 coverage is not enabled by default,
    // while the entity at a keeps its run-time 5120.
    EXPECT_EQ(CirclesOf(w.maxRing->PreviewCircles(w.World(), w.Kind("tower"), here)),
              (std::vector<Circle>{{a, 5120}, {here, 2048}}));
    // Only the last circle is compared, as the tower at a still comes before it. The measured
    // range is that of the kind passed in, not of the kind that owns the ring configuration.
    EXPECT_EQ(CirclesOf(w.maxRing->PreviewCircles(w.World(), w.Kind("sensor"), here)).back(), (Circle{here, 3072}));
    EXPECT_EQ(CirclesOf(w.maxRing->PreviewCircles(w.World(), w.Kind("bare"), here)).back(), (Circle{here, 0}))
        << "a zero radius still gives the placed circle";
}

} // namespace RadiusRingComponentTests
} // namespace Veltor::Common
