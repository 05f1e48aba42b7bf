#pragma once

// The component of an entity that carries others (transports, bunkers,
// carriers). It keeps the carried entities in loading order and the
// entities that have reserved room on their way in, weighs both against
// Capacity, raises its configuration's flags while loading and loaded, and
// holds a flying carrier on the ground while passengers board. It offers
// the unload command, passes owner changes on to its cargo and decides at
// its death whether the passengers get out alive.
//
// Passengers are held by shared reference; a carried entity is out of the
// world. NextToUnload is the most recently loaded passenger.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Transport/Cargo/BoardingInterfaces.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerLoadTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityInitContext;
class TypeIndexedSet;
}

namespace Veltor::Common {

class AirMover;
class FacingMover;
class PassengerWeightConfig;

class CargoHold final : public ConditionalComponentOf<CargoHoldConfig>,
                        public CommandIssuer,
                        public CommandReceiver,
                        public ImmediateCommandSource,
                        public DeathListener,
                        public EntityDisposingListener,
                        public OwnerChangedListener,
                        public SaleListener,
                        public ReplacementInitModifier,
                        public ReplacementListener,
                        public PassengerLoadTarget,
                        public BoardingHost,
                        public SyncedComponent {
public:
    static constexpr std::string_view UnloadCommand = CommandNames::Unload;
    static constexpr int32_t UnloadRulePriority = 10;

    // The initial cargo: a CargoCarryOverInit of this configuration's key,
    // else a CargoNamesInit, else InitialCargo (created out of the world,
    // owned as the hold's entity is).
    CargoHold(const CargoHoldConfig* config, EntityInitContext& context);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    SimEntity& Entity() const noexcept { return *entity_; }
    const std::vector<std::shared_ptr<SimEntity>>& Contents() const noexcept { return contents_; }
    // In the order the reservations were made.
    const std::vector<std::shared_ptr<SimEntity>>& Reservations() const noexcept { return reservations_; }
    int32_t PassengerCount() const noexcept { return static_cast<int32_t>(contents_.size()); }
    bool Carries(const SimEntity& passenger) const;
    bool IsEmpty() const noexcept { return contents_.empty(); }
    int32_t LoadedWeight() const noexcept { return loadedWeight_; }
    // The passenger count and the loaded weight for the synchronisation
    // hash, folded into one value: as two members they would cancel out
    // while every passenger weighs 1.
    int32_t CargoSyncValue() const noexcept { return SyncDigest().Add(PassengerCount()).Add(loadedWeight_).Value(); }
    int32_t ReservedWeight() const noexcept { return reservedWeight_; }
    int32_t LoadingToken() const noexcept { return loadingToken_; }
    const std::vector<int32_t>& LoadedTokens() const noexcept { return loadedTokens_; }
    const OrderedMap<std::string, std::vector<int32_t>>& PassengerTypeTokens() const noexcept {
        return passengerTypeTokens_;
    }
    bool LiftedForLoading() const noexcept { return liftedForLoading_; }
    bool CargoAnnounced() const noexcept { return cargoAnnounced_; }
    int32_t LoadingState() const noexcept { return loadingState_; }
    bool TerrainRestricted() const noexcept { return terrainRestricted_; }
    AirMover* FlyingMover() const noexcept { return flyingMover_; }

    // The passenger configuration on the entity's descriptor, else its
    // passenger component's; null without either.
    static const PassengerWeightConfig* PassengerConfigOf(const SimEntity& passenger);
    // The passenger configuration's Weight, 1 without one.
    static int32_t WeightOf(const SimEntity& passenger);

    // Queries ---------------------------------------------------------------

    // Not while disabled; a passenger with a reservation always may.
    bool CanLoad(const SimEntity& passenger) const override;
    // The carrier whose hold the passenger holds a reservation in.
    const SimEntity* CarrierRecordedFor(const SimEntity& passenger) const override;
    // A full hold still takes weight 0.
    bool HasRoomFor(int32_t weight) const;
    // Null while the hold is empty.
    std::shared_ptr<SimEntity> NextToUnload() const;
    // Enabled, on allowed terrain, carrying someone, able to land here when
    // it flies, and some live passenger fits on some exit cell (allied
    // movers there that would make way do not count).
    bool CanUnload(uint8_t subCell) const;
    // The cells around the hold's entity, its own cell left out.
    std::vector<PackedCell> ExitCells() const;
    bool IsNotLoading() const noexcept { return loadingState_ != 1; }

    // Changes ---------------------------------------------------------------

    // True at once for a passenger that holds a reservation; false, with
    // nothing changed, when the weight does not fit. Starts a loading stop.
    // It does not test IsDisabled: callers ask CanLoad first.
    bool ReserveRoom(SimEntity& passenger);
    // Nothing for a passenger without a reservation or once the hold died.
    void Unreserve(SimEntity& passenger);
    // Spends the passenger's reservation in this hold.
    void Load(SimEntity& passenger) override;
    // Takes the given passenger (NextToUnload for null) out of the hold and
    // returns it; the caller puts it into the world. ArgumentError, with
    // nothing changed, for an entity that is not carried.
    std::shared_ptr<SimEntity> UnloadOne(SimEntity* passenger);
    // With EjectOnRelease: every passenger out, each put into the world at
    // the hold's cell at the end of the frame.
    void ReleaseAllCargo();
    // The cargo for the entity that replaces this one.
    void AddCarryOverInit(TypeIndexedSet& replacementInits) const;
    // Hands the cargo to the replacement: this hold lets go of it, so that
    // neither the release nor the disposal of the entity that goes touches
    // passengers that now ride in the new one.
    void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) override;
    void BeforeReplaced(SimEntity&) override {}
    // Passengers that no hold of the replacement took stay with this hold
    // and share its fate at the disposal.
    void Replaced(SimEntity& entity, SimEntity& replacement) override;

