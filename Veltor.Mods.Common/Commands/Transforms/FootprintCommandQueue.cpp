/*
 * Chains a command behind a footprint action, either the one the entity is running or a new one
 * from a free provider. The query and the queuing function share the same two lookups, so they
 * agree on which action or provider would serve. The queuing function also requires an initialized
 * entity.
 */
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

namespace Veltor::Common {

namespace {

// Only the current action counts, not one waiting behind it. The type is checked first because the
// static cast does not check it.
std::shared_ptr<TimedEntityAction> FootprintCommandQueueRunningFootprintAction(const SimEntity& entity) {
    std::shared_ptr<EntityAction> current = entity.CurrentAction();
    return current != nullptr && TypeCast<TimedEntityAction>(current.get()) != nullptr
               ? std::static_pointer_cast<TimedEntityAction>(current)
               : nullptr;
}

// List order decides between several free providers.
FootprintActionProvider* FreeProvider(const std::vector<FootprintActionProvider*>& providers) {
    for (FootprintActionProvider* p : providers)
        if (p->IsFootprintActionEnabled() && !p->IsFootprintActionBusy()) return p;
    return nullptr;
}

} // namespace

bool CanQueueBehindFootprintAction(const SimEntity& entity, const std::vector<FootprintActionProvider*>& providers) {
    return FootprintCommandQueueRunningFootprintAction(entity) != nullptr || FreeProvider(providers) != nullptr;
}

bool QueueBehindFootprintAction(SimEntity& entity, const std::vector<FootprintActionProvider*>& providers,
                                const CommandRecord& command, std::optional<ArgbColor> lineColour) {
    if (!entity.Initialized()) return false;
    std::shared_ptr<TimedEntityAction> leading = FootprintCommandQueueRunningFootprintAction(entity);
    const bool reused = leading != nullptr;
    // The provider is not asked CanStart, so an action can be queued here while its footprint is
    // blocked.
    if (!reused) {
        FootprintActionProvider* provider = FreeProvider(providers);
        if (provider == nullptr) return false;
        leading = provider->CreateAction(entity);
        if (leading == nullptr) return false;
    }
    // Cancelling comes before the new command is attached, so that only older followers are
    // dropped.
    if (!command.Queued())
        if (std::shared_ptr<EntityAction> waiting = leading->NextAction()) waiting->Cancel(entity, false);
    leading->Queue(std::make_shared<CommandTargetAction>(command.Name(), command.Target(), lineColour));
    // A reused action is already the entity's current one, so only a new one is handed over, with
    // its follower already attached.
    if (!reused) entity.QueueAction(command.Queued(), leading);
    IssueCommandFollowUp(entity);
    return true;
}

} // namespace Veltor::Common
