#pragma once

// The runtime base of the abilities of a DirectedAbilityConfig: aiming asks
// for a heading through a DirectionTargetInputMode when the configuration
// says so, and HeadingOf reads that heading back out of the command.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"

#include <functional>
#include <optional>
#include <string>

namespace Veltor::Common {

class DirectedAbility : public ChargedAbility {
public:
    DirectedAbility(SimEntity& entity, const DirectedAbilityConfig& config);

    const DirectedAbilityConfig& DirectedConfig() const noexcept { return *directedConfig_; }

    // At a cell and a heading with ChooseHeading set, at a cell otherwise.
    AimingStyle Aiming() const override;

    // The heading the command carries as a facing in its extra value, when
    // the configuration chooses headings. The value comes from a peer: only
    // 0..255 counts, anything else (the "none" -1 among it) gives none, so
    // every peer then draws the same random heading.
    std::optional<TurnAngle> HeadingOf(const CommandRecord& command) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // What the derived abilities' CarryOut does: the shared part, then
    // `send` towards the centre of the command's target with the heading
    // the command carries, then the use notice. A target without a centre
    // (peers may aim at anything) sends nothing.
    using Sender = std::function<void(Int3Position target, std::optional<TurnAngle> heading)>;
    void CarryOutTowards(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager,
                         const Sender& send);

private:
    const DirectedAbilityConfig* directedConfig_;
};

} // namespace Veltor::Common
