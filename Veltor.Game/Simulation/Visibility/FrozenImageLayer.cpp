/*
 * Stores a participant's frozen images twice: images_ owns them by entity ID, and a grid of bins
 * holds raw pointers for lookups by area. Add and Remove keep both in step and pass the change on
 * to the screen index if one is set. Cell changes from the visibility layer only mark images
 * through the bins; the next Tick does the updates and drops images that are no longer needed.
 */
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageScreenIndex.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor {

FrozenImageLayer::FrozenImageLayer(ParticipantObject& participant, VisibilityLayer& visibility,
                                   const FrozenImageLayerConfig& config)
    : participant_(&participant), map_(&visibility.Map()), self_(std::make_shared<FrozenImageLayer*>(this)),
      binSize_(config.BinSize) {
    // Checked before the divisions below, which would fail on a bin size of 0.
    if (binSize_ < 1) throw ArgumentOutOfRangeError("BinSize", fmt::format("The bin size {} is below 1.", binSize_));
    // Rounds up so that a partly filled last bin still exists: a width of 130 with bins of 20
    // gives 7 columns.
    binColumns_ = std::max(1, (map_->Width() + binSize_ - 1) / binSize_);
    binRows_ = std::max(1, (map_->Height() + binSize_ - 1) / binSize_);
    bins_.resize(static_cast<std::size_t>(binColumns_) * static_cast<std::size_t>(binRows_));
    // The handler holds its own reference to the flag and not a bare pointer to this layer, so it
    // can still read the flag after the layer's destructor has nulled it.
    visibility.CellChanged().Add([self = self_](ProjectedMapCoord cell) {
        if (*self != nullptr) (*self)->InvalidateCell(cell);
    });
}

FrozenImageLayer::~FrozenImageLayer() { *self_ = nullptr; }

// Works in whole bins, so callers get candidates that may lie outside the rectangle. Coordinates
// past the last bin are clamped into it, both when storing and when searching, so such images are
// still found.
template <class F>
void FrozenImageLayer::ForEachBin(const IntRect& rect, F&& f) const {
    // The end is taken inclusively, so that a rectangle of no size still
    // reaches the bin of its corner.
    const int32_t x0 = std::clamp(std::max(rect.X, 0) / binSize_, 0, binColumns_ - 1);
    const int32_t y0 = std::clamp(std::max(rect.Y, 0) / binSize_, 0, binRows_ - 1);
    const int32_t x1 = std::clamp(std::max(rect.Right(), 0) / binSize_, 0, binColumns_ - 1);
    const int32_t y1 = std::clamp(std::max(rect.Bottom(), 0) / binSize_, 0, binRows_ - 1);
    // Without this, a rectangle wholly left of or above the origin would be clamped into the first
    // bins.
    if (rect.Right() < 0 || rect.Bottom() < 0) return;
    // Bins lie row by row: with 7 columns, column 3 of row 2 is bin 17. The const_cast lets Add
    // and Remove share this walk with the const queries.
    for (int32_t by = y0; by <= y1; ++by)
        for (int32_t bx = x0; bx <= x1; ++bx) f(const_cast<std::vector<FrozenImage*>&>(bins_[by * binColumns_ + bx]));
}

IntRect FrozenImageLayer::FootprintBounds(const FrozenImage& image) {
    const std::vector<ProjectedMapCoord>& cells = image.Footprint();
    if (cells.empty()) throw IndexOutOfRangeError();
    int32_t minU = cells[0].U, minV = cells[0].V, maxU = cells[0].U, maxV = cells[0].V;
    for (ProjectedMapCoord pc : cells) {
        minU = std::min(minU, pc.U);
        minV = std::min(minV, pc.V);
        maxU = std::max(maxU, pc.U);
        maxV = std::max(maxV, pc.V);
    }
    // Both end cells belong to the footprint, hence the 1: U from 3 to 5 is 3 wide.
    return {minU, minV, maxU - minU + 1, maxV - minV + 1};
}

void FrozenImageLayer::Add(std::shared_ptr<FrozenImage> image) {
    if (image == nullptr) throw ArgumentNullError("image");
    FrozenImage* raw = image.get();
    const IntRect bounds = FootprintBounds(*raw);
    // Comes before the bins are touched, so a duplicate ID throws without leaving a raw pointer
    // behind in them.
    images_.Add(raw->ID(), image);
    ForEachBin(bounds, [raw](std::vector<FrozenImage*>& bin) { bin.push_back(raw); });
    if (screenIndex_ != nullptr) screenIndex_->AddFrozenImage(*participant_, std::move(image));
}

void FrozenImageLayer::SetScreenIndex(FrozenImageScreenIndex* index) {
    screenIndex_ = index;
    if (index == nullptr) return;
    // Add reports only to an index that is already set, so images added earlier are handed over
    // here.
    for (const auto& [id, image] : images_) index->AddFrozenImage(*participant_, image);
}

std::vector<FrozenImage*> FrozenImageLayer::ScreenBoundsInBox(Int2Pair a, Int2Pair b) const {
    if (screenIndex_ == nullptr) return {};
    return screenIndex_->ScreenImagesInBox(participant_, a, b);
}

// The footprint never changes after construction, so the same bounds lead back to every bin Add
// used. The bins are cleared first because dropping the map entry may destroy the image, and
// nothing may read it afterwards.
void FrozenImageLayer::Remove(const FrozenImage& image) {
    ForEachBin(FootprintBounds(image), [&image](std::vector<FrozenImage*>& bin) {
        bin.erase(std::remove(bin.begin(), bin.end(), &image), bin.end());
    });
    const std::shared_ptr<FrozenImage>* held = images_.Find(image.ID());
    // Another image object with the same ID leaves the held one in place.
    if (held != nullptr && held->get() == &image) {
        if (screenIndex_ != nullptr) screenIndex_->RemoveFrozenImage(*participant_, *held);
        images_.Remove(image.ID());
    }
}

const std::shared_ptr<FrozenImage>& FrozenImageLayer::GetById(uint32_t id) const {
    // Gives the missing case something lasting to refer to, as the method returns a reference.
    static const std::shared_ptr<FrozenImage> none;
    const std::shared_ptr<FrozenImage>* held = images_.Find(id);
    return held == nullptr ? none : *held;
}

std::vector<FrozenImage*> FrozenImageLayer::Collect(const IntRect& rect, bool onlyShown) const {
    std::vector<FrozenImage*> result;
    ForEachBin(rect, [&](std::vector<FrozenImage*>& bin) {
        for (FrozenImage* image : bin) {
            if (!image->IsValid() || (onlyShown && !image->Shown())) continue;
            // An image spanning bins is met once per bin.
            if (std::find(result.begin(), result.end(), image) == result.end()) result.push_back(image);
        }
    });
    return result;
}

std::vector<FrozenImage*> FrozenImageLayer::InRegion(PackedCell topLeft, PackedCell bottomRight, bool onlyShown) const {
    return Collect({topLeft.X(), topLeft.Y(), bottomRight.X() - topLeft.X(), bottomRight.Y() - topLeft.Y()}, onlyShown);
}

// The bins give a rough choice, then the exact distance to each centre decides, the limit
// included. The reach is rounded up to whole cells, so a range of 1500 searches 2 cells each way.
std::vector<FrozenImage*> FrozenImageLayer::InCircle(Int3Position centre, WorldLength range, bool onlyShown) const {
    const PackedCell c = map_->CellOfPosition(centre);
    const int32_t r = (range.Length + 1023) / 1024;
    std::vector<FrozenImage*> result = Collect({c.X() - r, c.Y() - r, 2 * r, 2 * r}, onlyShown);
    // Squared in 64 bits, since a range of 50000 already gives 2,500,000,000, too much for
    // int32_t.
    const int64_t limit = static_cast<int64_t>(range.Length) * range.Length;
    std::erase_if(result, [&](const FrozenImage* image) {
        return (image->CenterPosition() - centre).HorizontalLengthSquared() > limit;
    });
    return result;
}

// Marking is cheap and repeatable: however many cells change between ticks, an image recomputes
// its visibility once, in Tick.
void FrozenImageLayer::InvalidateCell(ProjectedMapCoord cell) {
    ForEachBin({cell.U, cell.V, 0, 0}, [](std::vector<FrozenImage*>& bin) {
        for (FrozenImage* image : bin) image->SetNeedsVisibilityUpdate(true);
    });
}

// Visibility is updated before Shown is tested, so an image of a dead entity goes in the same tick
// its cells come into view. Removal waits until the loop ends because Remove erases from images_.
// The total still includes images dropped in this tick, and the sums are unsigned so that they
// wrap on overflow.
void FrozenImageLayer::Tick() {
    uint32_t visible = 0, total = 0;
    std::vector<FrozenImage*> removals;
    for (const auto& [id, image] : images_) {
        total += id;
        image->RunDownFlash();
        if (image->NeedsVisibilityUpdate()) image->UpdateVisibility();
        if (image->Shown())
            visible += id;
        else if (image->LiveEntity() == nullptr)
            removals.push_back(image.get());
    }
    for (FrozenImage* image : removals) Remove(*image);
    visibleHash_ = static_cast<int32_t>(visible);
    totalHash_ = static_cast<int32_t>(total);
}

const TypeInfo& FrozenImageLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FrozenImageLayer>("FrozenImageLayer").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor
