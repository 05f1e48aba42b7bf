/*
 * Blends palette colours toward the flash colour while ticks remain and registers the flash and
 * its rules with the type system. Enable sets the shared tick count, Tick runs it down, and
 * ModifyPalettes only reads it. The blend has the same strength on every tick of the flash, so it
 * ends at once, with no fade.
 */
#include "Veltor.Mods.Yarv2/Effects/PaletteFlash.h"

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Primitives/ColorLerp.h"

#include <algorithm>

namespace Veltor::Yarv2 {

std::unique_ptr<Object> PaletteFlashConfig::Create(EntityInitContext&) const {
    return std::make_unique<PaletteFlash>(*this);
}

const TypeInfo& PaletteFlashConfig::StaticType() {
    using C = PaletteFlashConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PaletteFlashConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ExcludedPalettes", &C::ExcludedPalettes)
                                      .Field("Name", &C::Name)
                                      .Field("Ratio", &C::Ratio)
                                      .Field("Duration", &C::Duration)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

void PaletteFlash::ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) {
    // At zero ticks the palettes are left untouched.
    if (remaining_ == 0) return;
    const std::vector<std::string>& excluded = config_->ExcludedPalettes;
    const ArgbColor colour = config_->Colour;
    for (const auto& [name, palette] : palettes) {
        if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
        for (int32_t i = 0; i < PaletteView::ColourCount; ++i) {
            const ArgbColor c(palette->ColourAt(i));
            // The target colour borrows the entry's own alpha, so the blend has no alpha
            // difference to close: an entry with alpha 0 stays at alpha 0 and does not appear as a
            // grey pixel.
            const ArgbColor toward = ArgbColor::FromArgb(c.A(), colour.R(), colour.G(), colour.B());
            palette->SetColour(i, LerpColor(c, toward, config_->Ratio));
        }
    }
}

const TypeInfo& PaletteFlash::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PaletteFlash>("PaletteFlash").Interface<PaletteModifier>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Yarv2
