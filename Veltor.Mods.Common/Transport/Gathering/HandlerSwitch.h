#pragma once

// The component through which an entity uses berth hosts. It collects the
// entity's berth clients when the entity is created and is berthed at no
// host or at exactly one; the host it has just left is remembered while
// that host is still busy with the entity. It answers the two berth
// commands (plain and forced) aimed at an entity, offers their target rule,
// and picks the best host among candidates: by one path search with the
// hosts' occupancy as extra cost for an entity with a ground mover, else by
// squared cell distance plus OccupancyWeight per occupant. Candidates come
// in registry order and the cheapest is the first of the lowest cost.
//
// A disabled switch accepts no host and gives no feedback, but lets its
// entity leave a host.

#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthKinds.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitchConfig.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class BerthClient;
class BerthHost;

// The outcome of a host search.
struct HostChoice {
    bool Found = false;
    SimEntity* HostEntity = nullptr;
    BerthHost* Host = nullptr;
};

class HandlerSwitch final : public ConditionalComponentOf<HandlerSwitchConfig>,
                            public CommandIssuer,
                            public CommandReceiver,
                            public EntityDisposingListener {
public:
    explicit HandlerSwitch(const HandlerSwitchConfig* config);

    // Null until the entity is created.
    SimEntity* Entity() const noexcept { return entity_; }
    const std::vector<BerthClient*>& Clients() const noexcept { return clients_; }
    SimEntity* ActiveHostEntity() const noexcept { return activeHostEntity_.lock().get(); }
    void SetActiveHostEntity(SimEntity* hostEntity);
    BerthHost* ActiveHost() const noexcept { return activeHostEntity_.expired() ? nullptr : activeHost_; }
    void SetActiveHost(BerthHost* host) noexcept { activeHost_ = host; }
    BerthHost* LeavingHost() const noexcept { return leavingEntity_.expired() ? nullptr : leavingHost_; }
    bool ServiceConditionMet() const noexcept { return serviceConditionMet_; }
    ArgbColor TargetLineColor() const noexcept { return Config().TargetLineColor; }
    int32_t OccupancyWeight() const noexcept { return Config().OccupancyWeight; }
    int32_t RetryWait() const noexcept { return Config().RetryWaitTicks; }

    // The entity goes: its hosts drop the reservation they hold for it, so
    // that none keeps a pointer to this switch.
    void Disposing(SimEntity& entity) override;

    // The host left while it is still busy with the entity, else the
    // active host (or null).
    BerthHost* GetCurrent();
    // Leaves the active host (nothing without one); it becomes the leaving
    // host and hears that the entity leaves.
    void Deactivate();
    // True at once for the active host; otherwise leaves the active host
    // and offers the entity to this one. A refusal leaves nothing berthed.
    bool Activate(SimEntity& hostEntity, BerthHost* host);
    bool Activate(SimEntity& hostEntity, BerthHost& host) { return Activate(hostEntity, &host); }

    // The service at the host starts: every client hears it, in order.
    void NotifyAll(SimEntity& entity, SimEntity& hostEntity, BerthHost& host);
    // Whether the entity may leave: every client is asked, also after one
    // refused. True while disabled.
    bool AllHandlersAllow(SimEntity& entity, SimEntity& hostEntity, BerthHost& host);
    // The service ended: every client hears it, then the switch leaves.
    void NotifyAllAndDeactivate(SimEntity& entity, SimEntity& hostEntity, BerthHost& host);

    bool AnyClientAccepts(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const;
    bool AnyClientCanUseKinds(BerthKindSet kinds, bool forced) const;
    bool AnyHostOnEntityAccepted(const SimEntity& target, bool forced, bool queued) const;
    bool AnyHostOnEntityAccepted(const SimEntity& target, bool forced) const {
        return AnyHostOnEntityAccepted(target, forced, true);
    }
    bool AnyHostOnEntityUsable(const SimEntity& target, bool forced) const;
    bool AnyHostOnEntityWouldBerth(const SimEntity& target, bool forced, bool queued) const;
    std::vector<BerthClient*> ClientsFor(BerthKindSet kinds, bool forced) const;

    // Among every available host of the world but the excluded one that a
    // candidate client accepts (every client for an empty kind set).
    HostChoice ChooseHost(const BerthHost* excluded, BerthKindSet kinds, bool forced, bool queued) const;
    // The same among the hosts of the target.
    HostChoice ChooseHostOnEntity(const SimEntity& target, BerthKindSet kinds, bool forced, bool queued) const;
    // The cheapest candidate for the entity; not found without one (or
    // without a path to any).
    HostChoice PickBestHost(const std::vector<std::pair<SimEntity*, BerthHost*>>& candidates) const;

    // CommandIssuer: one EntityCommandTargeter of priority 6.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // A berth command at an entity queues the berth action towards it.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // The base's observers, then the service condition's.
    Generator<FlagObserver> GetFlagObservers() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    SimEntity& RequireEntity() const;
    template <class Test>
    bool AnyHostOn(const SimEntity& target, Test test) const;

    SimEntity* entity_ = nullptr;
    std::vector<BerthClient*> clients_;
    std::weak_ptr<SimEntity> activeHostEntity_;
    BerthHost* activeHost_ = nullptr;
    std::weak_ptr<SimEntity> leavingEntity_;
    BerthHost* leavingHost_ = nullptr;
    bool serviceConditionMet_ = false;
};

} // namespace Veltor::Common
