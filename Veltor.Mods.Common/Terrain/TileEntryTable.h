#pragma once

// The sprites of a tile set: every template's images cut into one sprite
// per tile and variant on sheets of the tile set's TileSheetSize, and the
// sprite a map cell's tile is drawn with. Sprites are stored variant-major
// (tile t of variant v at v x stride + t, the stride being the sprites of
// the first variant). A tile without a sprite (unknown template, index
// beyond the stride) gets the missing entry, a 1 x 1 transparent sprite.
//
// Images come from a frame source (normally a FrameCache over the
// content's files and frame loaders). With a missing-image callback an image
// that fails to load is reported and skipped (a template without any loaded
// image gets no sprites); without one its error passes out.
//
// The table owns its sheets: Dispose frees them. A template with two or
// more variants draws a variant from the table's own generator (seeded from
// the clock) when none is asked for, so it is not part of the simulation.

#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ImageFrame;
class SheetBuilder;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class TerrainTileSet;

class TileEntryTable {
public:
    using Frames = std::vector<std::shared_ptr<const ImageFrame>>;
    // The frames of an image by name; raises when the image does not load.
    using FrameSource = std::function<Frames(std::string_view imageName)>;
    using MissingImageCallback = std::function<void(uint16_t templateId, const std::string& imageName)>;

    // The largest sheet edge the table allocates, and the smallest: the
    // one-pixel entry of a missing tile with the sheets' margin of one.
    static constexpr int32_t MaximumSheetSize = 16384;
    static constexpr int32_t MinimumSheetSize = 2;

    // Cuts every template of the set. ContentError for a TileSheetSize
    // outside MinimumSheetSize..MaximumSheetSize, a template whose frame numbers reach
    // beyond its image's frames (naming the template, the smallest and
    // largest number, the image and the last valid frame), a tile frame that
    // no sheet holds, and (without a callback) a template without images;
    // InvalidCastError for a template or tile of another kind. The source's
    // errors pass out unless the callback takes them.
    TileEntryTable(const TerrainTileSet& tileSet, FrameSource frames, MissingImageCallback onMissingImage = nullptr);
    ~TileEntryTable();
    TileEntryTable(const TileEntryTable&) = delete;
    TileEntryTable& operator=(const TileEntryTable&) = delete;

    // The tile's sprite in the variant (a random one when none is given and
    // the template has several; variant 0 when it has one). IndexOutOfRangeError
    // for a given variant beyond the template's.
    const SpriteFrame& EntryForTile(TerrainTileRef tile, std::optional<int32_t> variant = std::nullopt);
    // The same sprite, shared (draw items hold their sprites).
    std::shared_ptr<const SpriteFrame> SharedEntryForTile(TerrainTileRef tile,
                                                          std::optional<int32_t> variant = std::nullopt);
    bool HasEntry(TerrainTileRef tile, std::optional<int32_t> variant = std::nullopt);
    // How many variants the template's tiles have (0 for a template the
    // table has no sprites of).
    int32_t VariantCount(uint16_t templateId) const;
    const SpriteFrame& MissingEntry() const noexcept { return *missingEntry_; }

    // Frees every sheet; the sprites must not be drawn afterwards.
    void Dispose();

private:
    struct TemplateEntries {
        std::vector<std::shared_ptr<const SpriteFrame>> Sprites;
        int32_t Stride = 0;
        int32_t VariantCount = 0;
    };

    SheetBuilder& BuilderFor(int32_t sheetKind);

    OrderedMap<uint16_t, TemplateEntries> templates_;
    OrderedMap<int32_t, std::unique_ptr<SheetBuilder>> builders_;
    MtRandom random_;
    std::shared_ptr<const SpriteFrame> missingEntry_;
    int32_t sheetSize_;
};

} // namespace Veltor::Common
