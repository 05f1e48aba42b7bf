/*
 * Checks how interaction bounds become screen shapes. The first tests build InteractionBounds
 * straight from a config and pass in the centre and scale, which exposes the integer arithmetic,
 * its rounding and its overflow. One test covers the array lengths that loading accepts. The last
 * two create entities in a presented world, where BoxBounds components supply rectangles for the
 * cases in which the bounds have none of their own or the decoration area is set but empty.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Helpers/StandIns.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace InteractionBoundsTests {

// A scale holds a multiplier for x, one for y and a common divisor: {60, 30, 1024} turns a length
// of 1024 into 60 across and 30 down, while this one leaves lengths unchanged.
const BoundsScale Unit{1, 1, 1};
const Int2Pair At{100, 200};

// Returns a copy, so a temporary polygon may be passed in. The polygon must have a vertex list,
// since the pointer is dereferenced directly.
std::vector<Int2Pair> Points(const Polygon& p) { return *p.Vertices(); }

TEST(InteractionBoundsTests, RectanglesSitAroundTheCentreAtTheScale) {
    InteractionBoundsConfig config;
    const InteractionBounds bounds(config);
    struct Case {
        const char* name;
        std::vector<int32_t> box;
        BoundsScale scale;
        IntRect rect;
    };
    // A box is width, height and an optional x and y offset; further entries are ignored. Half the
    // size is taken off the centre and the offset added: {10, 10, 1, 2} starts at 100 - 5 + 1 = 96
    // and 200 - 5 + 2 = 197. Division truncates towards zero, so width 5 moves the left edge by 2
    // to 98, and width -5 moves it to 102. In the last row 100 * 60 / 1024 gives 5 and 100 * 30 /
    // 1024 gives 2, hence the corner (98, 199).
    const std::vector<Case> cases = {
        {"square", {1024, 1024}, Unit, {100 - 512, 200 - 512, 1024, 1024}},
        {"offset upwards", {1024, 1024, 0, -512}, Unit, {100 - 512, 200 - 1024, 1024, 1024}},
        {"odd width", {5, 4}, Unit, {98, 198, 5, 4}},
        {"negative odd width", {-5, 4}, Unit, {102, 198, -5, 4}},
        {"more than four entries", {10, 10, 1, 2, 99}, Unit, {96, 197, 10, 10}},
        {"scaled", {1024, 1024, 512, 0}, {60, 30, 1024}, {100 - 30 + 30, 200 - 15, 60, 30}},
        {"scaled, truncating", {100, 100}, {60, 30, 1024}, {98, 199, 5, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(bounds.RectAround(At, c.scale, c.box).BoundingRect(), c.rect) << c.name;
    EXPECT_TRUE(bounds.RectAround(At, Unit, std::vector<int32_t>{4, 4}).IsRectangle());
}

TEST(InteractionBoundsTests, APolygonIsCentredOnItsBoundingRectangle) {
    InteractionBoundsConfig config;
    config.Polygon = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const InteractionBounds bounds(config);
    // The centring is the shift that brings the middle of the 100 by 50 bounding rectangle to the
    // origin. It is applied to each vertex before the centre is added, so (0, 0) ends at (100 -
    // 50, 200 - 25) = (50, 175).
    EXPECT_EQ(bounds.PolygonCentring(), Int2Pair(-50, -25));
    EXPECT_EQ(Points(bounds.PolygonAround(At, Unit)),
              (std::vector<Int2Pair>{{50, 175}, {150, 175}, {150, 225}, {50, 225}}));
    // Here x is scaled by 2 / 2 and y by 4 / 2, so the centred corner (-50, -25) becomes (-50,
    // -50): the shift is scaled along with the vertices.
    EXPECT_EQ(Points(bounds.PolygonAround({0, 0}, {2, 4, 2})),
              (std::vector<Int2Pair>{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}));
    // Without a polygon there is nothing to centre, and the shift stays zero.
    EXPECT_EQ(InteractionBounds(InteractionBoundsConfig()).PolygonCentring(), Int2Pair(0, 0));
}

TEST(InteractionBoundsTests, AScaleThatCannotBeAppliedGivesAnEmptyShape) {
    InteractionBoundsConfig config;
    config.Polygon = {{0, 0}, {10, 10}};
    const InteractionBounds bounds(config);
    const std::vector<int32_t> box{10, 10, 4, 4};
    // A zero divisor cannot be applied at all, and a factor of INT_MAX takes a length of 10 out of
    // the int range, once in x and once in y. The result is an empty shape, not an exception or a
    // wrapped number.
    for (const BoundsScale scale : {BoundsScale{1, 1, 0}, BoundsScale{INT_MAX, 1, 1}, BoundsScale{1, INT_MAX, 1}}) {
        EXPECT_TRUE(bounds.RectAround(At, scale, box).IsEmpty());
        EXPECT_TRUE(bounds.PolygonAround(At, scale).IsEmpty());
    }
    // The scale is harmless here, but the position overflows: taking half of -4 off the centre
    // would put the left edge at INT_MAX + 2.
    EXPECT_TRUE(bounds.RectAround({INT_MAX, 0}, Unit, std::vector<int32_t>{-4, 4}).IsEmpty());
}

// Sizes come as a pair and so do offsets, so a length of 0, 2 or at least 4 passes. Bounds and
// DecorationArea are held to this separately: a bad area is refused even when the bounds are
// empty.
TEST(InteractionBoundsTests, ArraysOfOneOrThreeEntriesAreRefusedAtLoad) {
    const RuleSetHookOwner owner{"unit"};
    const Testing::AnyRuleSet none;
    struct Case {
        std::vector<int32_t> bounds;
        std::optional<std::vector<int32_t>> decoration;
        bool valid;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, true},
        {{1, 2}, std::vector<int32_t>{}, true},
        {{1, 2, 3, 4, 5}, std::nullopt, true},
        {{1}, std::nullopt, false},
        {{1, 2, 3}, std::nullopt, false},
        {{}, std::vector<int32_t>{1}, false},
        {{}, std::vector<int32_t>{1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        InteractionBoundsConfig config;
        config.Bounds = c.bounds;
        config.DecorationArea = c.decoration;
        if (c.valid)
            EXPECT_NO_THROW(config.RuleSetLoaded(*none, owner)) << c.bounds.size();
        else
            EXPECT_THROW(config.RuleSetLoaded(*none, owner), ContentError) << c.bounds.size();
    }
}

// A projection that is not the presenter; the interaction polygon asked for through it comes out
// empty.
class OtherProjection final : public WorldProjection {
public:
    Float2Vector ScreenPosition(Int3Position) const override { return {}; }
    Int2Pair ScreenPixelPosition(Int3Position) const override { return {}; }
};

TEST(InteractionBoundsTests, WithoutBoundsTheAreaIsTheUnionOfTheOtherSourcesRectangles) {
    InteractionBoundsConfig automatic;
    InteractionBoundsConfig decorated;
    decorated.DecorationArea = std::vector<int32_t>{};
    decorated.Bounds = {1024, 1024};
    Veltor::Testing::PresentationFixture shown(WorldKind::Match, 16, 16, [&](Veltor::Testing::DescriptorTable& rules) {
        // One source stands before the bounds and one after, so the union must not depend on the
        // order of the components.
        rules.Add("framed", {Veltor::Testing::Makes<Veltor::Testing::BoxBounds>(),
                             [&](EntityInitContext&) { return std::make_unique<InteractionBounds>(automatic); },
                             Veltor::Testing::Makes<Veltor::Testing::BoxBounds>()});
        rules.Add("bare", {[&](EntityInitContext&) { return std::make_unique<InteractionBounds>(decorated); }});
    });
    TypeIndexedSet none;
    std::shared_ptr<SimEntity> framed = shown.renderer->World().CreateEntity(true, "framed", none);
    auto sources = framed->All<Veltor::Testing::BoxBounds>().begin();
    sources->rects = {{0, 0, 10, 10}};
    (++sources)->rects = {{20, -5, 5, 5}, {-3, 2, 1, 1}};
    const InteractionBounds& bounds = framed->Get<InteractionBounds>();

    // The rectangles reach from x -3 to 25 and from y -5 to 10, which makes 28 by 15.
    EXPECT_EQ(bounds.AutoRect(*framed, *shown.renderer), IntRect(-3, -5, 28, 15));
    EXPECT_EQ(bounds.ScreenShape(*framed, *shown.renderer).BoundingRect(), IntRect(-3, -5, 28, 15));
    EXPECT_EQ(bounds.ScreenInteractionPolygon(*framed, *shown.renderer).BoundingRect(), IntRect(-3, -5, 28, 15));
    EXPECT_TRUE(bounds.ScreenInteractionPolygon(*framed, OtherProjection()).IsEmpty());

    std::shared_ptr<SimEntity> bare = shown.renderer->World().CreateEntity(true, "bare", none);
    const InteractionBounds& alone = bare->Get<InteractionBounds>();
    EXPECT_EQ(alone.AutoRect(*bare, *shown.renderer), IntRect::Empty);
    // The area is set but empty, which asks for the other sources' union and not for Bounds. This
    // entity has no other source, so the 1024 by 1024 bounds do not show up.
    EXPECT_EQ(alone.DecorationRect(*bare, *shown.renderer).BoundingRect(), IntRect::Empty);
}

// The decorations' rectangle, made without a polygon, is the bounding
// rectangle of the decoration area's polygon in every case.
TEST(InteractionBoundsTests, TheDecorationBoxBoundsTheDecorationRectangle) {
    struct Case {
        const char* name;
        std::vector<int32_t> bounds;
        std::optional<std::vector<int32_t>> area;
    };
    const std::vector<Case> cases = {
        {"bounds", {1024, 512}, std::nullopt},
        {"bounds with an offset", {1024, 512, 100, -200}, std::nullopt},
        {"an area of its own", {1024, 1024}, std::vector<int32_t>{512, 256, 0, 64}},
        {"an empty area: the other sources", {1024, 1024}, std::vector<int32_t>{}},
        {"a size beyond the scale", {INT_MAX, 4}, std::nullopt},
    };
    // Sized once, before the factories refer to its elements: growing it later would move the
    // configs. It also precedes the fixture, so it outlives the entities made from it.
    std::vector<InteractionBoundsConfig> configs(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        configs[i].Bounds = cases[i].bounds;
        configs[i].DecorationArea = cases[i].area;
    }
    Veltor::Testing::PresentationFixture shown(WorldKind::Match, 16, 16, [&](Veltor::Testing::DescriptorTable& rules) {
        // The inner factory captures i by value because it runs when an entity is created, after
        // this loop has ended.
        for (std::size_t i = 0; i < configs.size(); ++i)
            rules.Add("unit" + std::to_string(i),
                      {[](EntityInitContext&) { return std::make_unique<Testing::Spot>(Int3Position(5120, 3072, 0)); },
                       [&, i](EntityInitContext&) { return std::make_unique<InteractionBounds>(configs[i]); },
                       Veltor::Testing::Makes<Veltor::Testing::BoxBounds>()});
    });
    TypeIndexedSet none;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::shared_ptr<SimEntity> unit = shown.renderer->World().CreateEntity(true, "unit" + std::to_string(i), none);
        // Gives the empty-area case a rectangle to fall back on; without it both sides would be
        // empty there and the comparison would show little.
        unit->Get<Veltor::Testing::BoxBounds>().rects = {{3, 4, 10, 20}};
        const InteractionBounds& bounds = unit->Get<InteractionBounds>();
        EXPECT_EQ(bounds.DecorationBox(*unit, *shown.renderer),
                  bounds.DecorationRect(*unit, *shown.renderer).BoundingRect())
            << cases[i].name;
    }
}

} // namespace InteractionBoundsTests
} // namespace Veltor::Common
