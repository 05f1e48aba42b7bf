/*
 * Forwards a request for palettes to the stored configuration along with the stored world; nothing
 * is remembered between calls, so each one runs the configuration's load again.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/WorldPaletteProvider.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

namespace Veltor::Common {

void WorldPaletteProvider::FillPalettes(WorldRenderer& renderer) { config_->LoadPalettes(renderer, *world_); }

const TypeInfo& WorldPaletteProvider::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WorldPaletteProvider>("WorldPaletteProvider").Interface<PaletteProvider>();
    return info;
}

} // namespace Veltor::Common
