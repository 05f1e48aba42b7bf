/*
 * Takes an entity to its reserved host by queueing two child actions in turn: OnFirstRun queues
 * the set-down and Tick the landing. Both ask LiveHost first, so a host lost in between ends the
 * trip without a landing. OnLastRun gives the reservation back, and the target lines follow
 * whichever child is current.
 */
#include "Veltor.Mods.Common/HostServices/ServiceAtHostStep.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/HostServices/IdleServiceHost.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/HostLandingAction.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"

namespace Veltor::Common {

ServiceAtHostStep::ServiceAtHostStep(SimEntity& host, IdleServiceHost& hostComponent, IdleHostServiceComponent& service,
                                     IdleServiceSettings settings)
    : host_(host.shared_from_this()), hostComponent_(&hostComponent), service_(&service),
      settings_(std::move(settings)) {}

const TypeInfo& ServiceAtHostStep::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ServiceAtHostStep>("ServiceAtHostStep").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

// Besides a living host and an enabled service, this requires the service to still reserve this
// very host, so a reservation moved elsewhere also yields null. The shared pointer returned keeps
// the host in existence while the caller uses it.
std::shared_ptr<SimEntity> ServiceAtHostStep::LiveHost() const {
    std::shared_ptr<SimEntity> host = host_.lock();
    if (host == nullptr || host->IsDead() || service_->IsDisabled() || service_->ReservedHost() != host.get())
        return nullptr;
    return host;
}

void ServiceAtHostStep::OnFirstRun(SimEntity& entity) {
    if (IsCanceling()) return;
    const std::shared_ptr<SimEntity> host = LiveHost();
    if (host == nullptr) return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("A service step runs in a world without a map.");
    // Without a dock cell the set-down aims at the host's own location.
    const PackedCell cell = settings_.DockCell.value_or(host->Location());
    QueueChild(std::make_shared<TargetAction>(entity, CommandTarget::Cell(*map, cell, 0), settings_.LandingRange,
                                              settings_.ServiceValue));
}

// Answers true in each case, with or without a landing queued: the step has no waiting of its own
// to do.
bool ServiceAtHostStep::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (const std::shared_ptr<SimEntity> host = LiveHost())
        QueueChild(std::make_shared<HostLandingAction>(entity, *host, 0));
    return true;
}

// Locks host_ directly instead of asking LiveHost, which answers null for a dead host or a
// disabled service; the reservation has to be released in those cases too.
void ServiceAtHostStep::OnLastRun(SimEntity&) {
    if (const std::shared_ptr<SimEntity> host = host_.lock()) service_->ReleaseHost(*host);
}

std::vector<CommandTarget> ServiceAtHostStep::Targets() const {
    const std::shared_ptr<SimEntity> host = host_.lock();
    if (host == nullptr) return {};
    return {CommandTarget::Entity(host)};
}

// The entity is held by reference across each yield, so it must outlive the generator. No child
// means no lines.
Generator<TargetLineNode> ServiceAtHostStep::TargetLineNodes(const SimEntity& entity) const {
    std::shared_ptr<const EntityAction> child = ChildAction();
    if (child == nullptr) co_return;
    if (TypeCast<HostLandingAction>(child.get()) == nullptr) {
        for (const TargetLineNode& line : TargetLineNodesOf(std::move(child), entity)) co_yield line;
        co_return;
    }
    const std::shared_ptr<SimEntity> host = host_.lock();
    if (host == nullptr) co_return;
    const ArgbColor colour = service_->Config().TargetLineColour;
    TargetLineNode toHost{CommandTarget::Entity(host), colour, nullptr};
    co_yield toHost;
    // No fallback to the host's location is needed here, because the first line already ends at
    // the host.
    if (!settings_.DockCell) co_return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) co_return;
    TargetLineNode toCell{CommandTarget::Cell(*map, *settings_.DockCell, 0), colour, nullptr};
    co_yield toCell;
}

} // namespace Veltor::Common
