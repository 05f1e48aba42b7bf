/*
 * Alternates between an inner action and attacks, both run as children, with runningInner_ telling
 * which of the two the current child is. Each tick scans first unless attacks are running, swaps
 * the children when a target turns up, and then steps the child itself. The end of the inner
 * action ends the whole action, while the end of a fight leads to another scan.
 */
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/OnTheWayTargeting.h"
#include "Veltor.Mods.Common/Movement/Air/ScanOrderFlags.h"

namespace Veltor::Common {

ScanAndAttackAction::ScanAndAttackAction(SimEntity& entity, InnerFactory makeInner, bool alternateFlag)
    : makeInner_(std::move(makeInner)), autoTarget_(entity.GetOrDefault<OnTheWayTargeting>()),
      orderFlags_(entity.GetOrDefault<ScanOrderFlags>()), alternateFlag_(alternateFlag) {
    if (!makeInner_) throw ArgumentNullError("makeInner");
    // Tick has to run before the child to be able to scan and replace it, which is why it calls
    // TickChild itself.
    SetChildHasPriority(false);
}

const TypeInfo& ScanAndAttackAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScanAndAttackAction>("ScanAndAttackAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

Generator<TargetLineNode> ScanAndAttackAction::TargetLineNodes(const SimEntity& entity) const {
    // The factory only builds an action; nothing of the entity changes.
    std::shared_ptr<const EntityAction> inner = makeInner_(const_cast<SimEntity&>(entity));
    for (const TargetLineNode& line : TargetLineNodesOf(std::move(inner), entity)) co_yield line;
}

void ScanAndAttackAction::StartInner(SimEntity& entity) {
    runningInner_ = true;
    if (std::shared_ptr<EntityAction> inner = makeInner_(entity)) QueueChild(std::move(inner));
}

void ScanAndAttackAction::OnFirstRun(SimEntity& entity) {
    // The inner action is not started here: the first Tick scans before it builds one, so a target
    // already in reach is fought before any move.
    if (autoTarget_ != nullptr && orderFlags_ != nullptr) {
        flagToken_ = entity.GrantFlag(alternateFlag_ ? orderFlags_->AlternateOrderFlag() : orderFlags_->OrderFlag());
        return;
    }
    StartInner(entity);
}

bool ScanAndAttackAction::Tick(SimEntity& entity) {
    if (IsCanceling() || autoTarget_ == nullptr || orderFlags_ == nullptr) return TickChild(entity);
    // While the attacks run, no scanning: they decide when the fight is over.
    if (ChildAction() == nullptr || runningInner_) {
        // Pursuit needs the switch and a stance above holding ground; the
        // first scan after a fight does not wait out the scan pause.
        const bool pursue = autoTarget_->MayMoveNow();
        foundTarget_ = autoTarget_->ScanForTarget(entity, pursue, true, !runningInner_);
        if (foundTarget_.Kind() != TargetKind::None) {
            // Cleared before the attacks are queued, so no further scan happens while the
            // cancelled inner action winds down and the attacks follow it.
            runningInner_ = false;
            if (std::shared_ptr<EntityAction> child = ChildAction()) child->Cancel(entity, false);
            for (std::shared_ptr<EntityAction>& action : autoTarget_->AttacksOnTheWay(entity, foundTarget_, pursue))
                QueueChild(std::move(action));
        }
        // Reached without a child when the scan found nothing, or when a target brought no attacks
        // and nothing was running.
        if (ChildAction() == nullptr) StartInner(entity);
    }
    if (!TickChild(entity)) return false;
    // The child is over. After the inner action this is true and ends the action; after attacks it
    // is false, and the next tick scans again with no child.
    return runningInner_;
}

void ScanAndAttackAction::OnLastRun(SimEntity& entity) {
    if (flagToken_ != NoFlagToken) flagToken_ = entity.RevokeFlag(flagToken_);
}

std::vector<CommandTarget> ScanAndAttackAction::Targets() const {
    if (std::shared_ptr<EntityAction> child = ChildAction()) return child->Targets();
    return {};
}

} // namespace Veltor::Common
