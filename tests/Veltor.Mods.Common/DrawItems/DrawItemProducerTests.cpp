/*
 * Checks the producers that hand out drawing items one by one, and the hit shape overlay built on
 * them. A producer is asked for an enumerator, which is either itself or a copy depending on its
 * state and the calling thread, and is then advanced until it ends; Items walks through such a
 * sequence and collects it. The overlay tests use Items and depend on a fixed order for each
 * shape, since they pick items by index. Colours are found by drawing an item, and they depend on
 * whether the shape's holder is disabled.
 */
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"
#include "Veltor.Mods.Common/DrawItems/PolygonOutlineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/HitShapeOverlayProducer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor::Common {
namespace DrawItemProducerTests {

// Only the disabled flag matters to the overlay tests, as it switches the outline and centre
// colours. The other answers are constants that satisfy the interface.
class FakeHolder final : public HitShapeHolder {
public:
    int32_t DistanceFromEdge(const SimEntity&, Int3Position) const override { return 0; }
    bool IsHitShapeDisabled() const override { return disabled; }
    bool CoversArmourType(std::string_view) const override { return true; }
    bool disabled = false;
};

// Being away from zero, it makes an item placed at the bare local offset fail the position checks.
const Int3Position Origin{1000, 2000, 0};

// The colour a marker or outline draws in.
ArgbColor ColourOf(const RenderablePtr& item) {
    // The item must really be an OverlayDrawItem, because the static cast does not check it.
    // Taking the call with at(0) throws if nothing reached the screen recorder, so an item that
    // draws nothing fails the test instead of reading past the end.
    Veltor::Testing::PlainDrawView view;
    Testing::RecordingColourDrawer world, screen;
    static_cast<const OverlayDrawItem&>(*item).Draw(view, world, screen);
    return screen.calls.at(0).Colour;
}

TEST(DrawItemProducerTest, TheFirstRequestFromItsThreadTakesTheProducerItself) {
    FakeHolder holder;
    HitShapeCircle circle;
    auto producer = std::make_shared<HitShapeOverlayProducer>(circle, holder, Origin, IntRotation::Zero);
    EXPECT_EQ(producer->State(), DrawItemProducer::NotStarted);
    // The first request from the creating thread moves the producer from NotStarted to Started and
    // returns it without a copy. The second finds it in use, and must get its own object or both
    // callers would advance the same position.
    auto first = producer->GetEnumerator();
    auto second = producer->GetEnumerator();
    EXPECT_EQ(first, producer);
    EXPECT_NE(second, producer) << "a second request gets a copy";
    EXPECT_EQ(second->State(), DrawItemProducer::Started);

    std::shared_ptr<DrawItemProducer> elsewhere;
    auto fresh = std::make_shared<HitShapeOverlayProducer>(circle, holder, Origin, IntRotation::Zero);
    // Joining before the checks makes the result visible here and rules out a race on it. The
    // producer is still NotStarted afterwards, so the request from the other thread has not
    // claimed it.
    std::thread([&] { elsewhere = fresh->GetEnumerator(); }).join();
    EXPECT_NE(elsewhere, fresh) << "another thread gets a copy";
    EXPECT_EQ(fresh->State(), DrawItemProducer::NotStarted);

    // Walking the first enumerator to its end must not disturb the copy, which still yields both
    // of its items further down.
    int32_t count = 0;
    while (first->MoveNext()) ++count;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first->State(), DrawItemProducer::Ended);
    // Asking again after the end is allowed and keeps returning false.
    EXPECT_FALSE(first->MoveNext());
    EXPECT_EQ(second->Items().size(), 2u) << "the copy walks on its own";
    // A walk cannot be rewound; to start over, ask for another enumerator.
    EXPECT_THROW(first->Reset(), NotSupportedError);
    EXPECT_TRUE(std::make_shared<EmptyBoundsProducer>()->Items().empty());
}

