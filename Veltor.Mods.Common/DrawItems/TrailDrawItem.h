#pragma once

// A smooth, tapering, fading line behind a moving object (a projectile's
// contrail). Unlike other renderables it lives across frames: its owner
// makes it once, pushes its position into it every tick and hands the same
// item to the presenter every frame; when the owner goes, a fade effect may
// take it over. It keeps the newest positions in a ring (older ones are
// overwritten once the ring is full).
//
// Drawing, with n = count - skip points (nothing for n < 2): the line
// starts at the newest drawn position and runs through running averages of
// up to four older entries (summed in 64 bits, divided truncating); the
// width goes linearly from the start width at the newest end to the end
// width at the oldest, the colour likewise. A segment is left out when its
// width is not positive or fog hides one of its ends; the walk goes on.
// Drawn in world pixels by the world shape drawer.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TrailDrawItem final : public SelfPreparedRenderable {
public:
    struct Segment {
        Float3Vector Start;
        Float3Vector End;
        float Width = 0;
        ArgbColor StartColour;
        ArgbColor EndColour;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    // The world answers whether fog hides a point and must outlive the item;
    // the colour source's owner gives the colour where a flag asks for it
    // (the alpha stays the configured one). ArgumentOutOfRangeError for a
    // capacity below 1, which leaves no ring slot.
    TrailDrawItem(const SimulationWorld& visibility, std::shared_ptr<const SimEntity> colourSource,
                  ArgbColor startColour, bool startUsesOwnerColour, ArgbColor endColour, bool endUsesOwnerColour,
                  int32_t startWidth, int32_t endWidth, int32_t capacity, int32_t skip, int32_t depthOffset);

    void Push(Int3Position position);
    // The index modulo the capacity, never negative.
    int32_t WrapIndex(int32_t index) const noexcept;
    int32_t Capacity() const noexcept { return static_cast<int32_t>(ring_.size()); }
    int32_t Count() const noexcept { return count_; }
    int32_t Next() const noexcept { return next_; }
    std::span<const Int3Position> Ring() const noexcept { return ring_; }

    // The newest position (before the first push, the last ring entry).
    Int3Position Position() const override;
    int32_t ZOffset() const override { return depthOffset_; }
    bool Marked() const override { return true; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    // A copy of the ring with the new depth offset.
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    // A copy whose every ring entry is moved.
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    RenderablePtr AsMarked() const override { return Self(); }

    // The segments the line is drawn with, in drawing order.
    std::vector<Segment> Segments(const WorldDrawView& view) const;
    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    ArgbColor ResolvedColour(ArgbColor colour, bool usesOwnerColour) const;

    const SimulationWorld* visibility_;
    std::shared_ptr<const SimEntity> colourSource_;
    std::vector<Int3Position> ring_;
    ArgbColor startColour_;
    bool startUsesOwnerColour_;
    ArgbColor endColour_;
    bool endUsesOwnerColour_;
    int32_t startWidth_;
    int32_t endWidth_;
    int32_t next_ = 0;
    int32_t count_ = 0;
    int32_t skip_;
    int32_t depthOffset_;
};

} // namespace Veltor::Common
