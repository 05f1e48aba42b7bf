/*
 * Tracks which berth host an entity uses and answers questions about hosts by asking the entity's
 * berth clients. An order passes through the target rule, IssueCommand and OnCommand, which queues
 * an approach action; entering and leaving then go through Activate and Deactivate. Both sides of
 * that state pair a raw host pointer with a weak reference to the host's entity, so a destroyed
 * host reads as null. The host searches first gather the hosts that some client accepts and leave
 * the final pick to PickBestHost. OnCreated must run before the client list and the entity are
 * used.
 */
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthClient.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/EntityCommandTargeter.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The issuing, feedback and command handlers share this filter, so they agree on which two names
// belong to the switch.
bool IsBerthCommand(std::string_view name) { return name == CommandNames::Berth || name == CommandNames::ForceBerth; }

// Widens to 64 bits before subtracting, so neither the difference nor the squares overflow 32
// bits. Cells (2, 3) and (5, 7) give 9 + 16 = 25. No root is taken, so distance grows
// quadratically against the linear occupancy term in PickBestHost.
int64_t HandlerSwitchSquaredCellDistance(PackedCell a, PackedCell b) {
    const int64_t dx = int64_t{a.X()} - b.X();
    const int64_t dy = int64_t{a.Y()} - b.Y();
    return dx * dx + dy * dy;
}

} // namespace

HandlerSwitchConfig::HandlerSwitchConfig()
    : TargetCursor(CommandNames::DefaultPointer), BlockedTargetCursor(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

// The switch receives a plain pointer to this config and reads its settings through it later, so
// the config has to outlive every switch it creates.
std::unique_ptr<Object> HandlerSwitchConfig::Create(EntityInitContext&) const {
    return std::make_unique<HandlerSwitch>(this);
}

const TypeInfo& HandlerSwitchConfig::StaticType() {
    using C = HandlerSwitchConfig;
    // The quoted names are the keys used in the settings, so renaming one breaks existing settings
    // even if the member keeps its name. The static reference means the description is built once,
    // on the first call.
    static const TypeInfo& info = TypeInfo::Describe<C>("HandlerSwitchConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ServiceCondition", &C::ServiceCondition)
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("BlockedTargetCursor", &C::BlockedTargetCursor)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("RetryWaitTicks", &C::RetryWaitTicks)
                                      .Field("OccupancyWeight", &C::OccupancyWeight)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Creatable();
    return info;
}

HandlerSwitch::HandlerSwitch(const HandlerSwitchConfig* config) : ConditionalComponentOf(config) {}

const TypeInfo& HandlerSwitch::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HandlerSwitch>("HandlerSwitch")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

// Caches plain pointers to the clients found at this moment; a client added later is not seen.
// Clearing first keeps a repeated call from listing a client twice. The order found here is the
// order in which clients are later asked and notified.
void HandlerSwitch::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    entity_ = &entity;
    clients_.clear();
    for (BerthClient& client : entity.All<BerthClient>()) clients_.push_back(&client);
}

// Turns use before OnCreated into a clear error instead of a null dereference. The world-wide host
// search and PickBestHost depend on it.
SimEntity& HandlerSwitch::RequireEntity() const {
    if (entity_ == nullptr) throw NullReferenceError("A handler switch is used before its entity is created.");
    return *entity_;
}

// Sets only the entity half of the active pair. ActiveHost() needs both halves: it returns null
// while this reference is empty or expired, whatever the raw host pointer holds.
void HandlerSwitch::SetActiveHostEntity(SimEntity* hostEntity) {
    activeHostEntity_ = hostEntity != nullptr ? hostEntity->weak_from_this() : std::weak_ptr<SimEntity>();
}

// Not a pure getter: once the left host is no longer busy with this switch, or its entity is gone,
// the leaving record is dropped for good and the active host answers from then on.
BerthHost* HandlerSwitch::GetCurrent() {
    if (BerthHost* leaving = LeavingHost(); leaving != nullptr && leaving->IsBusy(*this)) return leaving;
    leavingEntity_.reset();
    leavingHost_ = nullptr;
    return ActiveHost();
}