TEST(HitShapeOverlayTest, EachShapeYieldsItsItemCountEveryTime) {
    FakeHolder holder;
    HitShapeCircle circle;
    HitShapeCapsule capsule({-100, 0}, {100, 0}, WorldLength(50));
    HitShapePolygon polygon({{0, 0}, {100, 0}, {0, 100}});
    HitShapeRectangle rectangle;
    rectangle.TopLeft = {-50, -30};
    rectangle.BottomRight = {50, 30};
    rectangle.TopHeight = WorldLength(40);
    // The casts give the list one element type. Without them the braces would hold four unrelated
    // pointer types, and the loop would not compile.
    for (HitShape* shape : {static_cast<HitShape*>(&circle), static_cast<HitShape*>(&capsule),
                            static_cast<HitShape*>(&polygon), static_cast<HitShape*>(&rectangle)})
        shape->Initialize();
    struct Case {
        const HitShape* Shape;
        size_t Items;
    };
    // The circle has a top and a bottom. The capsule has four end circles, a centre and four side
    // lines: 4 + 1 + 4 = 9. The rectangle has four face outlines and a centre.
    for (Case c : {Case{&circle, 2}, Case{&capsule, 9}, Case{&polygon, 3}, Case{&rectangle, 5}}) {
        auto producer = std::make_shared<HitShapeOverlayProducer>(*c.Shape, holder, Origin, IntRotation::Zero);
        EXPECT_EQ(producer->Items().size(), c.Items);
        // The same producer is used again, so a finished or started walk must not shorten a later
        // one.
        EXPECT_EQ(producer->Items().size(), c.Items) << "a second walk gives the same";
    }
}

TEST(HitShapeOverlayTest, ADisabledCircleIsTwoGreyCirclesTopFirst) {
    FakeHolder holder;
    HitShapeCircle circle;
    circle.Radius = WorldLength(300);
    circle.TopHeight = WorldLength(200);
    circle.BottomHeight = WorldLength(-10);
    for (bool disabled : {false, true}) {
        // The flag is set before the producer is made and walked. Both rounds expect the same
        // positions and size, so being disabled may change the colour and nothing else.
        holder.disabled = disabled;
        auto items = std::make_shared<HitShapeOverlayProducer>(circle, holder, Origin, IntRotation::Zero)->Items();
        ASSERT_EQ(items.size(), 2u);
        // Heights are added to the shape's origin, and a negative one puts the circle below it.
        EXPECT_EQ(items[0]->Position(), Origin + Int3Offset(0, 0, 200));
        EXPECT_EQ(items[1]->Position(), Origin + Int3Offset(0, 0, -10));
        auto marker = std::dynamic_pointer_cast<const MarkerItem>(items[0]);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->Size(), 300);
        EXPECT_FALSE(marker->Filled());
        EXPECT_EQ(ColourOf(items[1]),
                  disabled ? HitShapeOverlayProducer::DisabledOutline : HitShapeOverlayProducer::EnabledOutline);
    }
}

