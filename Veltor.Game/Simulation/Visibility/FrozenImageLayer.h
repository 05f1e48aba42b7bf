#pragma once

// The frozen images of one participant: found by entity ID (commands can
// target them), by cell rectangle and by circle; ticked every frame, when
// the images whose entity is gone are dropped once the participant sees
// them again. A change of a cell's visibility marks only the images of that
// cell's bin for a visibility update. Two checksums of image IDs are kept
// from the last tick. Simulation thread only.

#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Visibility/EmptyRectSequence.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class FrozenImage;
class FrozenImageScreenIndex;
class GridMap;
class ParticipantObject;
class VisibilityLayer;

class FrozenImageLayer : public Object, public TickingComponent {
public:
    // Listens to the visibility layer's cell changes; the visibility layer's
    // map gives the bins' extent. ArgumentOutOfRangeError for a bin size
    // below 1.
    FrozenImageLayer(ParticipantObject& participant, VisibilityLayer& visibility, const FrozenImageLayerConfig& config);
    ~FrozenImageLayer() override;
    FrozenImageLayer(const FrozenImageLayer&) = delete;
    FrozenImageLayer& operator=(const FrozenImageLayer&) = delete;

    ParticipantObject& Participant() const noexcept { return *participant_; }

    // ArgumentError when an image of the same entity ID is held already.
    // Added and removed images are reported to the screen index, if any.
    void Add(std::shared_ptr<FrozenImage> image);
    void Remove(const FrozenImage& image);
    // The image of that entity ID, or null.
    const std::shared_ptr<FrozenImage>& GetById(uint32_t id) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(images_.Count()); }

    // The valid images of the bins meeting the rectangle from the top-left
    // cell, width and height the corners' difference (shown ones only, when
    // asked); each image once, in the order of the bins.
    std::vector<FrozenImage*> InRegion(PackedCell topLeft, PackedCell bottomRight, bool onlyShown) const;
    // The screen index the images are reported to (null: none); it must
    // outlive its time here. Setting one reports every held image to it.
    void SetScreenIndex(FrozenImageScreenIndex* index);
    FrozenImageScreenIndex* ScreenIndex() const noexcept { return screenIndex_; }
    // This participant's images whose render rectangle meets the box the
    // corners span, on the world's pixel plane; none without a screen index.
    std::vector<FrozenImage*> ScreenBoundsInBox(Int2Pair a, Int2Pair b) const;

    // The valid images whose centre lies within range of the centre,
    // measured in the ground plane.
    std::vector<FrozenImage*> InCircle(Int3Position centre, WorldLength range, bool onlyShown) const;

    // The layer draws no rectangles of its own: a fresh, empty sequence.
    static EmptyRectSequence ListRects() noexcept { return {}; }

    // One frame: both checksums from zero, flashes and marked visibility
    // updates, then images not shown whose entity is dead are dropped.
    void Tick();
    void Tick(SimEntity&) override { Tick(); }
    // The handler of the visibility layer's cell changes.
    void InvalidateCell(ProjectedMapCoord cell);

    // Sums of the IDs of the shown and of all images after the last tick.
    int32_t VisibleHash() const noexcept { return visibleHash_; }
    int32_t TotalHash() const noexcept { return totalHash_; }

    // The smallest rectangle of cells holding the footprint (an empty
    // footprint is an IndexOutOfRangeError).
    static IntRect FootprintBounds(const FrozenImage& image);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The bins meeting the rectangle (cells, half-open), clipped to the map.
    template <class F>
    void ForEachBin(const IntRect& rect, F&& f) const;
    std::vector<FrozenImage*> Collect(const IntRect& rect, bool onlyShown) const;

    ParticipantObject* participant_;
    const GridMap* map_;
    FrozenImageScreenIndex* screenIndex_ = nullptr;
    // A shared flag the cell-change handler reads, so that the handler left
    // behind in the visibility layer does nothing once this layer is gone
    // (the two go with their entity in no fixed order).
    std::shared_ptr<FrozenImageLayer*> self_;
    OrderedMap<uint32_t, std::shared_ptr<FrozenImage>> images_;
    std::vector<std::vector<FrozenImage*>> bins_;
    int32_t binColumns_ = 0;
    int32_t binRows_ = 0;
    int32_t binSize_;
    int32_t visibleHash_ = 0;
    int32_t totalHash_ = 0;
};

} // namespace Veltor
