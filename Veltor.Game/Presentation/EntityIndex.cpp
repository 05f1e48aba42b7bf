/*
 * Answers which entities, frozen images and placed items lie at a point or in a box of world
 * pixels. Entity and image changes are only queued, by world events or direct calls, and Update
 * applies them to the bins in one go through the attached presenter; placed items enter their bins
 * at once. Queries take coarse candidates from the bins and filter them, by exact polygon for
 * shapes, and by whether an entity is still in the world or an image has an owner. Entity and
 * image positions are therefore as old as the last Update.
 */
#include "Veltor.Game/Presentation/EntityIndex.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdlib>
#include <optional>

namespace Veltor {

namespace {

const GridMap& RequireIndexedMap(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The entity index needs a world with a map.");
    return *map;
}

// A rectangle the bins can hold: one without area stands for none.
bool IsUsable(const IntRect& rect) { return rect.Width != 0 && rect.Height != 0; }

} // namespace

// The extent is the map in world pixels: 128 cells of 24 pixels make 3072. Members are initialised
// in declaration order, so width_, height_ and binSize_ must stay declared ahead of the bins built
// from them.
EntityIndex::EntityIndex(SimulationWorld& world, const EntityIndexConfig& config)
    : world_(&world), width_(RequireIndexedMap(world).Width() * RequireIndexedMap(world).Shape().TileSize().Width),
      height_(RequireIndexedMap(world).Height() * RequireIndexedMap(world).Shape().TileSize().Height),
      binSize_(config.BinSize), entityInteractionBins_(width_, height_, binSize_),
      entityRenderBins_(width_, height_, binSize_), placedItemBins_(width_, height_, binSize_) {
    addedHandler_ = world.EntityAdded().Add([this](SimEntity& e) { AddEntity(e); });
    updatedHandler_ = world.EntityUpdated().Add([this](SimEntity& e) { AddEntity(e); });
    removedHandler_ = world.EntityRemoved().Add([this](SimEntity& e) { RemoveEntity(e); });
    for (const auto& entry : world.EntitiesById())
        if (SimEntity* entity = entry.second.get()) AddEntity(*entity);
}

// The handlers capture this, so they must go before the index does, and the world has to be still
// alive here.
EntityIndex::~EntityIndex() {
    world_->EntityAdded().Remove(addedHandler_);
    world_->EntityUpdated().Remove(updatedHandler_);
    world_->EntityRemoved().Remove(removedHandler_);
}

// An add cancels a removal still waiting, so remove then add between two updates keeps the entity.
// The stored shared_ptr keeps the raw key valid until Update runs, and repeated changes share one
// entry.
void EntityIndex::AddEntity(SimEntity& entity) {
    removedEntities_.Remove(&entity);
    if (!pendingEntities_.Contains(&entity)) pendingEntities_.Add(&entity, entity.shared_from_this());
}

// A pending entry for the entity stays; Update skips it because the entity is also listed here.
// Holding a shared_ptr keeps the address from being reused while the bins still know it.
void EntityIndex::RemoveEntity(SimEntity& entity) {
    if (!removedEntities_.Contains(&entity)) removedEntities_.Add(&entity, entity.shared_from_this());
}

// Creates the viewer's bins and queues at first use. FindViewer does not create, so a query for an
// unknown viewer adds nothing.
EntityIndex::ViewerState& EntityIndex::ViewerFor(const ParticipantObject& viewer) {
    if (std::unique_ptr<ViewerState>* found = viewers_.Find(&viewer)) return **found;
    return *viewers_.Add(&viewer, std::make_unique<ViewerState>(width_, height_, binSize_));
}

const EntityIndex::ViewerState* EntityIndex::FindViewer(const ParticipantObject* viewer) const {
    if (viewer == nullptr) return nullptr;
    const std::unique_ptr<ViewerState>* found = viewers_.Find(viewer);
    return found != nullptr ? found->get() : nullptr;
}

void EntityIndex::AddFrozenImage(ParticipantObject& viewer, std::shared_ptr<FrozenImage> image) {
    if (image == nullptr) throw NullReferenceError("A null frozen image was given to the entity index.");
    ViewerState& state = ViewerFor(viewer);
    state.Removed.Remove(image.get());
    // Taken before the move: the parameters of one call may be initialised in any order, so
    // image.get() there could read an emptied pointer.
    FrozenImage* key = image.get();
    state.Pending.Set(key, std::move(image));
}

void EntityIndex::RemoveFrozenImage(ParticipantObject& viewer, const std::shared_ptr<FrozenImage>& image) {
    if (image == nullptr) throw NullReferenceError("A null frozen image was given to the entity index.");
    // A pending entry for the same image may remain; Update runs removals after additions, so the
    // removal wins.
    ViewerFor(viewer).Removed.Set(image.get(), image);
}

WorldRenderer& EntityIndex::Renderer() const {
    if (renderer_ == nullptr) throw NullReferenceError("The entity index has no world presenter attached.");
    return *renderer_;
}

// Brings the bins in line with rect whatever they held before: a new item is added, a known one
// moved, and one whose width or height is 0 taken out.
template <class T>
void EntityIndex::Place(Bins<T>& bins, const T& item, const IntRect& rect) {
    if (!IsUsable(rect)) {
        bins.Remove(item);
        return;
    }
    if (bins.Contains(item))
        bins.Update(item, rect);
    else
        bins.Add(item, rect);
}

void EntityIndex::Update() {
    // Fetched before any queue is touched, so without a presenter the throw leaves the pending
    // changes in place.
    WorldRenderer& renderer = Renderer();
    for (const auto& [entity, keep] : pendingEntities_) {
        // One removed since is taken out below; its components may be gone.
        if (removedEntities_.Contains(entity)) continue;
        Polygon polygon = Polygon::Empty();
        for (ScreenBoundsSource& source : entity->All<ScreenBoundsSource>()) {
            // The first source with a non-empty polygon decides the shape; later ones are not
            // asked.
            polygon = source.ScreenInteractionPolygon(*entity, renderer);
            if (!polygon.IsEmpty()) break;
        }
        std::vector<IntRect> rects = entity->ScreenBounds(renderer);
        if (polygon.IsEmpty()) {
            entityInteractionBins_.Remove(entity);
        } else {
            // The bins get only the bounding box; ShapesAt and ShapesInRect test the polygon
            // itself. The box must be read before the polygon is moved on the next line.
            Place(entityInteractionBins_, entity, polygon.BoundingRect());
            entityPolygons_.Set(entity, EntityPolygonEntry{entity, std::move(polygon)});
        }
        Place(entityRenderBins_, entity, UnionOfRects(rects));
    }
    for (const auto& [entity, keep] : removedEntities_) {
        entityInteractionBins_.Remove(entity);
        entityPolygons_.Remove(entity);
        entityRenderBins_.Remove(entity);
    }
    // Clearing may drop the last reference to an entity, so it waits until the bins have let go of
    // its address.
    pendingEntities_.Clear();
    removedEntities_.Clear();

    for (const auto& [viewer, state] : viewers_) {
        for (const auto& [image, keep] : state->Pending) {
            const Polygon& polygon = image->InteractionPolygon();
            if (polygon.IsEmpty())
                state->InteractionBins.Remove(image);
            else
                Place(state->InteractionBins, image, polygon.BoundingRect());
            Place(state->RenderBins, image, UnionOfRects(image->RenderRects()));
        }
        state->Pending.Clear();
    }
    for (const auto& [viewer, state] : viewers_) {
        for (const auto& [image, keep] : state->Removed) {
            state->InteractionBins.Remove(image);
            state->RenderBins.Remove(image);
        }
        state->Removed.Clear();
    }
}

namespace {

// The rectangle of a placed item centred on its view pixel; none for a size
// without area.
std::optional<IntRect> PlacedRect(Int2Pair centre, Int2Pair size) {
    int32_t w = CheckedAbs(size.X);
    int32_t h = CheckedAbs(size.Y);
    if (w < 1 || h < 1) return std::nullopt;
    // Halves round down: centre (100, 50) with size (-24, 17) gives w 24 and h 17, so the
    // rectangle starts at (100 - 12, 50 - 8) = (88, 42).
    return IntRect(centre.X - w / 2, centre.Y - h / 2, w, h);
}

} // namespace

// Takes effect at once, with no wait for Update. The bins keep the item's bare address, so it must
// be removed before the item dies.
void EntityIndex::AddPlacedItem(const Object& item, Int3Position position, Int2Pair size) {
    if (std::optional<IntRect> rect = PlacedRect(Renderer().ScreenPixelPosition(position), size))
        placedItemBins_.Add(&item, *rect);
}

void EntityIndex::UpdatePlacedItem(const Object& item, Int3Position position, Int2Pair size) {
    std::optional<IntRect> rect = PlacedRect(Renderer().ScreenPixelPosition(position), size);
    // An item that shrinks to nothing leaves the bins, and a later update with a real size adds it
    // back.
    if (!rect) {
        RemovePlacedItem(item);
        return;
    }
    // Moved in place: removing and adding again would shift the whole list
    // of placed items on every move, which thousands of moving effects feel.
    if (placedItemBins_.Contains(&item))
        placedItemBins_.Update(&item, *rect);
    else
        placedItemBins_.Add(&item, *rect);
}

namespace {

// C++ leaves a plain cast of an out-of-range float undefined, which the saturating cast avoids.
Int2Pair SpriteSize(const SpriteFrame& sprite) {
    return {SaturatingCast<int32_t>(sprite.Size().X), SaturatingCast<int32_t>(sprite.Size().Y)};
}

} // namespace

void EntityIndex::AddPlacedSprite(const Object& item, Int3Position position, const SpriteFrame& sprite) {
    AddPlacedItem(item, position, SpriteSize(sprite));
}

void EntityIndex::UpdatePlacedSprite(const Object& item, Int3Position position, const SpriteFrame& sprite) {
    UpdatePlacedItem(item, position, SpriteSize(sprite));
}

void EntityIndex::RemovePlacedItem(const Object& item) { placedItemBins_.Remove(&item); }

void EntityIndex::AddEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) {
    // An effect without a sprite is not placed yet; UpdateEffect adds it once it has one.
    if (sprite != nullptr) AddPlacedSprite(effect, position, *sprite);
}

