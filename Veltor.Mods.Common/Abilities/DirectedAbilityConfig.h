#pragma once

// The configuration of the charged abilities whose aiming may ask the
// player for a heading as well as a target cell: with ChooseHeading set the
// owner aims through a DirectionTargetInputMode, which shows one arrow per
// name of DirectionSequences (sequences of DirectionImage, drawn with
// DirectionPalette), the first pointing up and the rest counter-clockwise
// at equal steps.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class DirectedAbilityConfig : public ChargedAbilityConfig {
public:
    std::vector<std::string> DirectionSequences = {"arrow-n", "arrow-nw", "arrow-w", "arrow-sw",
                                                   "arrow-s", "arrow-se", "arrow-e", "arrow-ne"};
    std::string DirectionImage;
    std::string DirectionPalette = "chrome";
    bool ChooseHeading = false;

    // The base checks, then ContentError naming the owner when there are no
    // direction names (the arrows divide the turn by their number).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit DirectedAbilityConfig(std::string_view className) : ChargedAbilityConfig(className) {}
};

} // namespace Veltor::Common
