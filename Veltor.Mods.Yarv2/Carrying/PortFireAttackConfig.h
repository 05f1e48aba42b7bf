#pragma once

// The rules of a carrier whose passengers fight from inside it: the name
// of the passengers' armaments (weapon groups) that fire, the firing ports
// on the carrier's body (taken by the passengers in turn) and the palette
// of the muzzle flashes.
//
//     PortFireAttack:
//         PassengerArmament: primary
//         PortOffsets: 300,0,200, -300,0,200

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class PortFireAttackConfig final : public Common::TrackingAttackComponentConfig {
public:
    static constexpr std::string_view DefaultMuzzlePalette = "effect";

    std::string PassengerArmament;
    std::vector<Int3Offset> PortOffsets;
    std::string MuzzlePalette{DefaultMuzzlePalette};

    // ContentError naming the entity type without any port.
    void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
