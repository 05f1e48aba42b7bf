#pragma once

// The owner's name beside the entity, cut to MaxLength UTF-16 code units
// and centred on the decoration point (see OwnerNameTag), in a font the
// content declares and in Colour, or in the owner's colour with
// UseOwnerColour.
//
//     OwnerNameTag:
//         MaxLength: 12
//         UseOwnerColour: true
//         Position: Top

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class OwnerNameTagConfig final : public DecorationComponentConfig {
public:
    std::string Font{MarkerDefaults::Font};
    int32_t MaxLength = 10;
    ArgbColor Colour{0xFFFFFFFFu};
    bool UseOwnerColour = false;

    // ContentError when the content declares no font of that name or
    // MaxLength is below 0; then the base's checks.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