    // Command ---------------------------------------------------------------

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    // The targetless form.
    CommandRecord IssueCommand(SimEntity& entity, bool queued) const;
    bool CanIssueSelfCommand(const SimEntity&, bool) const { return true; }
    std::string UnloadCursorFor() const;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // An unqueued unload is ignored while unloading is impossible; a queued
    // one is always taken.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    bool MayIssueCommand(const SimEntity& entity, bool queued) const override {
        return CanIssueSelfCommand(entity, queued);
    }
    std::string CommandPointer(const SimEntity&, bool) const override { return UnloadCursorFor(); }

    // Life ------------------------------------------------------------------

    // At ground level with SurviveHoldDeath (and on allowed terrain) the
    // passengers that fit the hold's cell get out alive at the end of the
    // frame and the rest die; otherwise every passenger dies, all by the
    // hold's attacker.
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;
    // Destroys every passenger still carried.
    void Disposing(SimEntity& entity) override;
    // A sold hold releases its cargo before it goes.
    void Sold(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void BeginLoadingStop();
    void EndLoadingStop();
    void TakeOutOfReservations(SimEntity& passenger);
    void AlignPassengerFacing(SimEntity& passenger);
    void AnnounceEntered(SimEntity& passenger);
    bool OnUnloadTerrain() const;

    SimEntity* entity_;
    std::vector<std::shared_ptr<SimEntity>> contents_;
    std::vector<std::shared_ptr<SimEntity>> reservations_;
    // The cargo offered to a replacement, until it stands.
    std::vector<std::shared_ptr<SimEntity>> handedOver_;
    OrderedMap<std::string, std::vector<int32_t>> passengerTypeTokens_;
    std::vector<int32_t> loadedTokens_;
    AirMover* flyingMover_ = nullptr;
    int32_t loadedWeight_ = 0;
    int32_t reservedWeight_ = 0;
    int32_t loadingToken_ = NoFlagToken;
    int32_t loadingState_ = 0;
    bool terrainRestricted_ = false;
    bool liftedForLoading_ = false;
    bool cargoAnnounced_ = false;
};

} // namespace Veltor::Common
