#pragma once

// Runs an EdgeDeliveredProductionConfig: a finished item is planned as a
// delivery (where the carrier starts, faces and leaves), the producer's
// EdgeDeliveryListener components hear that it is coming, and at the end of
// the frame the carrier is made and flown. A producer gone by the time the
// carrier starts or lands gives the refund back to the owner and gets
// nothing.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveredProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"

#include <memory>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class EdgeDeliveredProduction final : public ProductionExitSpawner {
public:
    // Where a carrier starts and leaves, and which way it faces at the start.
    struct Route {
        PackedCell StartCell;
        PackedCell ExitCell;
        TurnAngle Facing;
    };

    EdgeDeliveredProduction(const EdgeDeliveredProductionConfig* config, std::optional<std::string> faction);

    const EdgeDeliveredProductionConfig& DeliveryConfig() const noexcept { return *config_; }

    bool Produce(SimEntity& producer, const EntityDescriptor& producee, const std::string& productionType,
                 const TypeIndexedSet& creationValues, int32_t refund) override;

    // The route for a producer at the cell whose owner's home is the home
    // cell. With EnterBehindHome and the home on the map centre there is no
    // line to follow: that route is the one across the map.
    Route PlanRoute(const GridMap& map, PackedCell producerCell, PackedCell homeCell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Plan;
    static void Fly(SimulationWorld& world, const std::shared_ptr<Plan>& plan);
    static void Arrive(SimulationWorld& world, const std::shared_ptr<Plan>& plan);
    static void Refund(const Plan& plan);

    const EdgeDeliveredProductionConfig* config_;
};

} // namespace Veltor::Common
