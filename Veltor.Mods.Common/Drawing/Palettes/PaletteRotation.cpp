/*
 * Turns a run of palette entries in step with the simulation. The configuration checks the run
 * when the rules load and creates the modifier with the map's tile set. From then on Tick only
 * advances a phase, and ModifyPalettes converts that phase into a whole number of places and
 * rewrites the run in the palettes whose names pass Rotates.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotation.h"

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> PaletteRotationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PaletteRotation>(*this, MapTileset(context.World()));
}

void PaletteRotationConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    // The length is tested first so that 256 - RotationLength cannot overflow, and subtracting
    // avoids the overflow that base + length could have. With a length of 7 the highest base
    // accepted is 249, covering 249..255.
    if (RotationLength < 1 || RotationBase < 0 || RotationBase > 256 - RotationLength)
        throw ContentError(fmt::format("A palette rotation of {} entries from {} does not fit in 256 colours.",
                                       RotationLength, RotationBase));
}

const TypeInfo& PaletteRotationConfig::StaticType() {
    using C = PaletteRotationConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PaletteRotationConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("IncludePalettes", &C::IncludePalettes)
                                      .Field("IncludeTilesets", &C::IncludeTilesets)
                                      .Field("ExcludePalettes", &C::ExcludePalettes)
                                      .Field("ExcludeTilesets", &C::ExcludeTilesets)
                                      .Field("RotationBase", &C::RotationBase)
                                      .Field("RotationLength", &C::RotationLength)
                                      .Field("RotationSpeed", &C::RotationSpeed)
                                      .Creatable();
    return info;
}

namespace {

// An empty set matches nothing, whereas an empty prefix matches any name. A name shorter than the
// prefix simply compares unequal.
bool StartsWithAny(const std::set<std::string>& prefixes, const std::string& name) {
    for (const std::string& prefix : prefixes)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

} // namespace

// enabled_ reads the member tileset_, as the parameter has been moved from by then; this relies on
// tileset_ being declared before enabled_. The tile set match is exact, case included. Clamping at
// 0 stops a negative length from becoming a huge buffer size.
PaletteRotation::PaletteRotation(const PaletteRotationConfig& config, std::string tileset)
    : config_(&config), tileset_(std::move(tileset)),
      scratch_(static_cast<std::size_t>(std::max(config.RotationLength, 0))),
      enabled_((config.IncludeTilesets.empty() || config.IncludeTilesets.contains(tileset_)) &&
               !config.ExcludeTilesets.contains(tileset_)) {}

void PaletteRotation::Tick(SimEntity&) {
    if (enabled_) phase_ += config_->RotationSpeed;
}

// Exclusion wins: a name matched by both prefix sets is not rotated.
bool PaletteRotation::Rotates(const std::string& paletteName) const {
    if (!config_->IncludePalettes.empty() && !StartsWithAny(config_->IncludePalettes, paletteName)) return false;
    return config_->ExcludePalettes.empty() || !StartsWithAny(config_->ExcludePalettes, paletteName);
}

void PaletteRotation::ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) {
    if (!enabled_) return;
    const int32_t length = config_->RotationLength;
    // A negative speed turns the run the other way rather than indexing
    // before it.
    int32_t k = Remainder(SaturatingCast<int32_t>(phase_), length);
    // For example, a phase of -2.5 gives -2, which with a length of 7 becomes 5: two places down
    // is five places up.
    if (k < 0) k += length;
    // Nothing would move, as with a speed of 0.25 during the phases 0 to 0.75, so the palettes are
    // not written.
    if (k == 0) return;
    const int32_t base = config_->RotationBase;
    for (const auto& [name, palette] : palettes) {
        if (!Rotates(name)) continue;
        // The whole run is copied before any entry is written, or colours would be overwritten
        // before they were read. With base 96, length 7 and k = 2, the colour at 96 goes to 98 and
        // the one at 101 wraps to 96. k is the total turn, not the step since the last call, so
        // the palettes have to arrive unrotated.
        for (int32_t i = 0; i < length; ++i)
            scratch_[static_cast<std::size_t>((k + i) % length)] = palette->ColourAt(base + i);
        for (int32_t j = 0; j < length; ++j) palette->Set(base + j, scratch_[static_cast<std::size_t>(j)]);
    }
}

const TypeInfo& PaletteRotation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PaletteRotation>("PaletteRotation")
                                      .Interface<PaletteModifier>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
