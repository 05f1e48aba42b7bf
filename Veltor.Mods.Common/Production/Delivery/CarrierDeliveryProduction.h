#pragma once

// Runs a CarrierDeliveryProductionConfig. Producing plans the delivery
// (drop, entry and leave cells), tells the producer's DeliveryListener
// components that it is dispatched and sends the carrier at the end of the
// frame. The carrier's chain is: fly to the drop cell, arrive, fly to the
// leave cell, leave the world. On arrival the listeners hear of it, the
// owner is told, and the unit is handed over at the end of the frame: it
// appears at the drop cell at the carrier's height and sets off along the
// rally path, fighting what it meets. A producer out of the world or dead
// when the carrier is sent or arrives gets nothing; its owner gets the
// price back instead, once.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Production/Delivery/CarrierDeliveryProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
struct IntRect;
}

namespace Veltor::Common {

class CarrierDeliveryProduction final : public ProductionExitSpawner {
public:
    // The facing the carrier starts with: a quarter turn, towards low X.
    static constexpr TurnAngle CarrierFacing{256};
    // How many columns beyond the map's low-X bound the carrier leaves.
    static constexpr int32_t LeaveColumns = 5;
    // Orders of the handed-over unit along the rally path.
    static constexpr int32_t RallyRangeCells = 1;
    static constexpr ArgbColor RallyLineColour{0xFFFF4500};

    // The cells of one delivery.
    struct Route {
        PackedCell DropCell;
        PackedCell EntryCell;
        PackedCell LeaveCell;
    };

    CarrierDeliveryProduction(const CarrierDeliveryProductionConfig* config, std::optional<std::string> faction);

    const CarrierDeliveryProductionConfig& DeliveryConfig() const noexcept { return *config_; }

    // False, doing nothing, while disabled or paused.
    bool Produce(SimEntity& producer, const EntityDescriptor& producee, const std::string& productionType,
                 const TypeIndexedSet& creationValues, int32_t refund) override;

    // For a map of the playable bounds: the entry cell lies the bounds'
    // width along +X from the drop cell, but never past the last column a
    // cell can name; the leave cell lies LeaveColumns beyond the low-X
    // bound on the drop cell's row.
    static Route PlanRoute(const IntRect& bounds, PackedCell dropCell);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The hand-over: the unit's cell, position (at the carrier's height),
    // facing and path, created at the end of the frame.
    void DoSpawn(SimEntity& producer, const EntityDescriptor& producee, ExitPoint* exit,
                 const std::string& productionType, const TypeIndexedSet& creationValues) override;

private:
    struct CarrierDeliveryJob;
    static void Dispatch(SimulationWorld& world, const std::shared_ptr<CarrierDeliveryJob>& job);
    static void Arrive(SimulationWorld& world, const std::shared_ptr<CarrierDeliveryJob>& job);
    static bool ProducerGone(const CarrierDeliveryJob& job);
    static void Refund(const CarrierDeliveryJob& job);
    // The producer's rally point, looked up on the first use: none when the
    // producer is dead by then.
    GatheringPoint* RallyLookup(const SimEntity& producer);
    int32_t CarrierHeight(const SimulationWorld& world) const;

    const CarrierDeliveryProductionConfig* config_;
    std::optional<GatheringPoint*> rallyLookup_;
};

} // namespace Veltor::Common
