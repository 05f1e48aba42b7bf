/*
 * Ties a palette configuration to the shared colour setting, either by one direct build or through
 * a component that follows later changes. Derived classes supply the build itself in Apply.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/SettingPaletteConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteColourSetting.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingColourPalette.h"

namespace Veltor::Common {

void SettingPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    // Passing false makes this a first registration, not a replacement.
    Apply(renderer, PaletteColourSetting::Shared().Value(), false);
}

std::unique_ptr<Object> SettingPaletteConfig::Create(EntityInitContext&) const {
    return std::make_unique<SettingColourPalette>(*this, PaletteColourSetting::Shared());
}

const TypeInfo& SettingPaletteConfig::StaticType() {
    // Not marked Creatable, as the class is abstract.
    static const TypeInfo& info =
        TypeInfo::Describe<SettingPaletteConfig>("SettingPaletteConfig").Base<PaletteProviderConfig>();
    return info;
}

} // namespace Veltor::Common
