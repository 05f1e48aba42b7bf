#pragma once

// The carrier side of automatic ferrying. An idle carrier looks for the
// waiting ground entities of its owner, nearest cell first, and claims the
// first one for which it is the closest idle carrier; a waiting entity may
// also offer itself. A claimed entity is reserved and fetched by a ferry
// action: pick-up, flight to the destination and drop there.

#include "Veltor.Mods.Common/Transport/Links/FerryProviderConfig.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"

#include <memory>

namespace Veltor::Common {

class FerryRequestComponent;

class FerryProviderComponent final : public LinkToEntity, public BecameIdleListener {
public:
    explicit FerryProviderComponent(const FerryProviderConfig& config) : LinkToEntity(config), config_(&config) {}

    const FerryProviderConfig& Config() const noexcept { return *config_; }
    bool AutoFerryEnabled() const noexcept { return autoFerry_; }
    void SetAutoFerryEnabled(bool value) noexcept { autoFerry_ = value; }

    // An unfinished action that is not the carrier's idle flight.
    static bool IsBusy(const SimEntity& carrier);
    // Closest (straight 3D distance, first of equals in world order) of the
    // owner's carriers in the world with auto ferry on; never while this
    // carrier is busy.
    static bool IsBestProvider(const SimEntity& carrier, const SimEntity& cargo);

    void BecameIdle(SimEntity& carrier) override { OnIdle(carrier); }
    void OnIdle(SimEntity& carrier);
    // Auto ferry follows AutoFerryCondition.
    void OnAutoFerryFlagsChanged(const StateFlagLevels& levels);

    // Reserves the cargo for this carrier when it still wants its ferry; a
    // reservation held before is given up first.
    bool Claim(SimEntity& carrier, SimEntity& cargo);
    // Claims the cargo and sends the carrier for it, unless it is busy,
    // disabled or not ferrying on its own.
    bool OfferFerry(SimEntity& carrier, SimEntity& cargo);
    void FindCargo(SimEntity& carrier);

    // The carrier's trip for the cargo: fetch it, fly it to its destination
    // and set it down there.
    std::shared_ptr<EntityAction> CreateFerryAction(SimEntity& carrier, SimEntity& cargo,
                                                    const FerryRequestComponent& request) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The base's observers, then the one of AutoFerryCondition.
    Generator<FlagObserver> GetFlagObservers() const override;

private:
    void SendFor(SimEntity& carrier, SimEntity& cargo, const FerryRequestComponent& request);

    const FerryProviderConfig* config_;
    bool autoFerry_ = true;
};

} // namespace Veltor::Common
