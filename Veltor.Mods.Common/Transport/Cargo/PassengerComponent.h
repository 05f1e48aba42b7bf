#pragma once

// The passenger side of boarding. It offers the enter command against a
// transport whose hold accepts its cargo kind and has room for its weight,
// queues the boarding action, keeps the one reservation that action holds
// while approaching, and raises two flags of its own entity while it rides:
// one inside any transport, one chosen by the transport's descriptor name.
// The hold sets and clears Transport as it loads and unloads the passenger.
//
// Records come from peers: an enter command that does not fit (another
// target kind, a full, disabled or refusing hold) is ignored silently.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Cargo/BoardingInterfaces.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class CargoHold;

class PassengerComponent final : public Object,
                                 public CommandIssuer,
                                 public CommandReceiver,
                                 public FlagObserverSource,
                                 public EntityDisposingListener,
                                 public AddedToWorldListener,
                                 public PassengerObserver,
                                 public CarriedPassenger,
                                 public Boarder {
public:
    static constexpr std::string_view EnterCommand = CommandNames::Board;
    // Works the target's DamageEffectComponent for the passenger's owner.
    static constexpr std::string_view SecondCommand = "ApplyToAlly";
    static constexpr int32_t EnterRulePriority = 5;
    static constexpr int32_t ForceModifier = 4;

    // NullReferenceError for a null configuration.
    explicit PassengerComponent(const PassengerWeightConfig* config);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const PassengerWeightConfig& Config() const noexcept { return *config_; }
    // Null while not carried.
    std::shared_ptr<SimEntity> Transport() const { return transport_.lock(); }
    // CarriedPassenger: fire from inside is answered at the transport.
    SimEntity* Carrier() const override { return transport_.lock().get(); }
    // Only the hold writes it, as it loads and unloads.
    void SetTransport(const std::shared_ptr<SimEntity>& transport) { transport_ = transport; }
    CargoHold* ReservedHold() const noexcept { return reservedHold_; }
    bool ForceOnly() const noexcept { return forceOnly_; }
    int32_t InsideToken() const noexcept { return insideToken_; }
    int32_t TransportTypeToken() const noexcept { return transportTypeToken_; }

    // Tests -----------------------------------------------------------------

    // With ForceOnly the force modifier must be held; then AcceptsCargoType.
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;
    // The transport's hold is enabled and lists CargoKind; false for an
    // entity without a hold.
    bool AcceptsCargoType(const SimEntity& transport) const;
    bool HasRoomIn(const SimEntity& transport) const;
    bool HasRoomInHold(const CargoHold* hold) const;
    // The target's hold takes this kind of cargo and has room for it; unforced
    // only when the passenger is not force-only.
    bool CanBoard(const SimEntity& target, const BoardingHost& host, int32_t value, bool forced) const override;

    // Command ---------------------------------------------------------------

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    void OnSecondCommand(SimEntity& entity, const CommandRecord& command);

    // Reservations (the boarding action) ------------------------------------

    // Gives up a reservation in another hold first; false leaves none.
    bool ReserveIn(SimEntity& entity, CargoHold& hold);
    void ReleaseReservation(SimEntity& entity);
    // The hold took the passenger in: the reservation is spent.
    void ForgetReservation() noexcept {
        reservedHold_ = nullptr;
        reservedHoldEntity_.reset();
    }

    // Riding ----------------------------------------------------------------

    void OnEnteredTransport(SimEntity& passenger, SimEntity& transport) override;
    void OnLeftTransport(SimEntity& passenger, SimEntity& transport) override;
    // Out of the transport (not placed anywhere) while it still lives and
    // carries this entity.
    void LeaveTransport(SimEntity& entity);
    void CancelCurrentActions(SimEntity& entity);

    // A passenger disposed while it rides leaves its transport, so that the
    // hold neither weighs nor tries to unload an entity that is gone.
    void Disposing(SimEntity& entity) override { LeaveTransport(entity); }
    // Back in the world after a ride, the passenger drops what it was given
    // to do inside (its idle behaviour there).
    void AddedToWorld(SimEntity& entity) override;

    // The observer of ForceOnlyExpression, when there is one.
    std::vector<FlagObserver> FlagObservers() const override;
    void OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

private:
    const PassengerWeightConfig* config_;
    std::weak_ptr<SimEntity> transport_;
    CargoHold* reservedHold_ = nullptr;
    // Keeps the reserved hold alive as long as the reservation stands.
    std::shared_ptr<SimEntity> reservedHoldEntity_;
    bool forceOnly_ = false;
    // Set when the passenger leaves a transport, until it is in the world again.
    bool leftTransport_ = false;
    int32_t insideToken_ = NoFlagToken;
    int32_t transportTypeToken_ = NoFlagToken;
};

} // namespace Veltor::Common
