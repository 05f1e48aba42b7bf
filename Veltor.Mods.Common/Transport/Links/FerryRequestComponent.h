#pragma once

// The carried side of automatic ferrying: a ground entity given a far
// destination (or one it has no path to) remembers it and offers itself to
// the idle carriers of its owner, the nearest first. A carrier that took
// it on its own keeps it only while the destination still calls for a
// ferry; an order the entity gets meanwhile, or a cancelled move, makes it
// forget the destination (unless it is locked to its carrier already).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Transport/Links/FerryRequestConfig.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include <optional>

namespace Veltor::Common {

class FerryRequestComponent final : public StagedFlagComponent, public MoveOrderListener {
public:
    explicit FerryRequestComponent(const FerryRequestConfig& config) : StagedFlagComponent(config), config_(&config) {}

    const FerryRequestConfig& Config() const noexcept { return *config_; }
    const std::optional<PackedCell>& Destination() const noexcept { return destination_; }
    void SetDestination(std::optional<PackedCell> cell) noexcept { destination_ = cell; }
    bool ReservedByProvider() const noexcept { return reservedByProvider_; }
    void SetReservedByProvider(bool value) noexcept { reservedByProvider_ = value; }
    // A destination is set and the component is enabled.
    bool WantsFerry() const noexcept { return destination_.has_value() && !IsDisabled(); }
    WorldLength MinFerryDistance() const noexcept { return config_->MinFerryDistance; }

    // Far enough (squared 3D distance to the cell's centre against the
    // minimum, in 64 bits), or not reachable by the entity's ground mover;
    // never for an entity without one.
    bool ShouldFerry(const SimEntity& entity, PackedCell cell) const;
    // Remembers the cell when it calls for a ferry (forgets the destination
    // otherwise) and, while free, offers the entity to the idle carriers.
    void RequestFerry(SimEntity& entity, PackedCell cell);
    void OnMovementCancelled(SimEntity& entity);

    // The ground mover's move orders ask for a ferry, its cancelled moves
    // withdraw the request.
    void MoveOrdered(SimEntity& entity, PackedCell cell) override { RequestFerry(entity, cell); }
    void MoveCancelled(SimEntity& entity) override { OnMovementCancelled(entity); }

    // Only for a ferry that is still wanted.
    bool Reserve(SimEntity& entity, SimEntity& carrier) override;
    EngageResult TryEngage(SimEntity& entity, SimEntity& carrier) override;
    void ReleaseStageFlag(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Forget() noexcept {
        destination_.reset();
        reservedByProvider_ = false;
    }

    const FerryRequestConfig* config_;
    bool reservedByProvider_ = false;
    std::optional<PackedCell> destination_;
};

} // namespace Veltor::Common
