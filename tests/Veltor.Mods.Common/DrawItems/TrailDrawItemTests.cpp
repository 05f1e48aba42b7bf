/*
 * Checks a trail that keeps its latest positions in a ring of fixed capacity and turns them into
 * line segments. Push() adds a position, and Segments() walks from the newest entry that is not
 * skipped towards the oldest, blending width and colour on the way. It leaves out segments without
 * width and segments with an end under fog. Copies own their ring, so the original can go on
 * growing without changing them. The tests read the segments directly, without a drawer.
 */
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/ColorLerp.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "TestSupport/Worlds/ViewerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace TrailDrawItemTests {

// World units are pixels, two per unit along X; depth is Y.
Float3Vector At(Int3Position p) { return Veltor::Testing::PlainDrawView().ScreenPositionWithDepth(p); }

constexpr ArgbColor Red{0xFFFF0000u};
constexpr ArgbColor Blue{0x800000FFu};

struct TrailTest : ::testing::Test {
    std::shared_ptr<TrailDrawItem> Trail(int32_t capacity, int32_t skip = 0, int32_t startWidth = 4,
                                         int32_t endWidth = 2, bool ownerColours = false) {
        // An aliasing pointer with an empty owner: it points at the entity but does not keep it
        // alive or delete it. The entity belongs to the viewer's world, so a trail must not
        // outlive the fixture.
        std::shared_ptr<const SimEntity> owned(std::shared_ptr<void>(), viewed.viewer->ParticipantEntity());
        // One flag serves both the start and the end colour, and the last argument is the depth
        // offset.
        return std::make_shared<TrailDrawItem>(unviewed, owned, Red, ownerColours, Blue, ownerColours, startWidth,
                                               endWidth, capacity, skip, 7);
    }

    // Without a viewer nothing is hidden; the viewer's entity gives the
    // owner's colour.
    SimulationWorld unviewed;
    Veltor::Testing::ViewerWorld viewed{false};
    Veltor::Testing::PlainDrawView view{{}, 2.0f};
};

TEST_F(TrailTest, DrawsFromTheNewestThroughRunningAveragesOfTheOlderEntries) {
    auto trail = Trail(8);
    // Negative X values make the rounding visible: the mean of -1 and -2 is -1.5, which truncates
    // to -1, where rounding down would give -2.
    trail->Push({-1, 10, 0});
    trail->Push({-2, 20, 0});
    trail->Push({6, 30, 3});
    // Newest to the mean of the two older entries (truncated toward zero),
    // then to the oldest alone; widths 4 then 2 (two pixels per unit).
    std::vector<TrailDrawItem::Segment> expected{
        {At({6, 30, 3}), At({-1, 15, 0}), 8.0f, Red, LerpColor(Red, Blue, 0.5f)},
        {At({-1, 15, 0}), At({-1, 10, 0}), 4.0f, LerpColor(Red, Blue, 0.5f), Blue},
    };
    EXPECT_EQ(trail->Segments(view), expected);
    EXPECT_EQ(trail->Position(), (Int3Position{6, 30, 3}));
    EXPECT_EQ(trail->ZOffset(), 7);
}

TEST_F(TrailTest, DrawsNothingWithFewerThanTwoPointsAfterTheSkip) {
    struct Case {
        int32_t Pushes;
        int32_t Skip;
        size_t Segments;
    };
    // The points left are pushes minus skip, and n points give n - 1 segments: 4 - 2 = 2 points
    // make one. A skip beyond the number of pushes gives none, not a negative count.
    for (Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{3, 2, 0}, Case{4, 2, 1}, Case{5, 0, 4}, Case{2, 5, 0}}) {
        auto trail = Trail(8, c.Skip);
        for (int32_t i = 0; i < c.Pushes; ++i) trail->Push({i * 100, 0, 0});
        EXPECT_EQ(trail->Segments(view).size(), c.Segments) << c.Pushes << " pushes, skip " << c.Skip;
    }
}

TEST_F(TrailTest, SkippedNewestEntriesAreLeftOut) {
    auto trail = Trail(8, 1);
    for (int32_t x : {10, 20, 30}) trail->Push({x, 0, 0});
    auto segments = trail->Segments(view);
    ASSERT_EQ(segments.size(), 1u);
    // The newest entry, 30, is skipped, so the trail starts at 20.
    EXPECT_EQ(segments[0].Start, At({20, 0, 0}));
    EXPECT_EQ(segments[0].End, At({10, 0, 0}));
    EXPECT_EQ(segments[0].Width, 8.0f) << "two points: the start width";
}

TEST_F(TrailTest, ASegmentWithoutWidthIsNotDrawnButTheWalkGoesOn) {
    // Widths run from 0 to 10 over two segments, so the first has none and the second has 10. The
    // second still starts at the mean of 10 and 20, which is 15.
    auto trail = Trail(8, 0, 0, 10);
    for (int32_t x : {10, 20, 30}) trail->Push({x, 0, 0});
    auto segments = trail->Segments(view);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].Start, At({15, 0, 0})) << "the second segment starts where the first would have ended";
    EXPECT_EQ(segments[0].End, At({10, 0, 0}));
    EXPECT_EQ(Trail(8, 0, 0, 0)->Segments(view).size(), 0u);
}

