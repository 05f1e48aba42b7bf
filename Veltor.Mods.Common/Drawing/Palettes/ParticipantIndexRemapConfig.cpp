/*
 * Makes a participant's palette by rearranging the colours of a registered base palette. The rules
 * hook first checks that the index lists pair up; LoadParticipantPalette then fetches the base,
 * remaps a copy if the participant has a list, and adds the result to the renderer. The
 * participant's colour is not used, so the result depends on the name and the base alone.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantIndexRemapConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemap.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

std::vector<int32_t> ParticipantIndexRemapConfig::SourceIndexes() const {
    if (!FromIndexes.empty()) return FromIndexes;
    std::vector<int32_t> all(256);
    for (int32_t i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = i;
    return all;
}

void ParticipantIndexRemapConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    // The 256 must agree with the full list SourceIndexes returns for an empty FromIndexes.
    const std::size_t length = FromIndexes.empty() ? 256 : FromIndexes.size();
    for (const auto& [name, indexes] : ToIndexesByName)
        if (indexes.size() != length)
            throw ContentError(std::string(LengthMismatchText) + name + std::string(LengthMismatchEnd));
}

void ParticipantIndexRemapConfig::LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName,
                                                         ArgbColor, bool replaceExisting) const {
    // BasePalette has to be in the renderer's bank already, or the lookup throws.
    const std::shared_ptr<const PaletteView> base = RegisteredPalette(renderer, BasePalette);
    std::shared_ptr<const PaletteView> palette;
    // The lists pair up by position: with FromIndexes 16, 17 and a participant's list 80, 81,
    // entry 16 takes the base's colour 80 and entry 17 its colour 81.
    if (const std::vector<int32_t>* to = ToIndexesByName.Find(participantName))
        palette = std::make_shared<FixedPalette>(*base, IndexRemap(SourceIndexes(), *to, *base));
    else
        palette = std::make_shared<FixedPalette>(*base);
    // The caller's flag is passed on, so a repeated request can replace the palette added under
    // this name earlier.
    renderer.AddPalette(NameFor(participantName), palette, AllowEffects, replaceExisting);
}

const TypeInfo& ParticipantIndexRemapConfig::StaticType() {
    using C = ParticipantIndexRemapConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantIndexRemapConfig")
                                      .Base<ParticipantPaletteProviderConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("FromIndexes", &C::FromIndexes)
                                      .Field("ToIndexesByName", &C::ToIndexesByName)
                                      .Field("AllowEffects", &C::AllowEffects)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