void EntityIndex::UpdateEffect(const WorldEffect& effect, Int3Position position, const SpriteFrame* sprite) {
    if (sprite == nullptr)
        RemovePlacedItem(effect);
    else
        UpdatePlacedSprite(effect, position, *sprite);
}

void EntityIndex::RemoveEffect(const WorldEffect& effect) { RemovePlacedItem(effect); }

// Takes the corners in any order: (30, 10) and (10, 40) give x 10, y 10, width 20 and height 30.
// The sides are subtracted in 64 bits because the difference of two int32_t values can overflow.
IntRect EntityIndex::RectFromCorners(Int2Pair a, Int2Pair b) noexcept {
    auto side = [](int32_t p, int32_t q) {
        return static_cast<int32_t>(std::llabs(static_cast<int64_t>(p) - static_cast<int64_t>(q)));
    };
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), side(a.X, b.X), side(a.Y, b.Y)};
}

Int2Pair EntityIndex::ToWorldPixel(const PointerInput& input) const {
    return Renderer().Viewport().ScreenToWorldScaled(input.Position);
}

EntityIndex::EntriesQuery EntityIndex::ShapesAt(Int2Pair point) const {
    return EntriesQuery(entityInteractionBins_.At(point), [this, point](SimEntity* const& entity) {
        std::optional<EntityPolygonEntry> result;
        // The bins may still hold an entity that left the world since the last Update.
        if (!entity->InWorld()) return result;
        const EntityPolygonEntry* entry = entityPolygons_.Find(entity);
        if (entry != nullptr && entry->Polygon.Contains(point)) result = *entry;
        return result;
    });
}

