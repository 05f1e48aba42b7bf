#pragma once

// What a resource renderer draws in one cell: the kind, how it looks, the
// variant picked for the cell, its palette and the density shown. The
// empty value draws nothing.

#include "Veltor.Mods.Common/Drawing/Terrain/ResourceKindVisual.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Veltor {
class PaletteReference;
class SpriteSequenceBase;
} // namespace Veltor

namespace Veltor::Common {

struct RenderedResourceCell {
    std::string KindName;
    const ResourceKindVisual* Visual = nullptr;
    std::shared_ptr<SpriteSequenceBase> Sequence;
    std::shared_ptr<PaletteReference> Palette;
    int32_t Density = 0;

    RenderedResourceCell() = default;
    RenderedResourceCell(std::string kindName, int32_t density, const ResourceKindVisual* visual,
                         std::shared_ptr<SpriteSequenceBase> sequence, std::shared_ptr<PaletteReference> palette)
        : KindName(std::move(kindName)), Visual(visual), Sequence(std::move(sequence)), Palette(std::move(palette)),
          Density(density) {}
    // The other cell's look at a new density.
    RenderedResourceCell(const RenderedResourceCell& other, int32_t density) : RenderedResourceCell(other) {
        Density = density;
    }
    RenderedResourceCell(const RenderedResourceCell&) = default;
    RenderedResourceCell& operator=(const RenderedResourceCell&) = default;

    bool HasKind() const noexcept { return !KindName.empty(); }
};

} // namespace Veltor::Common
