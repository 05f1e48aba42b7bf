#pragma once

// An entity sent to entities that accept its kind (see
// TargetAcceptanceConfig): it approaches the target and hands over
// ApproachParam1 as cash (ApproachParam2 the score bonus).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class AcceptingTargetIssuerConfig final : public ComponentConfig {
public:
    AcceptingTargetIssuerConfig();

    std::vector<std::string> Sounds;
    std::string TargetCursor;
    std::string CommandFeedback;
    int32_t ApproachParam1 = 500;
    int32_t ApproachParam2 = 0;
    ArgbColor TargetLineColor{0xFFFFFF00};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
