#pragma once

// Yields a text per listed map cell that carries a custom terrain type:
// the type's name in its colour, centred on the cell. Cells left out by the
// component, without a custom type (255), outside the map data or naming a
// type the tile set does not list are skipped.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/MapCoord.h"

#include <functional>
#include <vector>

namespace Veltor {
class GridMap;
class MapTileSet;
} // namespace Veltor

namespace Veltor::Common {

class ColourLookup;
class TextFace;

class CellLabelProducer final : public DrawItemProducer {
public:
    static constexpr uint8_t NoCustomTerrain = 255;
    using ExcludedTest = std::function<bool(MapCoord)>;

    // The map, tile set, font and colours must outlive the walk.
    CellLabelProducer(const GridMap& map, const MapTileSet& tileSet, std::vector<MapCoord> cells, ExcludedTest excluded,
                      const TextFace* font, const ColourLookup& colours)
        : map_(&map), tileSet_(&tileSet), cells_(std::move(cells)), excluded_(std::move(excluded)), font_(font),
          colours_(&colours) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<CellLabelProducer>(*map_, *tileSet_, cells_, excluded_, font_, *colours_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    const GridMap* map_;
    const MapTileSet* tileSet_;
    std::vector<MapCoord> cells_;
    ExcludedTest excluded_;
    const TextFace* font_;
    const ColourLookup* colours_;
    std::size_t next_ = 0;
};

} // namespace Veltor::Common