TEST_F(TrailTest, AFullRingOverwritesItsOldestEntry) {
    auto trail = Trail(3);
    EXPECT_EQ(trail->Position(), (Int3Position{})) << "before any push, the last entry";
    for (int32_t x : {1, 2, 3, 4}) trail->Push({x, 0, 0});
    // The fourth push reuses slot 0, where 1 was, and the count stops at the capacity.
    EXPECT_EQ(trail->Count(), 3);
    EXPECT_EQ(trail->Ring()[0], (Int3Position{4, 0, 0}));
    EXPECT_EQ(trail->Position(), (Int3Position{4, 0, 0}));
    EXPECT_EQ(trail->WrapIndex(-1), 2);
    // In C++ the remainder keeps the sign, -7 % 3 = -1, so a negative result has to be raised by
    // the capacity to give slot 2.
    EXPECT_EQ(trail->WrapIndex(-7), 2);
    EXPECT_EQ(trail->WrapIndex(5), 2);
}

TEST_F(TrailTest, CopiesLeaveTheOriginalAsItWas) {
    auto trail = Trail(4);
    trail->Push({1, 2, 3});
    trail->Push({4, 5, 6});
    auto moved = std::dynamic_pointer_cast<const TrailDrawItem>(trail->OffsetBy({10, 20, 30}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(trail->Position(), (Int3Position{4, 5, 6}));
    EXPECT_EQ(moved->Position(), (Int3Position{14, 25, 36}));
    EXPECT_EQ(moved->Ring()[0], (Int3Position{11, 22, 33}));
    // Slot 3 was not pushed to and held zeros, so after the move it holds the offset itself.
    EXPECT_EQ(moved->Ring()[3], (Int3Position{10, 20, 30})) << "every entry moves, filled or not";

    auto deeper = std::dynamic_pointer_cast<const TrailDrawItem>(trail->WithZOffset(-3));
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->ZOffset(), -3);
    EXPECT_EQ(trail->ZOffset(), 7);
    EXPECT_TRUE(std::equal(deeper->Ring().begin(), deeper->Ring().end(), trail->Ring().begin()));
    EXPECT_EQ(deeper->Count(), 2);
    // Pushing after the copy was made is what shows the two rings are separate; the copy still
    // counts two entries.
    trail->Push({7, 8, 9});
    EXPECT_EQ(deeper->Count(), 2) << "the copy has a ring of its own";
    EXPECT_TRUE(trail->Marked());
    EXPECT_EQ(trail->AsMarked().get(), trail.get());
}

TEST_F(TrailTest, InItsOwnersColourOnlyTheAlphaChanges) {
    viewed.viewer->SetCurrentColour(ArgbColor(0xFF123456u));
    // Guards the setup: without this owner the colours below would prove nothing.
    ASSERT_EQ(viewed.viewer->ParticipantEntity()->Owner(), viewed.viewer);
    auto trail = Trail(8, 0, 4, 2, true);
    for (int32_t x : {10, 20, 30}) trail->Push({x, 0, 0});
    auto segments = trail->Segments(view);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].StartColour, ArgbColor(0xFF123456u));
    // Red, green and blue come from the owner, while the alpha is the 0x80 of the configured end
    // colour.
    EXPECT_EQ(segments[1].EndColour, ArgbColor(0x80123456u));
    for (const auto& s : segments) EXPECT_EQ(s.EndColour.Argb & 0xFFFFFFu, 0x123456u);
}

TEST_F(TrailTest, ASegmentWithAnEndUnderFogIsLeftOut) {
    Veltor::Testing::ViewerWorld fogged(true);
    const GridMap& map = *fogged.map;
    std::vector<MapCoord> seen;
    for (int32_t u = 1; u <= 3; ++u)
        for (int32_t v = 1; v <= 3; ++v) seen.emplace_back(u, v);
    // Its address serves as the key of the vision source; the value is not used.
    int key = 0;
    fogged.visibility->AddSource(&key, VisionSourceKind::Vision, seen);
    // Cells are resolved only once someone listens.
    fogged.visibility->CellChanged().Add([](ProjectedMapCoord) {});
    fogged.Resolve();
    std::vector<Int3Position> visible, hiddenPlaces;
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 8; ++y) {
            // Sorts the centres of the 64 cells by what the world itself reports, so the test does
            // not depend on which cells the source ends up revealing.
            Int3Position centre = map.CellCentre(PackedCell(x, y, 0));
            (fogged.world.NotVisibleAtPosition(centre) ? hiddenPlaces : visible).push_back(centre);
        }
    ASSERT_GE(visible.size(), 2u);
    ASSERT_GE(hiddenPlaces.size(), 1u);
    Int3Position a = visible[0], b = visible[1], hidden = hiddenPlaces[0];
    ASSERT_FALSE(fogged.world.NotVisibleAtPosition(a));
    ASSERT_FALSE(fogged.world.NotVisibleAtPosition(b));
    ASSERT_TRUE(fogged.world.NotVisibleAtPosition(hidden));
    struct Case {
        Int3Position Older, Newer;
        size_t Segments;
    };
    // One hidden end is enough to drop the segment, whether it is the older or the newer one.
    for (Case c : {Case{a, b, 1}, Case{hidden, a, 0}, Case{a, hidden, 0}}) {
        // No entity is passed, which works here because both owner colour flags are false.
        TrailDrawItem trail(fogged.world, nullptr, Red, false, Blue, false, 4, 4, 8, 0, 0);
        trail.Push(c.Older);
        trail.Push(c.Newer);
        EXPECT_EQ(trail.Segments(view).size(), c.Segments);
    }
}

// A ring without a slot would divide by zero in every index.
TEST_F(TrailTest, RefusesACapacityBelowOne) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int; the
    // literal would get a wider type and the list would no longer have a single element type.
    for (int32_t capacity : {0, -1, -2147483647 - 1}) EXPECT_THROW(Trail(capacity), ArgumentOutOfRangeError);
    // One slot is the smallest ring accepted.
    EXPECT_NO_THROW(Trail(1));
}

} // namespace TrailDrawItemTests
} // namespace Veltor::Common
