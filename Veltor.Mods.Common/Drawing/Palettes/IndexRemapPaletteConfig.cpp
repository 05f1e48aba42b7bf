/*
 * Derives a palette from a registered one by moving colours between indices. The lists are checked
 * once when the rules load, and LoadPalettes later builds the remap and registers the palette made
 * with it.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemapPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemap.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

void IndexRemapPaletteConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    // Failing here names the palette while the rules load, before IndexRemap would raise its own
    // error over the same lists.
    if (FromIndexes.size() != ToIndexes.size()) throw ContentError(std::string(LengthMismatchText) + PaletteName);
}

void IndexRemapPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    // Held in a local because IndexRemap keeps only a plain pointer to the base.
    const std::shared_ptr<const PaletteView> base = RegisteredPalette(renderer, BasePalette);
    // Colours are looked up in the unchanged base, so from {1, 2} to {2, 1} swaps the two.
    Register(renderer, std::make_shared<FixedPalette>(*base, IndexRemap(FromIndexes, ToIndexes, *base)));
}

const TypeInfo& IndexRemapPaletteConfig::StaticType() {
    using C = IndexRemapPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("IndexRemapPaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("FromIndexes", &C::FromIndexes)
                                      .Field("ToIndexes", &C::ToIndexes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