// Notices about other entities are ignored. The hosts are told before the fields are reset,
// because ActiveHost() and LeavingHost() read those same fields.
void HandlerSwitch::Disposing(SimEntity& entity) {
    if (&entity != entity_) return;
    if (BerthHost* active = ActiveHost()) active->Forget(*this);
    if (BerthHost* leaving = LeavingHost()) leaving->Forget(*this);
    activeHost_ = nullptr;
    activeHostEntity_.reset();
    leavingHost_ = nullptr;
    leavingEntity_.reset();
}

void HandlerSwitch::Deactivate() {
    BerthHost* old = ActiveHost();
    // Without a live host there is nobody to notify. The reset still matters, as the raw pointer
    // may remain after its entity expired. An earlier leaving host stays recorded.
    if (old == nullptr) {
        activeHost_ = nullptr;
        activeHostEntity_.reset();
        return;
    }
    // The state is moved over before OnLeave, so a host that calls back into the switch already
    // finds itself as the leaving host and no active one. An older leaving host is overwritten
    // here.
    leavingHost_ = old;
    leavingEntity_ = activeHostEntity_;
    activeHost_ = nullptr;
    activeHostEntity_.reset();
    old->OnLeave(*this);
}

// The old host is left before the new one is asked, so a refusal does not bring the old one back.
// After a refusal the leaving record survives and GetCurrent can still return that host while it
// is busy; a successful entry clears it.
bool HandlerSwitch::Activate(SimEntity& hostEntity, BerthHost* host) {
    if (host == nullptr) return false;
    if (host == ActiveHost()) return true;
    Deactivate();
    if (!host->TryEnter(hostEntity, *this)) return false;
    activeHost_ = host;
    SetActiveHostEntity(&hostEntity);
    leavingHost_ = nullptr;
    leavingEntity_.reset();
    return true;
}

void HandlerSwitch::NotifyAll(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) {
    for (BerthClient* client : clients_) client->OnBerthStarted(entity, hostEntity, host);
}

bool HandlerSwitch::AllHandlersAllow(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) {
    if (IsDisabled()) return true;
    bool all = true;
    // The client is called on the left of the && on purpose: with the operands swapped, the first
    // refusal would short-circuit the remaining calls. With no clients the answer is true.
    for (BerthClient* client : clients_) all = client->AllowsLeave(entity, hostEntity, host) && all;
    return all;
}

// Clients are told before Deactivate, so during their callback the switch has not yet moved the
// host from active to leaving.
void HandlerSwitch::NotifyAllAndDeactivate(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) {
    for (BerthClient* client : clients_) client->OnBerthEnded(entity, hostEntity, host);
    Deactivate();
}

// One accepting client is enough, and the search stops there. A disabled switch answers false here
// but true in AllHandlersAllow, so a visit in progress winds down while a new one cannot start.
bool HandlerSwitch::AnyClientAccepts(const SimEntity& hostEntity, const BerthHost& host, bool forced,
                                     bool queued) const {
    if (IsDisabled()) return false;
    for (const BerthClient* client : clients_)
        if (client->CanBerthAt(hostEntity, host, forced, queued)) return true;
    return false;
}

bool HandlerSwitch::AnyClientCanUseKinds(BerthKindSet kinds, bool forced) const {
    if (IsDisabled()) return false;
    for (const BerthClient* client : clients_)
        if (client->CanUseKinds(kinds, forced)) return true;
    return false;
}

// Shared loop of the three AnyHostOn... queries: true as soon as one pair of client and host
// passes the test, false for a target without hosts, for an entity without clients or while
// disabled.
template <class Test>
bool HandlerSwitch::AnyHostOn(const SimEntity& target, Test test) const {
    if (IsDisabled()) return false;
    for (const BerthHost& host : target.All<BerthHost>())
        for (const BerthClient* client : clients_)
            if (test(*client, host)) return true;
    return false;
}

bool HandlerSwitch::AnyHostOnEntityAccepted(const SimEntity& target, bool forced, bool queued) const {
    return AnyHostOn(target, [&](const BerthClient& client, const BerthHost& host) {
        return client.CanBerthAt(target, host, forced, queued);
    });
}

bool HandlerSwitch::AnyHostOnEntityUsable(const SimEntity& target, bool forced) const {
    return AnyHostOn(target, [&](const BerthClient& client, const BerthHost& host) {
        return client.CanUseKinds(host.HostKinds(), forced);
    });
}

bool HandlerSwitch::AnyHostOnEntityWouldBerth(const SimEntity& target, bool forced, bool queued) const {
    return AnyHostOn(target, [&](const BerthClient& client, const BerthHost& host) {
        return client.WouldBerthAt(target, host, forced, queued);
    });
}

