/*
 * Builds the whole set-down as a chain of child actions queued on the first run. Whatever depends
 * on the moment, such as the load, the wait time and, for a landing on the spot, the current cell,
 * is read then and not at construction. Construction checks only for the carrier component;
 * whether it holds anything is left to the first run.
 */
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"
#include "Veltor.Mods.Common/Transport/Links/NestedTargetAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

EntityCarrier& RequireCarrier(const SimEntity& entity) {
    EntityCarrier* carrier = entity.GetOrDefault<EntityCarrier>();
    if (carrier == nullptr) throw NullReferenceError(fmt::format("{} carries nothing to set down.", entity.ToString()));
    return *carrier;
}

} // namespace

TargetAction::TargetAction(SimEntity& entity, CommandTarget target, int32_t landingRange, int32_t value,
                           std::optional<ArgbColor> lineColour)
    : carrier_(&RequireCarrier(entity)), target_(std::move(target)), landingRange_(landingRange), value_(value),
      lineColour_(lineColour) {}

// The target stays a default one until the first run replaces it with the entity's cell, so
// Target() gives no real destination before then.
std::shared_ptr<TargetAction> TargetAction::Here(SimEntity& entity, int32_t landingRange, int32_t value,
                                                 std::optional<ArgbColor> lineColour) {
    auto action = std::make_shared<TargetAction>(entity, CommandTarget(), landingRange, value, lineColour);
    action->landHere_ = true;
    return action;
}

const TypeInfo& TargetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TargetAction>("TargetAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

void TargetAction::OnFirstRun(SimEntity& entity) {
    if (carrier_->Carried() == nullptr) return;
    if (landHere_) target_ = CommandTarget::Cell(*entity.World().Map(), entity.Location(), 0);
    // The queue order is the order of the set-down: the wait must come before the release, and the
    // climb last. NestedTargetAction is constructed here, so a missing model frame or facing
    // throws on the first run, not when this action is made.
    QueueChild(MoveAction::WithinRange(entity, target_, landingRange_));
    QueueChild(std::make_shared<WaitTicksAction>(carrier_->WaitTicks(), false));
    QueueChild(std::make_shared<NestedTargetAction>(entity));
    QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
}

Generator<TargetLineNode> TargetAction::TargetLineNodes(const SimEntity&) const {
    return SingleTargetLine(target_, lineColour_);
}

} // namespace Veltor::Common
