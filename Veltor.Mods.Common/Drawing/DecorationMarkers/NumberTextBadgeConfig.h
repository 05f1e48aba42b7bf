#pragma once

// The number of a numbered entity as its group's text (see
// NumberTextBadge), written from an anchor of the entity's decoration host
// while the entity is selected, in a font the content declares and in
// Colour, or in the owner's colour with UseOwnerColour.
//
//     NumberTextBadge:
//         Font: TinyBold
//         Position: BottomLeft
//         Margin: 2, 2

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/MarkerDefaults.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class NumberTextBadgeConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string Font{MarkerDefaults::Font};
    std::string Position{MarkerDefaults::BadgePosition};
    ArgbColor Colour{0xFFFFFFFFu};
    bool UseOwnerColour = false;
    Int2Pair Margin;

    // ContentError when the content declares no font of that name.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
