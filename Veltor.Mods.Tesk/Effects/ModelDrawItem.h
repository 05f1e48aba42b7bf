#pragma once

// The look of a short-lived beam: jagged strokes from the near end along
// Length. Each stroke runs through two points, at one and two thirds of the
// way, displaced sideways at random by up to an eighth of the beam's
// length; ValueA dim strokes (colour ResourceB, width ResourceD) are drawn
// first, then ValueB bright ones (colour ResourceA, width ResourceC); the
// widths are world units (1024 to a cell), drawn by the world shape drawer. Nothing is drawn while fog hides
// both ends.
//
// The strokes are cosmetic: their points come from the process's own
// random generator and never reach the simulation. They are worked out on
// the first draw and kept until the item is drawn at another place or
// length; the cache is the item's only changing state, and copies start
// without one.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Tesk {

class ModelDrawItem final : public SelfPreparedRenderable {
public:
    struct Stroke {
        std::array<Int3Position, 4> Points;
        ArgbColor Colour;
        int32_t Width = 0;
    };
    using StrokeList = std::vector<Stroke>;

    // The world answers whether fog hides an end and must outlive the item;
    // without one both ends count as seen.
    ModelDrawItem(Int3Position position, int32_t zOffset, Int3Offset length, ArgbColor resourceA, ArgbColor resourceB,
                  int32_t valueA, int32_t resourceC, int32_t valueB, int32_t resourceD,
                  const SimulationWorld* visibility = nullptr);

    Int3Offset Length() const noexcept { return length_; }
    ArgbColor ResourceA() const noexcept { return resourceA_; }
    ArgbColor ResourceB() const noexcept { return resourceB_; }
    int32_t ResourceC() const noexcept { return resourceC_; }
    int32_t ResourceD() const noexcept { return resourceD_; }
    int32_t ValueA() const noexcept { return valueA_; }
    int32_t ValueB() const noexcept { return valueB_; }
    // The item has no palette.
    std::optional<PaletteReference> Palette() const { return std::nullopt; }

    // The strokes for the item's place and length, from the cache while
    // they are unchanged.
    const StrokeList& Strokes() const;

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return zOffset_; }
    // A decoration always.
    bool Marked() const override { return true; }
    // Copies with every value unchanged: the argument is not used.
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override;
    RenderablePtr WithZOffset(int32_t zOffset) const override;
    // A copy whose near end (and so its far end) is moved.
    RenderablePtr OffsetBy(Int3Offset offset) const override;
    RenderablePtr AsMarked() const override { return Self(); }

    void Render(const WorldDrawView& view) const override;
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    // Every value but the cache, at the position.
    RenderablePtr CopyAt(Int3Position position) const;

    ArgbColor resourceA_;
    ArgbColor resourceB_;
    int32_t resourceC_;
    int32_t resourceD_;
    mutable std::shared_ptr<const StrokeList> cachedParts_;
    Int3Offset length_;
    int32_t valueA_;
    int32_t valueB_;
    mutable Int3Position cachedPosition_;
    mutable Int3Offset cachedLength_;
    Int3Position position_;
    int32_t zOffset_;
    const SimulationWorld* visibility_;
};

} // namespace Veltor::Tesk
