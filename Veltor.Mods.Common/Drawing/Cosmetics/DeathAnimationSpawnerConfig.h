#pragma once

// A one-off death sprite of the entity's own body image where the entity
// was killed, its sequence chosen by the damage kinds of the killing blow,
// or an alternate sprite when the entity is replaced (see
// DeathAnimationSpawner).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class DeathAnimationSpawnerConfig final : public ConditionalComponentConfig {
public:
    std::string DeathSequence = "die";
    // Also used for the untyped death.
    std::string DeathPalette = "player";
    // None: nothing is shown on the alternate event.
    std::optional<std::string> AlternateSequence;
    std::string AlternatePalette = "effect";
    // Per damage kind, the suffixes one of which follows DeathSequence; the
    // first kind of the blow in this order counts.
    OrderedMap<std::string, std::vector<std::string>> SuffixesByDamageType;
    // None: a blow without damage kinds shows nothing.
    std::optional<std::string> UntypedDeathSequence;
    // The palettes are player palettes: the owner's name completes them.
    bool DeathPalettePrefixFlag = true;
    bool SuffixByDamageType = true;
    bool AlternatePaletteIsPlayerPalette = false;
    int32_t ZOffset = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
