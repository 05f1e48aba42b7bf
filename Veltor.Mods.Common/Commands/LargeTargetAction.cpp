/*
 * Approaches a target and, once there, leaves the entry itself to a frame-end task, which shows a
 * flash, tells listeners and acceptors, and may then kill or remove the entering entity. CanActOn
 * records the target together with its acceptors, and both Accepted and the task work from that
 * record. Acceptors and listeners are raw pointers into the components of the two entities, so
 * they are good only while those entities live.
 */
#include "Veltor.Mods.Common/Commands/LargeTargetAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"

#include <fmt/format.h>

namespace Veltor::Common {

LargeTargetAction::LargeTargetAction(SimEntity& entity, CommandTarget target, std::shared_ptr<const Object> settings,
                                     int32_t data, std::array<int32_t, 3> values, int32_t extraValue,
                                     int32_t completionMode, int32_t value, std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), value, lineColour), settings_(std::move(settings)), data_(data),
      values_(values), extraValue_(extraValue), completionMode_(completionMode) {
    // Checked here rather than when the flash is made at the frame end.
    if (values[1] < 1)
        throw ArgumentOutOfRangeError(fmt::format("The flash interval must be at least 1, not {}.", values[1]),
                                      "values");
    // Collected once, from the entering entity; listeners it gains later are not told.
    for (EntryMadeListener& listener : entity.All<EntryMadeListener>()) listeners_.push_back(&listener);
}

const TypeInfo& LargeTargetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LargeTargetAction>("LargeTargetAction").Base<ApproachTargetAction>();
    return info;
}

bool LargeTargetAction::CanActOn(SimEntity& entity, SimEntity& target) {
    // Target and acceptors are replaced together, before Accepted reads them, so that pointers
    // from an earlier target are never asked about the new one.
    target_ = target.weak_from_this();
    acceptors_.clear();
    for (EntryAcceptor& acceptor : target.All<EntryAcceptor>()) acceptors_.push_back(&acceptor);
    if (Accepted(entity)) return true;
    Cancel(entity, true);
    return false;
}

// A target that is gone gives false before the raw acceptor pointers are touched. After that, one
// refusal decides.
bool LargeTargetAction::Accepted(const SimEntity& entity) const {
    const SimEntity* target = EnteredTarget();
    if (target == nullptr) return false;
    for (const EntryAcceptor* acceptor : acceptors_)
        if (!acceptor->AcceptsEntry(*target, entity)) return false;
    return true;
}

bool LargeTargetAction::OnReached(SimEntity& entity, SimEntity& target) {
    // A replacement of the first target is asked again.
    if (&target != EnteredTarget() && !CanActOn(entity, target)) return true;
    // The task shares ownership of action, entity and target, which keeps the raw pointers usable
    // until the frame end.
    entity.World().AddFrameEndTask(EntryTask(std::static_pointer_cast<LargeTargetAction>(shared_from_this()),
                                             entity.shared_from_this(), target.shared_from_this()));
    return true;
}

std::function<void(SimulationWorld&)> LargeTargetAction::EntryTask(std::shared_ptr<LargeTargetAction> action,
                                                                   std::shared_ptr<SimEntity> entity,
                                                                   std::shared_ptr<SimEntity> target) {
    return
        [action = std::move(action), entity = std::move(entity), target = std::move(target)](SimulationWorld& world) {
            // Things may change between arrival and frame end, so target and acceptance are
            // checked once more.
            if (action->EnteredTarget() != target.get() || !target->InWorld() || target->Disposed()) return;
            if (!action->Accepted(*entity)) return;
            const std::array<int32_t, 3>& v = action->values_;
            // Values of {3, 4, 4} give a count of 3, an interval of 4 and a delay of 4.
            auto flash = std::make_unique<FlashEntityEffect>(target, v[0], v[1], v[2]);
            flash->SetColourTint(ArgbColor::FromArgb(0xFFFFFFFF), 0.5f);
            world.AddEffect(std::move(flash));
            // Listeners and acceptors hear of the entry before this task kills or removes the
            // entity.
            for (EntryMadeListener* listener : action->listeners_) listener->EntryMade(*entity);
            for (EntryAcceptor* acceptor : action->acceptors_) acceptor->Entered(*target, *entity, v);
            if (action->completionMode_ == KillEntity) {
                // An acceptor may already have killed the entity, or taken it out of the world,
                // hence the checks in both branches. Other modes leave it as it is.
                if (Health* health = entity->GetOrDefault<Health>(); health != nullptr && !entity->IsDead())
                    health->Kill(*entity, entity.get(), {});
            } else if (action->completionMode_ == RemoveEntity) {
                if (entity->InWorld()) world.RemoveEntity(*entity);
            }
        };
}

} // namespace Veltor::Common
