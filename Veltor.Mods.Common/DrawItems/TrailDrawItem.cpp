/*
 * Keeps recent positions in a ring and turns them into a smoothed, tapering line. Push fills the
 * ring, Segments walks it from newest to oldest and works out points, widths and colours, and
 * Render draws the result. The segments are rebuilt on each render, so pushes show up at the next
 * one. Pushing and walking both rely on next_, the slot written next, and on count_, which stops
 * at the capacity.
 */
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Primitives/ColorLerp.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

TrailDrawItem::TrailDrawItem(const SimulationWorld& visibility, std::shared_ptr<const SimEntity> colourSource,
                             ArgbColor startColour, bool startUsesOwnerColour, ArgbColor endColour,
                             bool endUsesOwnerColour, int32_t startWidth, int32_t endWidth, int32_t capacity,
                             int32_t skip, int32_t depthOffset)
    : visibility_(&visibility), colourSource_(std::move(colourSource)), startColour_(startColour),
      startUsesOwnerColour_(startUsesOwnerColour), endColour_(endColour), endUsesOwnerColour_(endUsesOwnerColour),
      startWidth_(startWidth), endWidth_(endWidth), skip_(skip), depthOffset_(depthOffset) {
    // WrapIndex divides by the ring's size, so an empty ring must never come into being.
    if (capacity < 1)
        throw ArgumentOutOfRangeError("capacity",
                                      fmt::format("A trail needs room for a position; capacity {}.", capacity));
    ring_.resize(static_cast<std::size_t>(capacity));
}

// The remainder of a negative number is negative or zero in C++, hence the correction: with
// capacity 5, index 7 gives 2, and index -1 gives -1 and then 4.
int32_t TrailDrawItem::WrapIndex(int32_t index) const noexcept {
    int32_t capacity = Capacity();
    int32_t r = index % capacity;
    return r < 0 ? r + capacity : r;
}

// Once the ring is full, next_ points at the oldest entry, which the next push overwrites.
void TrailDrawItem::Push(Int3Position position) {
    ring_[static_cast<std::size_t>(next_)] = position;
    next_ = WrapIndex(next_ + 1);
    if (count_ < Capacity()) count_ += 1;
}

Int3Position TrailDrawItem::Position() const { return ring_[static_cast<std::size_t>(WrapIndex(next_ - 1))]; }

// The copy owns its own ring, so later pushes into this item do not reach it.
RenderablePtr TrailDrawItem::WithZOffset(int32_t zOffset) const {
    auto copy = std::make_shared<TrailDrawItem>(*this);
    copy->depthOffset_ = zOffset;
    return copy;
}

RenderablePtr TrailDrawItem::OffsetBy(Int3Offset offset) const {
    auto copy = std::make_shared<TrailDrawItem>(*this);
    for (Int3Position& p : copy->ring_) p = p + offset;
    return copy;
}

// Fails only when the owner's colour is asked for; an item with both flags off needs no colour
// source.
ArgbColor TrailDrawItem::ResolvedColour(ArgbColor colour, bool usesOwnerColour) const {
    if (!usesOwnerColour) return colour;
    const ParticipantObject* owner = colourSource_ == nullptr ? nullptr : colourSource_->Owner();
    if (owner == nullptr) throw NullReferenceError("A trail in its owner's colour has no owner to take it from.");
    // Takes red, green and blue from the owner and alpha from the configured colour: owner
    // 0xFF3366CC with configured 0x80FFFFFF gives 0x803366CC.
    return ArgbColor((owner->CurrentColour().Argb & 0xFFFFFFu) | (colour.Argb & 0xFF000000u));
}

std::vector<TrailDrawItem::Segment> TrailDrawItem::Segments(const WorldDrawView& view) const {
    std::vector<Segment> segments;
    // The skipped positions are the newest ones: with 10 stored and skip 2, 8 points remain and
    // the line starts at the third newest.
    int32_t n = count_ - skip_;
    if (n < 2) return segments;
    segments.reserve(static_cast<std::size_t>(n - 1));
    // The pixel length of one world unit along X, which scales the configured widths to pixels.
    float unit = view.ScreenVector(Int3Offset(1, 0, 0)).X;
    ArgbColor c0 = ResolvedColour(startColour_, startUsesOwnerColour_);
    ArgbColor c1 = ResolvedColour(endColour_, endUsesOwnerColour_);
    int32_t newest = next_ - skip_ - 1;
    Int3Position prev = ring_[static_cast<std::size_t>(WrapIndex(newest))];
    ArgbColor prevColour = c0;
    for (int32_t i = 1; i <= n - 1; ++i) {
        ArgbColor colour = LerpColor(c0, c1, static_cast<float>(i) / static_cast<float>(n - 1));
        // The average shrinks near the old end so that it never reads past the oldest entry: with
        // n = 6, steps 1 and 2 average four entries, then three, two and one, so the line ends
        // exactly on the oldest position.
        int32_t m = std::min(4, n - i);
        int64_t x = 0, y = 0, z = 0;
        // Stepping back from a wrapped index needs no division.
        const int32_t first = WrapIndex(newest - i);
        for (int32_t k = 0; k < m; ++k) {
            int32_t index = first - k;
            while (index < 0) index += Capacity();
            const Int3Position& p = ring_[static_cast<std::size_t>(index)];
            x += p.X;
            y += p.Y;
            z += p.Z;
        }
        Int3Position q(static_cast<int32_t>(x / m), static_cast<int32_t>(y / m), static_cast<int32_t>(z / m));
        float width = static_cast<float>(startWidth_);
        // With two points there is a single segment, which keeps the start width and avoids
        // dividing by zero. With n = 5 the four segments get f = 0, 1/3, 2/3 and 1.
        if (n > 2) {
            float f = static_cast<float>(i - 1) / static_cast<float>(n - 2);
            width = (1 - f) * static_cast<float>(startWidth_) + f * static_cast<float>(endWidth_);
        }
        if (width > 0 && !visibility_->NotVisibleAtPosition(prev) && !visibility_->NotVisibleAtPosition(q))
            segments.push_back({view.ScreenPositionWithDepth(prev), view.ScreenPositionWithDepth(q), unit * width,
                                prevColour, colour});
        // Advances even when the segment was left out, so a hidden stretch leaves a gap instead of
        // being bridged by the next segment.
        prev = q;
        prevColour = colour;
    }
    return segments;
}

// Returns before asking for the renderer when there is nothing to draw.
void TrailDrawItem::Render(const WorldDrawView& view) const {
    std::vector<Segment> segments = Segments(view);
    if (segments.empty()) return;
    ShapeDrawer& drawer = WorldDrawView::Renderer().WorldShapeDrawer();
    for (const Segment& s : segments) drawer.DrawLine(s.Start, s.End, s.Width, s.StartColour, s.EndColour);
}

} // namespace Veltor::Common
