#pragma once

// A producer whose units are flown in: each produced unit comes aboard a
// carrier of CarrierName, which appears beyond the map's high-X side at
// its cruise height, flies to the producer's exit cell (its own cell
// without an exit), hands the unit over there and flies off five columns
// beyond the low-X bound, where it leaves the world. The arrival plays
// ArrivalSound at the producer and gives its owner ArrivalSpeech and
// ArrivalText. The rest (produced types, the pausing condition, the
// faction) is the plain producer's.

#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class CarrierDeliveryProductionConfig : public ProductionExitSpawnerConfig {
public:
    static constexpr std::string_view DefaultCarrierName = "carrier";

    std::string CarrierName{DefaultCarrierName};
    std::string ArrivalSound;
    std::string ArrivalSpeech;
    std::string ArrivalText;

    // ContentError naming the configuration and CarrierName when the rules
    // have no entity type of that name or it cannot fly.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
