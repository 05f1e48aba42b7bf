/*
 * Moves a run of four colours around a band of one palette. Tick advances the phase with the
 * simulation, and ModifyPalettes writes the colours at the place the phase gives, so the speed
 * follows the ticks and not how often palettes are modified.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteHighlightCycle.h"

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteHighlightCycleConfig.h"

namespace Veltor::Common {

// The component takes no settings, so neither the context nor this configuration is passed on.
std::unique_ptr<Object> PaletteHighlightCycleConfig::Create(EntityInitContext&) const {
    return std::make_unique<PaletteHighlightCycle>();
}

const TypeInfo& PaletteHighlightCycleConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PaletteHighlightCycleConfig>("PaletteHighlightCycleConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

void PaletteHighlightCycle::Tick(SimEntity&) {
    // Four ticks make one whole step, and quarters are exact in a float, so the phase reaches 256
    // on the 1024th tick and restarts at 0 without drift.
    phase_ += 0.25f;
    if (phase_ >= 256.0f) phase_ = 0;
}

void PaletteHighlightCycle::ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) {
    const std::shared_ptr<EditablePalette>* palette = palettes.Find(PaletteName);
    // A world without this palette is allowed; the phase still advances.
    if (palette == nullptr) return;
    const int32_t step = SaturatingCast<int32_t>(phase_);
    // The remainder is taken before BandStart is added, so a run that passes the band's end
    // continues at its start.
    for (int32_t i = 0; i < 4; ++i)
        (*palette)->Set((step + i) % BandLength + BandStart, Colors[static_cast<std::size_t>(i)]);
}

const TypeInfo& PaletteHighlightCycle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PaletteHighlightCycle>("PaletteHighlightCycle")
                                      .Interface<PaletteModifier>()
                                      .Interface<TickingComponent>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
