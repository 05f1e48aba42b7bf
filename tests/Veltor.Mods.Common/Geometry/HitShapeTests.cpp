/*
 * Tests the geometry of the circle, capsule, rectangle and polygon hit shapes. A shape is built,
 * given its measurements and initialised, and can then be asked for its outer radius and for a
 * point's distance from its edge, which is 0 inside. Initialize is where broken measurements are
 * refused, and asking for a distance before it raises InvalidOperationError. The distances are
 * whole numbers, and the tests reach to the ends of the 32-bit range. The last test drives the
 * same steps through the loader, from text.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"
#include "Veltor.Mods.Common/Geometry/HitShapeRectangle.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HitShapeTests {

std::unique_ptr<HitShapeCircle> Circle() {
    auto c = std::make_unique<HitShapeCircle>();
    c->Initialize();
    return c;
}

// A segment from the origin to (1024, 0), so the origin is at one end and not in the middle.
std::unique_ptr<HitShapeCapsule> Capsule() {
    auto c = std::make_unique<HitShapeCapsule>(Int2Pair(0, 0), Int2Pair(1024, 0), WorldLength(100));
    c->Initialize();
    return c;
}

std::unique_ptr<HitShapeRectangle> Square() {
    auto r = std::make_unique<HitShapeRectangle>();
    r->TopLeft = Int2Pair(-512, -512);
    r->BottomRight = Int2Pair(512, 512);
    r->Initialize();
    return r;
}

// A right-angled triangle with its corner at the origin and its top at 200, which makes height
// count above that.
std::unique_ptr<HitShapePolygon> Triangle() {
    auto p = std::make_unique<HitShapePolygon>(std::vector<Int2Pair>{{0, 0}, {1000, 0}, {0, 1000}});
    p->TopHeight = WorldLength(200);
    p->Initialize();
    return p;
}

struct DistanceCase {
    const char* name;
    // A factory and not a shape, so each row starts from a fresh one. The helpers return derived
    // pointers, which std::function converts to the base.
    std::function<std::unique_ptr<HitShape>()> make;
    Int3Position point;
    int32_t expected;
};

TEST(HitShapeTest, DistancesFromTheEdgeAtTheOrigin) {
    // Far off, the capsule's case is (50000 - 1024, 40000): the length is 63234 rounded down, less
    // the radius 100. Off the polygon's corner, (-300, -400) is 500 away and 1400 is 1200 above
    // the top, which makes 1300. The farthest points lie about 3.04 billion away, beyond 32 bits,
    // and are held at 2147483647. The capsule and the rectangle take no account of height, while
    // the circle does.
    const DistanceCase cases[] = {
        {"circle rim", Circle, {426, 0, 0}, 0},
        {"circle beside", Circle, {500, 0, 0}, 74},
        {"circle above counts height", Circle, {0, 0, 500}, 74},
        {"capsule side", Capsule, {512, 300, 0}, 200},
        {"capsule past A", Capsule, {-300, 0, 0}, 200},
        {"capsule past B", Capsule, {1324, 0, 0}, 200},
        {"capsule ignores height", Capsule, {512, 0, 1000}, 0},
        {"capsule far off, past 32-bit squares", Capsule, {50000, 40000, 0}, 63134},
        {"capsule far off beside the segment", Capsule, {512, -70000, 0}, 69900},
        {"capsule farthest off", Capsule, {2147483647, -2147483647, 0}, 2147483647},
        {"rectangle inside", Square, {0, 0, 0}, 0},
        {"rectangle high above", Square, {100, -300, 5000}, 0},
        {"rectangle beside", Square, {612, 0, 0}, 100},
        {"rectangle off a corner", Square, {812, 912, 0}, 500},
        {"polygon inside", Triangle, {100, 100, 100}, 0},
        {"polygon above the top", Triangle, {100, 100, 500}, 300},
        {"polygon beside an edge", Triangle, {500, -300, 0}, 300},
        {"polygon off a corner, above", Triangle, {-300, -400, 1400}, 1300},
        {"polygon far off, past 32-bit squares", Triangle, {100000, 0, 0}, 99000},
        {"polygon farthest off", Triangle, {2147483647, -2147483647, 0}, 2147483647},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->DistanceFromEdge(c.point, Int3Position(), IntRotation()), c.expected);
    }
}

TEST(HitShapeTest, PlacementMovesAndTurnsTheShape) {
    auto capsule = Capsule();
    // A quarter turn puts the segment along Y.
    IntRotation quarter = IntRotation::FromYaw(TurnAngle(256));
    Int3Position origin(5000, 5000, 100);
    // Takes the nearer of both sides, so the test holds whichever way a positive yaw turns.
    int32_t alongY = std::min(capsule->DistanceFromEdge(Int3Position(5000, 5512, 100), origin, quarter),
                              capsule->DistanceFromEdge(Int3Position(5000, 4488, 100), origin, quarter));
    int32_t alongX = capsule->DistanceFromEdge(Int3Position(5512, 5000, 100), origin, quarter);
    EXPECT_EQ(alongY, 0);
    // The nearest point of the turned segment is its end at the origin, so the exact value would
    // be about 512 - 100 = 412; the bound leaves room for rounding.
    EXPECT_GT(alongX, 300);

    auto square = Square();
    // The corners then reach about 724 along the axes, so 700 is inside. Without the turn the
    // point would be 700 - 512 = 188 outside.
    square->LocalYaw = TurnAngle(128); // an eighth: the corners point along the axes
    square->Initialize();
    EXPECT_EQ(square->DistanceFromEdge(Int3Position(700, 0, 0), Int3Position(), IntRotation()), 0);
}

// The radius is measured from the shape's origin to its farthest point, not from its middle: the
// capsule gives 1024 + 100 = 1124, and the triangle gives 1000 for its far corners.
TEST(HitShapeTest, OuterRadiiBoundTheOutlines) {
    EXPECT_EQ(Circle()->OuterRadius(), 426);
    EXPECT_EQ(Capsule()->OuterRadius(), 1124);
    EXPECT_EQ(Square()->OuterRadius(), Int2Pair(512, 512).Length());
    EXPECT_EQ(Triangle()->OuterRadius(), 1000);
    auto circle = Circle();
    circle->SetOuterRadius(99);
    EXPECT_EQ(circle->Radius.Length, 99);
}

TEST(HitShapeTest, InitializeRefusesBrokenShapes) {
    struct Case {
        const char* name;
        std::function<void()> init;
        std::string_view message;
    };
    // The top height is not set in the circle and polygon rows, so a slightly raised bottom
    // already lies above it. The rectangle of no extent is refused with the same message as a
    // bottom above its top.
    const Case cases[] = {
        {"circle bottom above top",
         [] {
             HitShapeCircle c;
             c.BottomHeight = WorldLength(10);
             c.Initialize();
         },
         HitShape::BottomAboveTopMessage},
        {"capsule ends 31 apart", [] { HitShapeCapsule(Int2Pair(0, 0), Int2Pair(31, 0), WorldLength(5)).Initialize(); },
         HitShape::PointsTooCloseMessage},
        {"rectangle of no width",
         [] {
             HitShapeRectangle r;
             r.TopLeft = r.BottomRight = Int2Pair(5, 5);
             r.Initialize();
         },
         HitShape::BottomAboveTopMessage},
        {"polygon bottom above top",
         [] {
             HitShapePolygon p({{0, 0}, {1, 0}, {0, 1}});
             p.BottomHeight = WorldLength(1);
             p.Initialize();
         },
         HitShape::BottomAboveTopMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.init();
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.message));
        }
    }
    // A polygon without points fails with another class of error than the broken shapes above.
    EXPECT_THROW(HitShapePolygon().Initialize(), IndexOutOfRangeError);
}

TEST(HitShapeTest, AShapeAskedBeforeInitializeRaises) {
    EXPECT_THROW(HitShapeCapsule().DistanceFromEdge(Int3Offset(1, 2, 3)), InvalidOperationError);
    EXPECT_THROW(HitShapeCircle().DistanceFromEdge(Int3Offset(1, 2, 3)), InvalidOperationError);
    EXPECT_THROW(HitShapeRectangle().DistanceFromEdge(Int3Offset(1, 2, 3)), InvalidOperationError);
    EXPECT_THROW(HitShapePolygon().DistanceFromEdge(Int3Offset(1, 2, 3)), InvalidOperationError);
}

// The smallest int has no positive counterpart in 32 bits, so it raises, while the farthest points
// in the distance cases are held at the maximum. The triangle's point lies within its outline, so
// there the height alone causes the error.
TEST(HitShapeTest, TheSmallestCoordinateOverflows) {
    EXPECT_THROW(Square()->DistanceFromEdge(Int3Offset(INT_MIN, 0, 0)), OverflowError);
    EXPECT_THROW(Triangle()->DistanceFromEdge(Int3Offset(100, 100, INT_MIN)), OverflowError);
}

TEST(HitShapeTest, TheLoaderInitialisesAndLocatesErrors) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::vector<TextEntry> good =
        ParseTextString("HitShape: Capsule\n\tPointA: -512,0\n\tPointB: 512,0\n\tRadius: 64\n", "shapes.txt", true);
    // Here the entry's own value names the shape and its children are the fields, with no Type
    // child between.
    std::unique_ptr<HitShape> shape = LoadHitShape(types, good.front());
    EXPECT_EQ(shape->OuterRadius(), 576);
    // The point is 100 beside the segment, less the radius of 64.
    EXPECT_EQ(shape->DistanceFromEdge(Int3Position(0, 100, 0), Int3Position(), IntRotation()), 36);

    // The rows are points too close together, an unknown shape, a radius that is no number, and a
    // polygon without points. The last raises IndexOutOfRangeError from Initialize when used
    // directly, but through the loader it must arrive as a ContentError that names the file.
    const char* bad[] = {"HitShape: Capsule\n\tPointA: 5,5\n\tPointB: 6,6\n", "HitShape: Blob\n",
                         "HitShape: Circle\n\tRadius: lots\n", "HitShape: Polygon\n"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::vector<TextEntry> doc = ParseTextString(text, "shapes.txt", true);
        try {
            LoadHitShape(types, doc.front());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("shapes.txt"), std::string::npos) << e.what();
        }
    }
}

} // namespace HitShapeTests
} // namespace Veltor::Common
