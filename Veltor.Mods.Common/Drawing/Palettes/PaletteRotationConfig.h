#pragma once

// Rotates the run of RotationLength entries from RotationBase of the
// modifiable palettes (by name prefix: IncludePalettes, when given, and not
// ExcludePalettes) one place further every 1 / RotationSpeed ticks, on maps
// whose tile set IncludeTilesets admits (all when empty) and
// ExcludeTilesets does not name. A run that is empty or leaves the palette
// is refused when the rules load.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class PaletteRotationConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::set<std::string> IncludePalettes;
    std::set<std::string> IncludeTilesets;
    std::set<std::string> ExcludePalettes;
    std::set<std::string> ExcludeTilesets;
    int32_t RotationBase = 96;
    int32_t RotationLength = 7;
    float RotationSpeed = 0.25f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // ContentError for a length below 1 or a run outside 0..255.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
