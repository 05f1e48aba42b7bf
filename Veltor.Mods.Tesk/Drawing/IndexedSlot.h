#pragma once

// A renderable that does not draw by itself: rendering it projects its
// position to the screen and appends one instance (screen x, y, depth and
// variant index) to its owner's batch, which then draws all its instances
// together. It picks one of 48 variants by its index; a fixed 64 x 64 pixel
// box from its screen point serves as its bounds and debug outline.
// Palette, depth offset and offsets have no effect on it.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {
class ColourDrawer;
}

namespace Veltor::Tesk {

// One instance of a batch, as the owner's drawing reads it (16 bytes).
struct IndexedSlotInstance {
    float X = 0;
    float Y = 0;
    float Z = 0;
    int32_t Index = 0;
};
static_assert(sizeof(IndexedSlotInstance) == 16);

// The owner's instance list: grows as instances are appended; every append
// counts as a change, so the owner knows when to upload it again.
class IndexedSlotBatch {
public:
    void Append(const IndexedSlotInstance& instance) {
        instances_.push_back(instance);
        ++changes_;
    }
    void Clear() {
        instances_.clear();
        ++changes_;
    }
    const std::vector<IndexedSlotInstance>& Instances() const noexcept { return instances_; }
    int32_t Count() const noexcept { return static_cast<int32_t>(instances_.size()); }
    uint32_t Changes() const noexcept { return changes_; }

private:
    std::vector<IndexedSlotInstance> instances_;
    uint32_t changes_ = 0;
};

class IndexedSlot final : public SelfPreparedRenderable {
public:
    static constexpr int32_t VariantCount = 48;
    static constexpr int32_t BoxSize = 64;

    // ArgumentOutOfRangeError ("index") for an index outside 0..47.
    IndexedSlot(IndexedSlotBatch* owner, Int3Position position, int32_t index);

    IndexedSlotBatch* Owner() const noexcept { return owner_; }
    int32_t Index() const noexcept { return index_; }

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return 0; }
    bool Marked() const override { return false; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return Self(); }

    // Appends the projected position and the index to the owner's batch
    // (NullReferenceError for a slot made without one).
    void Render(const WorldDrawView& view) const override;
    // Outlines the box in opaque red through the screen shape drawer of the
    // installed batch renderer (NullReferenceError when none is installed).
    void RenderDebugBounds(const WorldDrawView& view) const override;
    void DrawDebug(const WorldDrawView& view, Common::ColourDrawer& screen) const;
    IntRect ScreenBounds(const WorldDrawView& view) const override;

private:
    IndexedSlotBatch* owner_;
    Int3Position position_;
    int32_t index_;
};

} // namespace Veltor::Tesk
