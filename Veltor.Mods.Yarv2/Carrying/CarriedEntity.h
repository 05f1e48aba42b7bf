#pragma once

// The passenger side of carrying. It gives its entity a carry type and a
// weight, offers the enter command against a carrier whose hold accepts
// that type, queues the boarding for it, holds at most one reservation in
// one hold at a time, and raises flags on its own entity while it rides
// (RidingFlag in any carrier, the flag of CarrierTypeFlags for the
// carrier's type). The hold sets and clears the carrier reference as it
// loads and unloads.
//
// A passenger that dies or is disposed gives its reservation up, so that
// no carrier waits for it for ever; disposed while it rides in a living
// carrier, it has that carrier take it out at the end of the frame.
//
// Records come from peers: an enter command that does not fit is ignored.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarryingNotices.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor::Common {
struct DamageEvent;
}

namespace Veltor::Yarv2 {

class CarrierHold;

class CarriedEntity final : public Object,
                            public Common::CommandIssuer,
                            public CommandReceiver,
                            public FlagObserverSource,
                            public Common::DeathListener,
                            public EntityDisposingListener,
                            public PassengerEnteredNotice,
                            public PassengerExitedNotice {
public:
    static constexpr std::string_view EnterCommand = "EnterCarrier";
    static constexpr int32_t EnterPriority = 5;

    // NullReferenceError for a null configuration.
    explicit CarriedEntity(const CarriedEntityConfig* config);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const CarriedEntityConfig& Config() const noexcept { return *config_; }
    // Null while not carried.
    std::shared_ptr<SimEntity> Carrier() const { return carrier_.lock(); }
    // Only the hold writes it.
    void SetCarrier(const std::shared_ptr<SimEntity>& carrier) { carrier_ = carrier; }
    CarrierHold* ReservedHold() const noexcept { return reservedHold_; }
    // The hold took the passenger in: the reservation is spent.
    void ForgetReservation() noexcept {
        reservedHold_ = nullptr;
        reservedCarrier_.reset();
    }
    bool RequireForce() const noexcept { return requireForce_; }
    int32_t RidingToken() const noexcept { return ridingToken_; }
    int32_t TypeToken() const noexcept { return typeToken_; }

    // Tests -----------------------------------------------------------------

    // The carrier's hold configuration lists CarryType.
    bool IsAcceptedBy(const SimEntity& carrier) const;
    bool CanEnter(const CarrierHold& hold) const;
    bool CanEnter(const SimEntity& carrier) const;
    // Under RequireForceFlag only with the force modifier.
    bool CanTargetCarrier(const SimEntity& target, int32_t modifiers) const;

    // Reservation -----------------------------------------------------------

    // Gives up a reservation in another hold first; false leaves none.
    bool Reserve(SimEntity& entity, CarrierHold& hold);
    void Unreserve(SimEntity& entity);

    // Command ---------------------------------------------------------------

    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // Queues the boarding; an entity target must be enterable and accept
    // this carry type, other target kinds (a frozen image) board at once.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // Riding ----------------------------------------------------------------

    void OnEntered(SimEntity& passenger, SimEntity& carrier) override;
    void OnExited(SimEntity& passenger, SimEntity& carrier) override;

    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override;
    void Disposing(SimEntity& entity) override;

    std::vector<FlagObserver> FlagObservers() const override;
    void OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels);

private:
    const CarriedEntityConfig* config_;
    std::weak_ptr<SimEntity> carrier_;
    CarrierHold* reservedHold_ = nullptr;
    // Keeps the reserved hold alive while the reservation stands.
    std::shared_ptr<SimEntity> reservedCarrier_;
    bool requireForce_ = false;
    int32_t ridingToken_ = NoFlagToken;
    int32_t typeToken_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
