/*
 * Takes a palette from an image's own colour table. The tile set filter guards both the loading
 * and the list of names, while the name check and the registration come from the base class, which
 * calls back into ReadFrom.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ImageFilePaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <fmt/format.h>
#include <span>

namespace Veltor::Common {

void ImageFilePaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const {
    // On a filtered-out map this returns before the file is opened, so a missing or unsuitable
    // image raises nothing there.
    if (!TilesetPasses(TilesetFilter, MapTileset(world))) return;
    FilePaletteConfig::LoadPalettes(renderer, world);
}

std::vector<std::string> ImageFilePaletteConfig::PaletteNames(std::string_view tileset) const {
    // The same test as in LoadPalettes, made on the tile set passed in. The two must agree, or a
    // name would be listed that is not registered on such a map.
    if (!TilesetPasses(TilesetFilter, tileset)) return {};
    return {PaletteName};
}

std::shared_ptr<const PaletteView> ImageFilePaletteConfig::ReadFrom(const GraphicsContent& content) const {
    std::unique_ptr<Stream> stream = content.Files().Open(FileName);
    const RawImage image(*stream);
    const std::vector<ArgbColor>& embedded = image.Palette();
    // Refused with an error of its own type, so a caller can tell an image without a palette from
    // other content errors.
    if (embedded.empty())
        throw MissingImagePaletteError(
            fmt::format("The palette {} needs an image with a palette, not {}.", PaletteName, FileName));
    std::vector<uint32_t> colours;
    colours.reserve(embedded.size());
    // Order is kept, so entry n of the image becomes index n of the palette.
    for (ArgbColor c : embedded) colours.push_back(c.Argb);
    // More than 256 entries is the palette's IndexOutOfRangeError.
    return std::make_shared<FixedPalette>(std::span<const uint32_t>(colours));
}

const TypeInfo& ImageFilePaletteConfig::StaticType() {
    using C = ImageFilePaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ImageFilePaletteConfig")
                                      .Base<FilePaletteConfig>()
                                      .Field("TilesetFilter", &C::TilesetFilter)
                                      .Field("UnusedIndexes", &C::UnusedIndexes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