EntityIndex::EntriesQuery EntityIndex::ShapesAtScreen(const PointerInput& input) const {
    return ShapesAt(ToWorldPixel(input));
}

EntityIndex::EntriesInBoxQuery EntityIndex::ShapesInRect(const IntRect& box) const {
    return EntriesInBoxQuery(entityInteractionBins_.InBox(box), [this, box](SimEntity* const& entity) {
        std::optional<EntityPolygonEntry> result;
        if (!entity->InWorld()) return result;
        const EntityPolygonEntry* entry = entityPolygons_.Find(entity);
        if (entry != nullptr && entry->Polygon.IntersectsWith(box)) result = *entry;
        return result;
    });
}

// Works on render rectangles, not interaction shapes, so an entity without a polygon can be found
// too.
EntityIndex::EntitiesQuery EntityIndex::QueryRect(Int2Pair a, Int2Pair b) const {
    return EntitiesQuery(entityRenderBins_.InBox(RectFromCorners(a, b)), [](SimEntity* const& entity) {
        return entity->InWorld() ? std::optional<SimEntity*>(entity) : std::nullopt;
    });
}

EntityIndex::ImagesQuery EntityIndex::FrozenImagesAt(const ParticipantObject* viewer, Int2Pair point) const {
    const ViewerState* state = FindViewer(viewer);
    // Stays empty for a null or unknown viewer, and the query then has no bins to walk.
    std::optional<Bins<FrozenImage*>::AtRange> walk;
    if (state != nullptr) walk.emplace(state->InteractionBins.At(point));
    return ImagesQuery(std::move(walk), [point](FrozenImage* const& image) {
        bool keep = image->Owner() != nullptr && image->InteractionPolygon().Contains(point);
        return keep ? std::optional<FrozenImage*>(image) : std::nullopt;
    });
}

