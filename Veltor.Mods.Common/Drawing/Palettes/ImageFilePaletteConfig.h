#pragma once

// The palette embedded in an image file of the content, in indices 0, 1,
// ... (the rest stay 0); only on maps whose tile set passes TilesetFilter.
// An image without one raises MissingImagePaletteError.

#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

// An image named for its palette has none.
class MissingImagePaletteError final : public ContentError {
public:
    using ContentError::ContentError;
};

class ImageFilePaletteConfig final : public FilePaletteConfig {
public:
    std::string TilesetFilter;
    std::vector<int32_t> UnusedIndexes;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

protected:
    std::shared_ptr<const PaletteView> ReadFrom(const GraphicsContent& content) const override;

public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
