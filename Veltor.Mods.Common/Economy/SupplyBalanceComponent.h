#pragma once

// A participant's supply against its demand, on the participant's own
// entity. Its entities' contribution components report their signed amounts
// (UpdateEntity, RemoveEntity): positive ones make up the supply, the
// magnitudes of negative ones the demand. While the demand exceeds the
// supply the owner hears a reminder at the configured interval. A debug
// outage switches the owner's outage flag components on for a number of
// ticks; the debug option of unlimited supply holds both totals at zero
// while the contributions are still recorded.
//
// The totals are kept in 64 bits, so that many large contributions cannot
// wrap them; Supply, Demand and Excess answer them cut to the int32 range.
// The reminder runs on the engine clock, which differs between peers: its
// time is no part of the simulation's state.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Economy/SupplyState.h"
#include "Veltor.Mods.Common/Flags/SupplySource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MillisecondClock;
class ParticipantObject;
}

namespace Veltor::Common {

class DeveloperOptions;

class SupplyBalanceComponentConfig final : public ComponentConfig {
public:
    // Spoken and written reminders while the demand exceeds the supply.
    std::string SpeechNotification;
    std::string TextNotification;
    // Milliseconds between two reminders; 0 or below: no reminders.
    int32_t NotificationInterval = 10000;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SupplyBalanceComponent final : public Object,
                                     public SupplySource,
                                     public CreatedListener,
                                     public TickingComponent,
                                     public CommandReceiver {
public:
    // The debug command that starts an outage; its data is the length in
    // ticks.
    static constexpr std::string_view OutageCommand = "DevSupplyOutage";
    // The channel the reminder plays on.
    static constexpr std::string_view SpeechChannel = "Speech";

    SupplyBalanceComponent(SimEntity& entity, const SupplyBalanceComponentConfig& config);

    // The balance on the participant's own entity; null without either.
    static SupplyBalanceComponent* Of(const ParticipantObject* participant);

    const SupplyBalanceComponentConfig& Config() const noexcept { return config_; }
    int32_t Supply() const override;
    int32_t Demand() const override;
    // Supply - demand.
    int32_t Excess() const;
    SupplyState State() const noexcept;
    bool OverDemanded() const noexcept { return overDemanded_; }
    // What the entity's components last reported, 0 for an entity not
    // recorded.
    int64_t ContributionOf(const SimEntity& entity) const;
    // Unlimited supply: the owner's debug commands are allowed and its
    // unlimited-supply switch is on.
    bool Unlimited() const noexcept;

    int32_t OutageRemaining() const noexcept { return outageRemaining_; }
    int32_t OutageDuration() const noexcept { return outageDuration_; }
    bool NoticesEnabled() const noexcept { return noticesEnabled_; }
    void SetNoticesEnabled(bool value) noexcept { noticesEnabled_ = value; }
    int64_t LastNoticeTime() const noexcept { return lastNoticeTime_; }

    // The reminders' clock; the steady clock unless a test gives another,
    // which must outlive the component.
    void SetClock(const MillisecondClock& clock) noexcept { clock_ = &clock; }

    // Records the sum of the entity's enabled contribution components; the
    // totals follow unless unlimited supply holds them. Nothing for an
    // entity outside the world.
    void UpdateEntity(SimEntity& entity);
    // Forgets an entity that has left the world (nothing while it is still
    // in it).
    void RemoveEntity(SimEntity& entity);

    // Starts (or restarts) an outage of the given ticks.
    void StartOutage(int32_t duration);
    // Brings every outage flag component of the owner's live entities up to
    // date with the outage.
    void ApplyOutage();
    // Tells every supply-state listener of the owner's live entities.
    void NotifyStateChanged();
    // Sends the state again, for a listener that asks for it.
    void RefreshState() { NotifyStateChanged(); }

    void Created(SimEntity& entity) override;
    // Unlimited-supply changes, then the reminder, then the outage countdown.
    void Tick(SimEntity& entity) override;
    // The outage command, while the owner's debug commands are allowed.
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Add(int64_t amount) noexcept;
    void Subtract(int64_t amount) noexcept;
    void UpdateState();
    bool DebugCommandsAllowed() const noexcept;
    // The owner's entities that are in the world, alive and still its own,
    // with their component of the kind, in registry order.
    template <class T>
    void ForOwnedLive(const auto& action);

    SimEntity* entity_;
    const SupplyBalanceComponentConfig& config_;
    const DeveloperOptions* debugOptions_ = nullptr;
    const MillisecondClock* clock_;
    // Entity ID -> its last recorded contribution, in the order first seen.
    OrderedMap<uint32_t, int64_t> contributions_;
    int64_t supply_ = 0;
    int64_t demand_ = 0;
    int32_t outageRemaining_ = 0;
    int32_t outageDuration_ = 0;
    bool noticesEnabled_;
    int64_t lastNoticeTime_ = 0;
    bool overDemanded_ = false;
    bool wasOverDemanded_ = false;
    bool unlimitedSeen_ = false;
    SupplyState lastState_ = SupplyState::Normal;
};

} // namespace Veltor::Common
