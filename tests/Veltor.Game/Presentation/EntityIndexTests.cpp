/*
 * Tests the index that finds a world's entities and placed items by their position on the screen.
 * Entity changes are batched: AddEntity, RemoveEntity and the world's own notices wait until
 * Update, which reads the bounds again. Placed items and sprites are entered at once, without
 * Update. Queries give lazy ranges, which All walks into a vector and Has searches for an entity.
 * The fixture's box entities supply a polygon for picking and rectangles for drawing, and the
 * tests change these by hand before they tell the index.
 */
#include "Veltor.Game/Presentation/EntityIndex.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Errors.h"

#include "PresentationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor {
namespace PresentationEntityIndexTests {

using Testing::PresentationFixture;

// Every result of a lazy query, walked once.
template <class Query>
auto All(Query&& query) {
    std::vector<std::remove_cvref_t<decltype(*query.begin())>> items;
    for (auto&& item : query) items.push_back(item);
    return items;
}

// Serves both kinds of result: shape queries give entries that carry the entity, rectangle queries
// give the entity pointer itself. The choice must be made with if constexpr, because a pointer has
// no Entity member and that branch would not compile for it.
template <class T>
bool Has(const std::vector<T>& items, const SimEntity* entity) {
    return std::any_of(items.begin(), items.end(), [&](const T& e) {
        if constexpr (std::is_same_v<T, EntityPolygonEntry>)
            return e.Entity == entity;
        else
            return e == entity;
    });
}

struct Placed final : Object {
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Placed>("Placed");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(EntityIndex, RectFromCornersTakesEitherOrder) {
    EXPECT_EQ(EntityIndex::RectFromCorners({10, 40}, {30, 20}), IntRect(10, 20, 20, 20));
    EXPECT_EQ(EntityIndex::RectFromCorners({5, 5}, {5, 5}), IntRect(5, 5, 0, 0));
    // The true width is 4294967295, which becomes -1, so corners this far apart give a rectangle
    // of negative width.
    EXPECT_EQ(EntityIndex::RectFromCorners({-2147483647 - 1, 0}, {2147483647, 1}).Width, -1); // kept in 32 bits
}

TEST(EntityIndex, FindsEntitiesAfterUpdateByPolygonAndRenderRectangle) {
    PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    EXPECT_EQ(index.Width(), 16 * 60);
    EXPECT_EQ(index.Height(), 16 * 30);
    // The polygon covers 100 up to but not including 120 both ways. The two rectangles together
    // span 90 to 140.
    auto [unit, bounds] = f.Box({100, 100, 20, 20}, {{90, 90, 10, 10}, {110, 110, 30, 30}});
    EXPECT_TRUE(All(index.ShapesAt({105, 105})).empty()); // pending until Update
    index.Update();
    EXPECT_TRUE(Has(All(index.ShapesAt({105, 105})), unit));
    EXPECT_FALSE(Has(All(index.ShapesAt({120, 105})), unit)); // half-open
    // A width of 101 takes in pixel 100, the polygon's first. A width of 100 ends just short of
    // it.
    EXPECT_TRUE(Has(All(index.ShapesInRect(IntRect(0, 0, 101, 101))), unit));
    EXPECT_FALSE(Has(All(index.ShapesInRect(IntRect(0, 0, 100, 100))), unit)); // touching a corner only
    EXPECT_TRUE(Has(All(index.QueryRect({135, 135}, {200, 200})), unit));      // the rectangle enclosing both
    EXPECT_FALSE(Has(All(index.QueryRect({0, 0}, {89, 89})), unit));

    // A polygon that becomes empty stops picking but stays listed.
    bounds->polygon = Polygon::Empty();
    // Setting the polygon tells the index nothing. Adding an entity it already holds queues a
    // fresh read of the bounds and leaves one entry, not two.
    index.AddEntity(*unit);
    index.Update();
    EXPECT_TRUE(All(index.ShapesAt({105, 105})).empty());
    ASSERT_EQ(index.AllShapes(nullptr).size(), 1u);
    // The entry still reports the bounding rectangle it had before the polygon became empty.
    EXPECT_EQ(index.AllShapes(nullptr)[0].BoundingRect(), IntRect(100, 100, 20, 20));
}

TEST(EntityIndex, BatchedChangesApplyAdditionsBeforeRemovals) {
    PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    auto [a, aBounds] = f.Box({10, 10, 10, 10}, {{10, 10, 10, 10}});
    auto [b, bBounds] = f.Box({50, 50, 10, 10}, {{50, 50, 10, 10}});
    index.Update();

    index.AddEntity(*a);
    index.RemoveEntity(*a); // added then removed: absent
    index.RemoveEntity(*b);
    index.AddEntity(*b); // removed then added: present
    // Both entities have two changes waiting here. The last call for an entity must win, or a
    // would come back and b would be lost.
    index.Update();
    EXPECT_TRUE(All(index.ShapesAt({15, 15})).empty());
    EXPECT_TRUE(index.AllShapes(nullptr).size() == 1u);
    EXPECT_TRUE(Has(All(index.ShapesAt({55, 55})), b));

    // Moving is seen through the world's update notice.
    bBounds->polygon = Polygon(IntRect(300, 300, 10, 10));
    f.renderer->World().UpdateIndexes(*b, nullptr);
    index.Update();
    EXPECT_TRUE(All(index.ShapesAt({55, 55})).empty());
    EXPECT_TRUE(Has(All(index.ShapesAt({305, 305})), b));

    // Leaving the world takes it out.
    f.renderer->World().RemoveEntity(*b);
    index.Update();
    EXPECT_TRUE(All(index.ShapesAt({305, 305})).empty());
    EXPECT_TRUE(index.AllRenderRects(nullptr).empty());
}

TEST(EntityIndex, PlacesItemsAroundTheirProjectedPosition) {
    PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    Placed item, other, flat;
    Int3Position at(1707, 1707, 0); // projects to (100.02, 50.01)
    ASSERT_EQ(f.renderer->ScreenPixelPosition(at), Int2Pair(100, 50));
    // A negative size counts by its magnitude: 4 x 6 centred on (100, 50) begins at (98, 47). For
    // 5 x 5 the half is cut to 2, so that one begins at (98, 48).
    index.AddPlacedItem(item, at, {-4, -6});
    index.AddPlacedItem(other, at, {5, 5});
    // An item with no width or no height is not entered. That is why flat can be added twice,
    // while a second add of item throws.
    index.AddPlacedItem(flat, at, {0, 5});
    index.AddPlacedItem(flat, at, {-3, 0});
    EXPECT_EQ(index.AllRenderRects(nullptr), (std::vector<IntRect>{{98, 47, 4, 6}, {98, 48, 5, 5}}));
    // The box ends before column 99 and row 48. It meets item, which begins at row 47, but not
    // other, which begins at row 48.
    EXPECT_EQ(All(index.PlacedItemsInBox({0, 0}, {99, 48})).size(), 1u);
    EXPECT_THROW(index.AddPlacedItem(item, at, {2, 2}), ArgumentError);
    index.UpdatePlacedItem(item, at, {2, 2});
    EXPECT_EQ(index.AllRenderRects(nullptr), (std::vector<IntRect>{{99, 49, 2, 2}, {98, 48, 5, 5}}))
        << "moved in place";
    // The magnitude of the lowest 32-bit value does not fit in 32 bits, so the size is refused
    // instead of wrapping.
    EXPECT_THROW(index.AddPlacedItem(flat, at, {-2147483647 - 1, 3}), OverflowError);
    index.RemovePlacedItem(item);
    index.RemovePlacedItem(other);
    EXPECT_TRUE(index.AllRenderRects(nullptr).empty());
}

TEST(EntityIndex, PlacesSpritesByTheirTruncatedSize) {
    PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    Placed item;
    Int3Position at(1707, 1707, 0); // projects to (100, 50)
    auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(16, 16));
    // 5 x 3 at scale 1.5: 7.5 x 4.5, placed as 7 x 4.
    index.AddPlacedSprite(item, at, SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, {5, 3}, 0, 1.5f));
    EXPECT_EQ(index.AllRenderRects(nullptr), (std::vector<IntRect>{{97, 48, 7, 4}}));
    index.UpdatePlacedSprite(item, at, SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, {2, 2}, 0, 1.0f));
    EXPECT_EQ(index.AllRenderRects(nullptr), (std::vector<IntRect>{{99, 49, 2, 2}}));
}