EntityIndex::ImagesQuery EntityIndex::FrozenImagesAtScreen(const ParticipantObject* viewer,
                                                           const PointerInput& input) const {
    return FrozenImagesAt(viewer, ToWorldPixel(input));
}

EntityIndex::ImagesInBoxQuery EntityIndex::FrozenImagesInBox(const ParticipantObject* viewer, Int2Pair a,
                                                             Int2Pair b) const {
    const ViewerState* state = FindViewer(viewer);
    std::optional<Bins<FrozenImage*>::InBoxRange> walk;
    if (state != nullptr) walk.emplace(state->RenderBins.InBox(RectFromCorners(a, b)));
    return ImagesInBoxQuery(std::move(walk), [](FrozenImage* const& image) {
        return image->Owner() != nullptr ? std::optional<FrozenImage*>(image) : std::nullopt;
    });
}

// Walks the query to its end at once, so later changes to the bins do not disturb the list. The
// pointers in it are not owning.
std::vector<FrozenImage*> EntityIndex::ScreenImagesInBox(const ParticipantObject* viewer, Int2Pair a,
                                                         Int2Pair b) const {
    std::vector<FrozenImage*> result;
    for (FrozenImage* image : FrozenImagesInBox(viewer, a, b)) result.push_back(image);
    return result;
}

EntityIndex::PlacedQuery EntityIndex::PlacedItemsInBox(Int2Pair a, Int2Pair b) const {
    return PlacedQuery(placedItemBins_.InBox(RectFromCorners(a, b)),
                       [](const Object* const& item) { return std::optional<const Object*>(item); });
}

// Unlike the queries, reports what the bins hold with no check on InWorld or Owner. A null or
// unknown viewer leaves out only the frozen images.
std::vector<IntRect> EntityIndex::AllRenderRects(const ParticipantObject* viewer) const {
    std::vector<IntRect> result;
    for (const IntRect& r : entityRenderBins_.ItemBounds()) result.push_back(r);
    for (const IntRect& r : placedItemBins_.ItemBounds()) result.push_back(r);
    if (const ViewerState* state = FindViewer(viewer))
        for (const IntRect& r : state->RenderBins.ItemBounds()) result.push_back(r);
    return result;
}

std::vector<Polygon> EntityIndex::AllShapes(const ParticipantObject* viewer) const {
    std::vector<Polygon> result;
    for (const auto& [entity, entry] : entityPolygons_) result.push_back(entry.Polygon);
    if (const ViewerState* state = FindViewer(viewer))
        for (FrozenImage* image : state->InteractionBins.Items()) result.push_back(image->InteractionPolygon());
    return result;
}

} // namespace Veltor
