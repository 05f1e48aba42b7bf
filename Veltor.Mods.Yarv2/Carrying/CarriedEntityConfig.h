#pragma once

// The rules of an entity that rides in carriers: its carry type (matched
// against a hold's AcceptedTypes), its weight, the flags it holds while it
// rides, the voice of its enter command, and when it may pick a carrier
// only with the force modifier.
//
//     CarriedEntity:
//         CarryType: infantry
//         Weight: 2
//         RidingFlag: riding

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/GrantedFlagNameSource.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class CarriedEntityConfig : public ComponentConfig, public Common::GrantedFlagNameSource {
public:
    // The owner relationships (enemy 1, neutral 2, ally 4) whose carriers
    // the enter command may aim at.
    static constexpr int32_t DefaultTargetRelationships = 6;

    std::string CarryType;
    std::string RidingFlag;
    // Carrier entity type -> flag held while riding one of them.
    OrderedMap<std::string, std::string> CarrierTypeFlags;
    std::string EnterVoice{CarrierHoldConfig::DefaultVoice};
    // While it holds, a carrier is picked only with the force modifier.
    std::shared_ptr<const FlagExpression> RequireForceFlag;
    int32_t Weight = 1;
    int32_t TargetRelationships = DefaultTargetRelationships;

    std::vector<std::string> CarrierTypeFlagNames() const;
    std::vector<std::string> GrantedFlagNames() const override { return CarrierTypeFlagNames(); }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
