#pragma once

// The world's screen-space index: what lies under a point and what lies in
// a box, on the world's pixel plane. It holds the entities of the world by
// two bounds each (an interaction polygon for picking, a render rectangle
// for drawing), each viewer's frozen images by the same two bounds, and
// placed items (any other object, by position and pixel size).
//
// Entity and image changes are only recorded; Update applies them in one
// pass, reading each changed object's bounds at that moment, so an entity
// that moves many times in a frame costs one bounds computation. Additions
// are applied before removals: added and then removed before an Update
// leaves a thing absent, removed and then added leaves it present. Queries
// see the state of the last Update. Placed items change at once.
//
// The index follows the world's entity events by itself (added, updated,
// removed). Update, the placed items and the screen queries need the world
// presenter attached (NullReferenceError otherwise). Game thread only.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/EntityIndexConfig.h"
#include "Veltor.Game/Presentation/EntityPolygonEntry.h"
#include "Veltor.Game/Presentation/IndexQuery.h"
#include "Veltor.Game/Primitives/BinnedRectIndex.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Effects/EffectScreenIndex.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageScreenIndex.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class SpriteFrame;

class FrozenImage;
class Object;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class WorldRenderer;

class EntityIndex final : public FrozenImageScreenIndex, public EffectScreenIndex {
public:
    template <class T>
    using Bins = BinnedRectIndex<T>;
    using EntriesQuery = IndexQuery<Bins<SimEntity*>::AtRange, EntityPolygonEntry>;
    using EntriesInBoxQuery = IndexQuery<Bins<SimEntity*>::InBoxRange, EntityPolygonEntry>;
    using EntitiesQuery = IndexQuery<Bins<SimEntity*>::InBoxRange, SimEntity*>;
    using ImagesQuery = IndexQuery<Bins<FrozenImage*>::AtRange, FrozenImage*>;
    using ImagesInBoxQuery = IndexQuery<Bins<FrozenImage*>::InBoxRange, FrozenImage*>;
    using PlacedQuery = IndexQuery<Bins<const Object*>::InBoxRange, const Object*>;

    // Sized to the world's map (cells times tile pixels); NullReferenceError
    // for a world without a map, DivideByZeroError for a bin size of 0.
    EntityIndex(SimulationWorld& world, const EntityIndexConfig& config);
    ~EntityIndex() override;
    EntityIndex(const EntityIndex&) = delete;
    EntityIndex& operator=(const EntityIndex&) = delete;

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }

    // Changes, applied by Update.
    void AddEntity(SimEntity& entity);
    void RemoveEntity(SimEntity& entity);
    void AddFrozenImage(ParticipantObject& viewer, std::shared_ptr<FrozenImage> image) override;
    void RemoveFrozenImage(ParticipantObject& viewer, const std::shared_ptr<FrozenImage>& image) override;
    void AttachRenderer(WorldRenderer& renderer) noexcept { renderer_ = &renderer; }
    void Update();

    // Placed items, at once. Nothing is placed for a size without area;
    // OverflowError for a side of -2147483648; ArgumentError for an item
    // already placed.
    void AddPlacedItem(const Object& item, Int3Position position, Int2Pair size);
    void UpdatePlacedItem(const Object& item, Int3Position position, Int2Pair size);
    // As the item forms, with the sprite's size (X and Y truncated toward zero).
    void AddPlacedSprite(const Object& item, Int3Position position, const SpriteFrame& sprite);
    void UpdatePlacedSprite(const Object& item, Int3Position position, const SpriteFrame& sprite);
    void RemovePlacedItem(const Object& item);
    // Effects are placed items with their sprite's size.
    void AddEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) override;
    void UpdateEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) override;
    void RemoveEffect(const WorldEffect& effect) override;
    static bool HasArea(Int2Pair size) noexcept { return size.X > 0 && size.Y > 0; }

    // Queries, lazy: evaluated as they are walked, over the state of the
    // last Update (a walk fails when the index changes under it).

    // The entities in the world whose interaction polygon holds the point.
    EntriesQuery ShapesAt(Int2Pair point) const;
    EntriesQuery ShapesAtScreen(const PointerInput& input) const;
    // Those whose polygon meets the rectangle (touching an edge is not
    // meeting it).
    EntriesInBoxQuery ShapesInRect(const IntRect& rect) const;
    // The entities in the world whose render rectangle meets the box.
    EntitiesQuery QueryRect(Int2Pair a, Int2Pair b) const;
    // The viewer's valid images; no viewer: nothing, and nothing is created.
    ImagesQuery FrozenImagesAt(const ParticipantObject* viewer, Int2Pair point) const;
    ImagesQuery FrozenImagesAtScreen(const ParticipantObject* viewer, const PointerInput& input) const;
    ImagesInBoxQuery FrozenImagesInBox(const ParticipantObject* viewer, Int2Pair a, Int2Pair b) const;
    std::vector<FrozenImage*> ScreenImagesInBox(const ParticipantObject* viewer, Int2Pair a, Int2Pair b) const override;
    PlacedQuery PlacedItemsInBox(Int2Pair a, Int2Pair b) const;
    // Entities, placed items, then (with a viewer) the viewer's images.
    std::vector<IntRect> AllRenderRects(const ParticipantObject* viewer) const;
    // Entities' last non-empty polygons, then (with a viewer) the viewer's
    // images'.
    std::vector<Polygon> AllShapes(const ParticipantObject* viewer) const;

    // The rectangle two corners span, in either order; the sides are
    // computed in 64 bits and kept in 32.
    static IntRect RectFromCorners(Int2Pair a, Int2Pair b) noexcept;

private:
    using ImageSet = OrderedMap<FrozenImage*, std::shared_ptr<FrozenImage>>;
    struct ViewerState {
        ViewerState(int32_t width, int32_t height, int32_t binSize)
            : InteractionBins(width, height, binSize), RenderBins(width, height, binSize) {}
        Bins<FrozenImage*> InteractionBins;
        Bins<FrozenImage*> RenderBins;
        ImageSet Pending;
        ImageSet Removed;
    };

    ViewerState& ViewerFor(const ParticipantObject& viewer);
    const ViewerState* FindViewer(const ParticipantObject* viewer) const;
    WorldRenderer& Renderer() const;
    Int2Pair ToWorldPixel(const PointerInput& input) const;
    template <class T>
    static void Place(Bins<T>& bins, const T& item, const IntRect& rect);

    SimulationWorld* world_;
    int32_t width_;
    int32_t height_;
    int32_t binSize_;
    Bins<SimEntity*> entityInteractionBins_;
    OrderedMap<SimEntity*, EntityPolygonEntry> entityPolygons_;
    Bins<SimEntity*> entityRenderBins_;
    Bins<const Object*> placedItemBins_;
    OrderedMap<SimEntity*, std::shared_ptr<SimEntity>> pendingEntities_;
    OrderedMap<SimEntity*, std::shared_ptr<SimEntity>> removedEntities_;
    OrderedMap<const ParticipantObject*, std::unique_ptr<ViewerState>> viewers_;
    WorldRenderer* renderer_ = nullptr;
    EventHandlerId addedHandler_{};
    EventHandlerId updatedHandler_{};
    EventHandlerId removedHandler_{};
};

} // namespace Veltor
