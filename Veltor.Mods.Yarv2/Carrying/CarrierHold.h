#pragma once

// The hold of a carrier (a transport, a garrisoned building). Passengers
// first reserve room on their way in (their weight counts against
// MaxWeight), then are loaded, which turns the reserved weight into loaded
// weight. While a reservation is open the carrier stops (a flyer lands) and
// waits; when the last one ends it waits ReleaseDelay ticks and a flyer
// that came down for it takes off again. Unloading is the carrier's unload
// command: the hold says whether it is possible and takes one passenger
// out at a time, turned away from the carrier. The hold raises LoadingFlag
// while any reservation is open, LoadedFlag once per passenger held, and
// the flag of PassengerTypeFlags once per passenger of a listed type.
//
// Passengers are held by shared reference and are out of the world while
// they ride; Peek is the last one loaded.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityInitContext;
class TypeIndexedSet;
}

namespace Veltor::Common {
class AirMover;
}

namespace Veltor::Common {
struct DamageEvent;
}

namespace Veltor::Yarv2 {

class CarrierHold final : public ConditionalComponentOf<CarrierHoldConfig, Common::TwoConditionComponent>,
                          public Common::CommandIssuer,
                          public CommandReceiver,
                          public Common::ImmediateCommandSource,
                          public Common::DeathListener,
                          public EntityDisposingListener,
                          public OwnerChangedListener,
                          public Common::SaleListener,
                          public Common::ReplacementInitModifier,
                          public Common::ReplacementListener,
                          public SyncedComponent {
public:
    static constexpr std::string_view UnloadCommand = "Unload";
    static constexpr int32_t UnloadPriority = 10;

    // The initial contents: a CarrierPassengersInit of this configuration's
    // key, else a CarrierPassengerNamesInit of it, else InitialPassengers
    // (created out of the world, owned as the carrier is).
    CarrierHold(const CarrierHoldConfig* config, EntityInitContext& context);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    SimEntity& Carrier() const noexcept { return *carrier_; }
    const std::vector<std::shared_ptr<SimEntity>>& Passengers() const noexcept { return contents_; }
    // In the order the reservations were made.
    const std::vector<std::shared_ptr<SimEntity>>& Reserved() const noexcept { return reserved_; }
    int32_t PassengerCount() const noexcept { return static_cast<int32_t>(contents_.size()); }
    bool IsEmpty() const noexcept { return contents_.empty(); }
    bool Carries(const SimEntity& passenger) const;
    bool HasReservation(const SimEntity& passenger) const;
    int32_t LoadedWeight() const noexcept { return loadedWeight_; }
    int32_t ReservedWeight() const noexcept { return reservedWeight_; }
    int32_t LoadingToken() const noexcept { return loadingToken_; }
    const FlagTokenStack& LoadedTokens() const noexcept { return loadedTokens_; }
    const OrderedMap<std::string, FlagTokenStack>& TypeTokens() const noexcept { return typeTokens_; }
    bool LandedForLoading() const noexcept { return landedForLoading_; }
    bool Initialised() const noexcept { return initialised_; }
    int32_t LoadingState() const noexcept { return loadingState_; }
    bool IsNotLoading() const noexcept { return loadingState_ != 1; }
    // What tells two participants' holds apart, folded into one value.
    int32_t HoldSyncValue() const;

    // The Weight of the carried-entity configuration on the entity's
    // descriptor; KeyNotFoundError without one.
    static int32_t WeightOf(const SimEntity& passenger);

    // Queries ---------------------------------------------------------------

    // Null while the hold is empty.
    std::shared_ptr<SimEntity> Peek() const { return contents_.empty() ? nullptr : contents_.back(); }
    // Summed in 64 bits, so that weights near the int32 limits cannot wrap
    // into room.
    bool HasRoomFor(int32_t weight) const;
    bool HasOrFits(const SimEntity& passenger) const;
    // The cells around the carrier, its own left out.
    std::vector<PackedCell> CurrentAdjacentCells() const;
    // On allowed terrain, carrying someone, able to land here when it flies,
    // and some live passenger may enter some adjacent cell at the check
    // level (0 the terrain alone, 3 also everything standing there).
    bool CanUnload(int32_t checkLevel) const;

    // Protocol --------------------------------------------------------------

    // True at once for a passenger that holds a reservation; false, with
    // nothing changed, when its weight does not fit. Halts the carrier.
    bool ReserveRoom(SimEntity& passenger);
    // Nothing for a passenger without a reservation or once the carrier is
    // dead.
    void Unreserve(SimEntity& passenger);
    // Takes the passenger in (spending its reservation); it does not test
    // the room: the callers did.
    void Load(SimEntity& passenger);
    // Takes the given passenger (Peek for null) out and returns it; the
    // caller puts it into the world. ArgumentError, with nothing changed,
    // for an entity the hold does not carry.
    std::shared_ptr<SimEntity> UnloadOne(SimEntity* passenger);

    // Commands --------------------------------------------------------------

    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    CommandRecord IssueDeployOrder(SimEntity& entity, bool queued) const;
    bool MayIssueCommand(const SimEntity&, bool) const override { return true; }
    std::string CommandPointer(const SimEntity&, bool) const override { return CursorForUnload(); }
    std::string CursorForUnload() const;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // An unqueued unload is ignored while unloading is impossible; a queued
    // one is always taken. The current actions go on.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    // Cancels what the carrier does and unloads, when it can.
    void UnloadWithoutCommand(SimEntity& entity);

    // Damage ----------------------------------------------------------------

    // Damages `count` passengers drawn from the shared generator (all of them
    // when count < 1 or not fewer than the passengers), each by amount under
    // the modifiers and its armour's percent of the versus table.
    void DamagePassengers(int32_t amount, SimEntity* attacker, int32_t count,
                          const OrderedMap<std::string, int32_t>& versus, DamageKindSet kinds,
                          std::span<const int32_t> modifiers);
    // 100 for an empty table or a dead victim; otherwise the table's percent
    // of every enabled armour of the victim whose type it lists, combined.
    static int32_t PassengerDamagePercent(const SimEntity& victim, const OrderedMap<std::string, int32_t>& versus);

    // Life ------------------------------------------------------------------

    // With EjectOnDeath the passengers get out while they can: those of a
    // carrier on the ground that fit its cell live, the rest die; every one
    // still inside dies, all by the carrier's attacker.
    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override;
    void Disposing(SimEntity& entity) override;
    // The second step of the sale: every passenger out, onto the carrier's
    // cell at the end of the frame (with UnloadAllOnNotice).
    void Sold(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) override;
    void BeforeReplaced(SimEntity&) override {}
    void Replaced(SimEntity& entity, SimEntity& replacement) override;

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void AnnounceInitialPassengers();
    void AnnounceEntered(SimEntity& passenger);
    void HaltForLoading();
    void ReleaseIfIdle();
    void DropReservation(SimEntity& passenger);
    void FacePassenger(SimEntity& passenger);
    bool OnUnloadTerrain() const;

    SimEntity* carrier_;
    std::vector<std::shared_ptr<SimEntity>> contents_;
    std::vector<std::shared_ptr<SimEntity>> reserved_;
    std::vector<std::shared_ptr<SimEntity>> handedOver_;
    OrderedMap<std::string, FlagTokenStack> typeTokens_;
    FlagTokenStack loadedTokens_;
    Common::AirMover* flightMover_ = nullptr;
    int32_t loadedWeight_ = 0;
    int32_t reservedWeight_ = 0;
    int32_t loadingToken_ = NoFlagToken;
    int32_t loadingState_ = 0;
    bool terrainRestricted_ = false;
    bool landedForLoading_ = false;
    bool initialised_ = false;
};

} // namespace Veltor::Yarv2
