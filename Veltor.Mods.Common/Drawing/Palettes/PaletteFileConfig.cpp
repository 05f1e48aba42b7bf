/*
 * Loads a palette file, limited to maps whose tile set passes the filter. The filter is applied in
 * both LoadPalettes and PaletteNames; the base class then checks the file name, calls ReadFrom and
 * registers what it returns.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteFileConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

void PaletteFileConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const {
    // A filtered-out map leaves the file unopened and PaletteName unregistered by this provider.
    if (!TilesetPasses(TilesetFilter, MapTileset(world))) return;
    FilePaletteConfig::LoadPalettes(renderer, world);
}

std::vector<std::string> PaletteFileConfig::PaletteNames(std::string_view tileset) const {
    // Mirrors the test in LoadPalettes for a caller that has a tile set name but no world; change
    // both together.
    if (!TilesetPasses(TilesetFilter, tileset)) return {};
    return {PaletteName};
}

std::shared_ptr<const PaletteView> PaletteFileConfig::ReadFrom(const GraphicsContent& content) const {
    // The opened stream is handed straight to the palette along with the two index lists.
    return std::make_shared<FixedPalette>(content.Files().Open(FileName), TransparentIndexes, SecondaryIndexes);
}

const TypeInfo& PaletteFileConfig::StaticType() {
    using C = PaletteFileConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PaletteFileConfig")
                                      .Base<FilePaletteConfig>()
                                      .Field("TilesetFilter", &C::TilesetFilter)
                                      .Field("TransparentIndexes", &C::TransparentIndexes)
                                      .Field("SecondaryIndexes", &C::SecondaryIndexes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