std::vector<BerthClient*> HandlerSwitch::ClientsFor(BerthKindSet kinds, bool forced) const {
    std::vector<BerthClient*> found;
    for (BerthClient* client : clients_)
        if (client->CanUseKinds(kinds, forced)) found.push_back(client);
    return found;
}

HostChoice HandlerSwitch::ChooseHost(const BerthHost* excluded, BerthKindSet kinds, bool forced, bool queued) const {
    // An empty kind set means no filtering by kind, so every client is a candidate; CanUseKinds is
    // then not asked, though the forced flag still reaches CanBerthAt.
    const std::vector<BerthClient*> candidates = kinds.IsEmpty() ? clients_ : ClientsFor(kinds, forced);
    std::vector<std::pair<SimEntity*, BerthHost*>> hosts;
    RequireEntity().World().Components().ForEach<BerthHost>([&](auto&& hostEntity, BerthHost& host) {
        if (&host == excluded || !host.IsAvailable()) return;
        // The host's own entity is preferred, with the entity it is registered under as the
        // fallback. The choice matters because clients judge this entity and the caller receives
        // it in the result.
        SimEntity& owner = host.HostEntity() != nullptr ? *host.HostEntity() : *&hostEntity;
        for (const BerthClient* client : candidates)
            if (client->CanBerthAt(owner, host, forced, queued)) {
                hosts.emplace_back(&owner, &host);
                // Returning ends the work for this host only, so a host accepted by several
                // clients is listed once.
                return;
            }
    });
    return PickBestHost(hosts);
}

// Searches one entity's hosts and, unlike ChooseHost, neither excludes a host nor asks
// IsAvailable; acceptance by a client alone decides. The const is cast away because HostChoice
// hands out a mutable entity pointer.
HostChoice HandlerSwitch::ChooseHostOnEntity(const SimEntity& target, BerthKindSet kinds, bool forced,
                                             bool queued) const {
    const std::vector<BerthClient*> candidates = kinds.IsEmpty() ? clients_ : ClientsFor(kinds, forced);
    std::vector<std::pair<SimEntity*, BerthHost*>> hosts;
    auto* hostEntity = const_cast<SimEntity*>(&target);
    for (BerthHost& host : target.All<BerthHost>())
        for (const BerthClient* client : candidates)
            if (client->CanBerthAt(target, host, forced, queued)) {
                hosts.emplace_back(hostEntity, &host);
                break;
            }
    return PickBestHost(hosts);
}

HostChoice HandlerSwitch::PickBestHost(const std::vector<std::pair<SimEntity*, BerthHost*>>& candidates) const {
    if (candidates.empty()) return {};
    SimEntity& entity = RequireEntity();
    const GridMap& map = *entity.World().Map();
    GroundMover* mover = GroundMover::Of(entity);
    const int64_t weight = Config().OccupancyWeight;

    // Without a mover no path can be searched, so straight distance stands in. With weight 12, a
    // host 3 cells away holding 2 visitors costs 9 + 24 = 33 and loses to an empty one 5 cells
    // away at 25. The strict comparison keeps the earlier candidate on a tie.
    if (mover == nullptr) {
        const PackedCell own = entity.Location();
        std::size_t best = 0;
        int64_t bestCost = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const BerthHost& host = *candidates[i].second;
            const int64_t cost = HandlerSwitchSquaredCellDistance(map.CellOfPosition(host.BerthPosition()), own) +
                                 weight * host.Occupancy();
            if (i == 0 || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        return {true, candidates[best].first, candidates[best].second};
    }

    // One candidate per cell, the first; one search to any of their cells,
    // entering a host's cell costing its occupancy.
    std::vector<PackedCell> cells;
    // Runs parallel to cells: entry n is the index in candidates of the first host found on
    // cells[n]. The two must grow together, since both the extra cost and the final lookup go
    // through this mapping.
    std::vector<std::size_t> firstOfCell;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const PackedCell cell = map.CellOfPosition(candidates[i].second->BerthPosition());
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) continue;
        cells.push_back(cell);
        firstOfCell.push_back(i);
    }
    // Cells that hold no candidate cost nothing extra. With weight 12 a host with 3 visitors adds
    // 36. The product is computed in 64 bits and clamped before narrowing, so a large occupancy
    // cannot wrap and a negative weight counts as 0.
    const CustomCostFunction extraCost = [&](PackedCell cell) -> int32_t {
        const auto at = std::find(cells.begin(), cells.end(), cell);
        if (at == cells.end()) return 0;
        const int64_t cost = weight * candidates[firstOfCell[at - cells.begin()]].second->Occupancy();
        return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, 0x7FFE));
    };
    const CellPath path = mover->PathFinder().FindPathToCells(mover->Rules(), &mover->Identity(), mover->Location(),
                                                              cells, 0, extraCost, nullptr, false);
    if (path.empty()) return {};
    // The front of the path is taken as its destination and matched against the candidate cells.
    // An empty path or a front that matches no candidate gives a choice with Found false, even
    // though candidates existed.
    const auto at = std::find(cells.begin(), cells.end(), path.front());
    if (at == cells.end()) return {};
    const auto& chosen = candidates[firstOfCell[at - cells.begin()]];
    return {true, chosen.first, chosen.second};
}