TEST(EntityIndex, FrozenImageQueriesWithoutAViewerAreEmpty) {
    PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    // A null viewer gives an empty range, not an error, so callers need no test of their own.
    EXPECT_TRUE(All(index.FrozenImagesAt(nullptr, {1, 1})).empty());
    EXPECT_TRUE(All(index.FrozenImagesInBox(nullptr, {0, 0}, {100, 100})).empty());
    EXPECT_TRUE(index.AllShapes(nullptr).empty());
}

} // namespace PresentationEntityIndexTests
} // namespace Veltor

namespace Veltor {
namespace PresentationEntityIndexTests {

TEST(EntityIndex, QueriesAreLazyAndWalkAfresh) {
    Testing::PresentationFixture f;
    EntityIndex& index = f.renderer->Index();
    auto [a, aBounds] = f.Box({10, 10, 10, 10}, {{10, 10, 10, 10}});
    auto [b, bBounds] = f.Box({12, 12, 10, 10}, {{12, 12, 10, 10}});
    index.Update();
    // The point lies in both boxes, so a pass finds two entities and the two passes count 4.
    auto query = index.ShapesAt({15, 15});
    int count = 0;
    for (const EntityPolygonEntry& entry : query) count += entry.Entity != nullptr;
    for (const EntityPolygonEntry& entry : query) count += entry.Entity != nullptr; // a second pass
    EXPECT_EQ(count, 4);

    // Results follow the state when walked; a change under a walk fails it.
    auto later = index.QueryRect({0, 0}, {100, 100});
    f.renderer->World().RemoveEntity(*a);
    index.Update();
    // The walk begins after a has left the index, so b comes first although the query was made
    // while a was still there.
    auto it = later.begin();
    ASSERT_FALSE(it == later.end());
    EXPECT_EQ(*it, b);
    bBounds->rects = {{50, 50, 5, 5}};
    // Entering b again changes the index under the iterator, so the next step throws instead of
    // going on over altered data. A new walk starts from begin(), as Reset is not supported.
    index.AddEntity(*b);
    index.Update();
    EXPECT_THROW(++it, InvalidOperationError);
    EXPECT_THROW(query.Reset(), NotSupportedError);
}

} // namespace PresentationEntityIndexTests
} // namespace Veltor
