#pragma once

// Runs a CarrierDeliveredSpawnConfig. The carrier and its cargo are made
// outside the world; the carrier, with the cargo aboard, enters it at the
// end of the frame with its three actions queued: drop off at the delivery
// cell, fly to a random edge cell, leave the world.

#include "Veltor.Mods.Common/Spawners/CarrierDeliveredSpawnConfig.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawner.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltor::Common {

class CarrierDeliveredSpawn final : public OneShotSpawner {
public:
    CarrierDeliveredSpawn(const CarrierDeliveredSpawnConfig* config, bool pending, SimEntity& entity);

    const CarrierDeliveredSpawnConfig& DeliveryConfig() const noexcept { return *config_; }

    void Spawn(SimEntity& entity) override;
    void Deliver(PackedCell deliveryCell, const std::string& spawnedKind, const std::string& carrierKind);
    // (cargo, carrier), neither in the world.
    std::pair<std::shared_ptr<SimEntity>, std::shared_ptr<SimEntity>>
    CreateCarrierAndCargo(const std::string& spawnedKind, const std::string& carrierKind);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CarrierDeliveredSpawnConfig* config_;
    SimEntity* entity_;
};

} // namespace Veltor::Common
