#pragma once

// The rules of an entity whose attacks with one armament (weapon group)
// catch the target on a tether (see TetherBeam).
//
//     TetherBeam:
//         Armament: tether

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class TetherBeamConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultArmament = "primary";

    std::string Armament{DefaultArmament};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
