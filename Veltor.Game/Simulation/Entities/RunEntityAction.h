#pragma once

#include <memory>

namespace Veltor {

class EntityAction;
class SimEntity;

// Runs one tick of a chain from `action`: ticks it and, each time it
// finishes, its first unfinished follower in the same tick, until an action
// keeps running or the chain is done. Returns what now stands first: the
// running action, or null. Null in, null out. Each step is reported to the
// long-step timer.
std::shared_ptr<EntityAction> RunEntityAction(SimEntity& entity, std::shared_ptr<EntityAction> action);

// The same for the chain that starts at `link` (finished actions first
// skipped), storing what then stands first back into `link`. An unfinished
// action at `link` itself is stepped where it stands, without a counted
// copy: the caller keeps the owner of `link` alive for the step, and no hook
// of the step may replace `link` itself.
void RunEntityActionAt(SimEntity& entity, std::shared_ptr<EntityAction>& link);

} // namespace Veltor
