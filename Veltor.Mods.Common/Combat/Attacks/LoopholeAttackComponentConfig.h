#pragma once

// The settings of a carrier that fights with its passengers' weapons
// through firing ports: each port's place on the body, the direction it
// faces relative to the body and half its arc, given as three lists of
// equal length, and the palette of the muzzle flashes.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/Loophole.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class LoopholeAttackComponentConfig final : public TrackingAttackComponentConfig {
public:
    static constexpr std::string_view DefaultFlashPalette = "effect";

    std::vector<Int3Offset> LoopholeOffsets;
    std::vector<TurnAngle> LoopholeYaws;
    std::vector<TurnAngle> LoopholeArcs;
    // One per index of the three lists, built when the rules are loaded.
    std::vector<Loophole> Loopholes;
    std::string FlashPalette{DefaultFlashPalette};

    // ContentError when the lists are empty or differ in length.
    void BuildLoopholes();
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
