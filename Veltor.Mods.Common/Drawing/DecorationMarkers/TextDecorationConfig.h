#pragma once

// A fixed text beside the entity, centred on the decoration point (see
// TextDecoration), in a font the content declares and in Colour, or in the
// owner's colour with UseOwnerColour.
//
//     TextDecoration:
//         Text: HQ
//         Font: TinyBold
//         UseOwnerColour: true
//         Position: Top

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class TextDecorationConfig final : public DecorationComponentConfig {
public:
    // Nothing is written without one.
    std::optional<std::string> Text;
    std::string Font{MarkerDefaults::Font};
    ArgbColor Colour{0xFFFFFFFFu};
    bool UseOwnerColour = false;

    // ContentError when the content declares no font of that name; then
    // the base's checks.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
