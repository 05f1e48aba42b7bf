#pragma once

// A reach in world units for entities of some kinds, scaled by the entity's
// range modifiers: what other rules ask to decide whether an entity of a
// matching kind is close enough (its squared centre distance at most the
// range squared).
//
//     ModifierList:
//         Kinds: Infantry
//         BaseRange: 4c0

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

struct ModifierKindTag {};
using ModifierKindSet = FlagSet64<ModifierKindTag>;

class ModifierListComponentConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultKind = "Default";

    ModifierKindSet Kinds{DefaultKind};
    int32_t BaseRange = 5120;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