TEST(HitShapeOverlayTest, ACapsuleHasEndCirclesACentreAndFourSides) {
    FakeHolder holder;
    HitShapeCapsule capsule({-100, 0}, {100, 0}, WorldLength(50));
    capsule.TopHeight = WorldLength(80);
    capsule.Initialize();
    auto items = std::make_shared<HitShapeOverlayProducer>(capsule, holder, Origin, IntRotation::Zero)->Items();
    ASSERT_EQ(items.size(), 9u);
    // Items 0 to 3 are the end circles: the first sits at the start point at the top height of 80,
    // the fourth at the end point at the bottom height of 0. Item 4 is the centre, drawn in its
    // own colour.
    EXPECT_EQ(items[0]->Position(), Origin + Int3Offset(-100, 0, 80));
    EXPECT_EQ(items[3]->Position(), Origin + Int3Offset(100, 0, 0));
    EXPECT_EQ(items[4]->Position(), Origin);
    EXPECT_EQ(ColourOf(items[4]), HitShapeOverlayProducer::EnabledCentre);
    // The side of a capsule along X is (0 - 0, 100 - -100) scaled to 50; the
    // first line of each pair lies on its negative side.
    struct Side {
        Int3Offset Start;
        Int3Offset End;
    };
    // The axis is 200 long, so the sideways vector (0, 200) shrinks to (0, 50), the radius. The
    // two lines at the top height come before the two at the bottom.
    const Side sides[] = {{{-100, -50, 80}, {100, -50, 80}},
                          {{-100, 50, 80}, {100, 50, 80}},
                          {{-100, -50, 0}, {100, -50, 0}},
                          {{-100, 50, 0}, {100, 50, 0}}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto line = std::dynamic_pointer_cast<const GradientLineItem>(items[5 + i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Position(), Origin + sides[i].Start) << i;
        EXPECT_EQ(line->End(), Origin + sides[i].End) << i;
    }

    // The axis has no length here, so scaling the sideways vector would divide by zero. The offset
    // is expected to be zero instead, which puts the side line on the point (10, 10) itself, and
    // the item count stays at nine.
    HitShapeCapsule point({10, 10}, {10, 10}, WorldLength(50));
    auto pointItems = std::make_shared<HitShapeOverlayProducer>(point, holder, Origin, IntRotation::Zero)->Items();
    ASSERT_EQ(pointItems.size(), 9u) << "coinciding end points have no side direction, and do not fail";
    auto side = std::dynamic_pointer_cast<const GradientLineItem>(pointItems[5]);
    EXPECT_EQ(side->Position(), Origin + Int3Offset(10, 10, 0));
}

TEST(HitShapeOverlayTest, RectangleFacesAreClosedOutlinesTurnedWithTheShape) {
    FakeHolder holder;
    holder.disabled = true;
    HitShapeRectangle rectangle;
    rectangle.TopLeft = {-50, -30};
    rectangle.BottomRight = {50, 30};
    rectangle.TopHeight = WorldLength(40);
    // 256 of 1024 units is a quarter turn, stored in the shape itself and not in the rotation
    // given to the producer.
    rectangle.LocalYaw = TurnAngle(256);
    rectangle.Initialize();
    auto items = std::make_shared<HitShapeOverlayProducer>(rectangle, holder, Origin, IntRotation::Zero)->Items();
    ASSERT_EQ(items.size(), 5u);
    // Both rotations count: the shape's own yaw is combined with the rotation passed to the
    // producer, which is zero here.
    const IntRotation turn = IntRotation::Zero.Rotate(IntRotation::FromYaw(TurnAngle(256)));
    // The order matches the producer's, with top and bottom first and then left and right, so
    // index f names the same face on both sides.
    const HitShapeRectangle::Face* faces[] = {&rectangle.TopFace(), &rectangle.BottomFace(), &rectangle.LeftFace(),
                                              &rectangle.RightFace()};
    for (std::size_t f = 0; f < 4; ++f) {
        auto outline = std::dynamic_pointer_cast<const PolygonOutlineItem>(items[f]);
        ASSERT_NE(outline, nullptr);
        ASSERT_EQ(outline->Points().size(), 4u);
        // The outline reports the shape's origin as its position, not one of its corners.
        EXPECT_EQ(outline->Position(), Origin);
        for (std::size_t k = 0; k < 4; ++k) {
            Int3Position p = (*faces[f])[k];
            // A face corner is local to the shape, so it is turned as an offset first and only
            // then added to the origin. In the other order the origin itself would be swung round.
            EXPECT_EQ(outline->Points()[k], Origin + Int3Offset(p.X, p.Y, p.Z).Rotate(turn)) << f << " " << k;
        }
        EXPECT_EQ(ColourOf(items[f]), HitShapeOverlayProducer::DisabledOutline);
    }
    auto left = std::dynamic_pointer_cast<const PolygonOutlineItem>(items[2]);
    // Opposite corners of the left face differ in height, which a face lying flat could not show.
    EXPECT_NE(left->Points()[0].Z, left->Points()[2].Z) << "the side faces stand upright";
    EXPECT_EQ(ColourOf(items[4]), HitShapeOverlayProducer::DisabledCentre);
}

} // namespace DrawItemProducerTests
} // namespace Veltor::Common