// The callbacks capture this switch by raw pointer, so the rule must not be used after the switch
// is gone. They evaluate when called and so follow later changes of clients, flags and disabling.
// The two acceptance checks differ only in the queued argument: true for the first, false for the
// second.
Generator<std::shared_ptr<CommandTargetRule>> HandlerSwitch::GetTargetRules(const SimEntity&) {
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<EntityCommandTargeter>(
        Config().TargetCursor, Config().BlockedTargetCursor,
        // With a service condition that does not hold, only forced berthing.
        [this] { return Config().ServiceCondition != nullptr && !serviceConditionMet_; },
        [this](const SimEntity& target, bool forced, bool) { return AnyHostOnEntityAccepted(target, forced, true); },
        [this](const SimEntity& target, bool forced) { return AnyHostOnEntityAccepted(target, forced, false); });
    co_yield rule;
}

// Passes the rule's own name on, which is how the difference between plain and forced berthing
// reaches OnCommand. Nullopt means the rule belongs to another issuer.
std::optional<CommandRecord> HandlerSwitch::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                         const CommandTarget& target, bool queued) {
    if (!IsBerthCommand(rule.CommandName())) return std::nullopt;
    return CommandRecord::CreateWithTarget(rule.CommandName(), entity.shared_from_this(), target, queued);
}

// The target kind is tested first, because the entity is dereferenced below. This asks
// WouldBerthAt, whereas the target rule asks CanBerthAt, so an order may be offered and still give
// no feedback.
std::optional<std::string> HandlerSwitch::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Target().Kind() != TargetKind::Entity || IsDisabled() || !IsBerthCommand(command.Name()))
        return std::nullopt;
    if (!AnyHostOnEntityWouldBerth(*command.Target().TargetEntity(), command.Name() == CommandNames::ForceBerth,
                                   command.Queued()))
        return std::nullopt;
    return Config().CommandFeedback;
}

void HandlerSwitch::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsBerthCommand(command.Name())) return;
    if (command.Target().Kind() != TargetKind::Entity) return;
    // Both names lead to the same action; the forced flag is all that remains of the difference.
    const bool forced = command.Name() == CommandNames::ForceBerth;
    entity.QueueAction(command.Queued(),
                       std::make_shared<HandlerApproachAction>(entity, command.Target().TargetEntity().get(), nullptr,
                                                               forced, true, Config().TargetLineColor));
    IssueCommandFollowUp(entity);
}

// Without a service condition serviceConditionMet_ stays false, which is why GetTargetRules tests
// the condition pointer too. With one, it is also false until the first notification. The cast is
// needed because this const method hands out a callback that later writes the field, and the raw
// pointer requires the switch to outlive the observer.
Generator<FlagObserver> HandlerSwitch::GetFlagObservers() const {
    for (const FlagObserver& observer : ConditionalComponent::GetFlagObservers()) co_yield observer;
    if (Config().ServiceCondition == nullptr) co_return;
    auto* self = const_cast<HandlerSwitch*>(this);
    auto notifier = std::make_shared<const FlagNotifier>([self](SimEntity&, const StateFlagLevels& levels) {
        self->serviceConditionMet_ = self->Config().ServiceCondition->Evaluate(levels);
    });
    FlagObserver observer{std::move(notifier), Config().ServiceCondition->FlagNames()};
    co_yield observer;
}

} // namespace Veltor::Common
