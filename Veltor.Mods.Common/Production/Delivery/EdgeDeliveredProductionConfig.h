#pragma once

// A producer whose items are flown in by a carrier of CarrierKind rather
// than leaving the structure. The carrier enters either at the map's right
// edge on the producer's row (facing Facing) and leaves at the left edge,
// or, with EnterBehindHome, out beyond the owner's home on the line from
// the map centre, where it also leaves again. It lands at the producer
// (LandingOffset), waits ArrivalDelay, hands the item over, waits
// DepartureDelay and flies off.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class EdgeDeliveredProductionConfig : public ProductionExitSpawnerConfig {
public:
    static constexpr std::string_view DefaultArrivalSound = "ReinforcementsArrived";

    std::string CarrierKind;
    bool EnterBehindHome = false;
    TurnAngle Facing{256};
    std::string ArrivalSound{DefaultArrivalSound};
    std::string ArrivalNotice;
    int32_t ArrivalDelay = 0;
    int32_t DepartureDelay = 0;
    Int3Offset LandingOffset{};
    // Read by the rules' tools, not by the producer.
    std::vector<std::string> DeliveryTags;

    // ContentError without a CarrierKind, or one the rules lack or that
    // cannot fly.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
