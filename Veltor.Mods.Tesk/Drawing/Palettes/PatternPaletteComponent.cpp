/*
 * Holds no palette data of its own: filling passes the renderer and the stored world on to the
 * configuration, and the name is read back from that same configuration.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteConfig.h"

#include <memory>

namespace Veltor::Tesk {

void PatternPaletteComponent::FillPalettes(WorldRenderer& renderer) { config_->LoadPalettes(renderer, *world_); }

PatternPaletteComponent::NameSequence PatternPaletteComponent::PaletteName() const {
    // Not owned: the sequence only reads the component while it lives.
    std::shared_ptr<const PatternPaletteComponent> self(std::shared_ptr<const PatternPaletteComponent>(), this);
    // The pointer aliases an empty owner, so it is non-null but has a use count of zero, and
    // dropping the sequence does not delete the component.
    return NameSequence(std::move(self),
                        [](const PatternPaletteComponent& component) { return component.Config().PaletteName; });
}

const TypeInfo& PatternPaletteComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PatternPaletteComponent>("PatternPaletteComponent").Interface<PaletteProvider>();
    return info;
}

} // namespace Veltor::Tesk
