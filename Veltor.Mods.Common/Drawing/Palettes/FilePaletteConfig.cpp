/*
 * The shared path of the file-based palettes: LoadPalettes finds the content for the world,
 * ReadPalette checks the name and the derived class's ReadFrom does the reading.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

std::shared_ptr<const PaletteView> FilePaletteConfig::ReadPalette(const GraphicsContent& content) const {
    // Checked before ReadFrom, so derived classes can open FileName without a check of their own.
    CheckContentFileName(FileName);
    return ReadFrom(content);
}

void FilePaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const {
    Register(renderer, ReadPalette(PaletteFileContent(world, FileName)));
}

// The tile set is ignored here; a derived class that filters by it overrides this together with
// LoadPalettes.
std::vector<std::string> FilePaletteConfig::PaletteNames(std::string_view) const { return {PaletteName}; }

std::optional<std::string> FilePaletteConfig::ExposedPaletteName() const {
    if (!ExposedFlag) return std::nullopt;
    return PaletteName;
}

const TypeInfo& FilePaletteConfig::StaticType() {
    using C = FilePaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FilePaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Field("FileName", &C::FileName)
                                      .Field("ExposedFlag", &C::ExposedFlag);
    return info;
}

} // namespace Veltor::Common
