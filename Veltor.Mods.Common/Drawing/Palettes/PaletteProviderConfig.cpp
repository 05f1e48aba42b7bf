/*
 * Gives the palette providers of the world their common half. Create pairs the configuration with
 * the world in a WorldPaletteProvider, while Register is what a concrete kind can call from
 * LoadPalettes once its colours are built.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include "Veltor.Game/Graphics/Palettes/PaletteView.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/WorldPaletteProvider.h"

namespace Veltor::Common {

std::vector<std::string> PaletteProviderConfig::PaletteNames(std::string_view) const { return {}; }

std::unique_ptr<Object> PaletteProviderConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WorldPaletteProvider>(*this, context.World());
}

void PaletteProviderConfig::Register(WorldRenderer& renderer, std::shared_ptr<const PaletteView> palette) const {
    // The closing false is the replace flag, so a palette already registered under PaletteName
    // stays as it is.
    renderer.AddPalette(PaletteName, std::move(palette), AllowEffects, false);
}

const TypeInfo& PaletteProviderConfig::StaticType() {
    using C = PaletteProviderConfig;
    // Not marked Creatable, since LoadPalettes is pure virtual and only concrete kinds can be
    // instantiated.
    static const TypeInfo& info = TypeInfo::Describe<C>("PaletteProviderConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PaletteName", &C::PaletteName)
                                      .Field("AllowEffects", &C::AllowEffects);
    return info;
}

} // namespace Veltor::Common
