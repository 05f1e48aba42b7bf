/*
 * Decides whether an entity under the pointer can take a berth command, and sets the cursor,
 * command name and queued state along the way. The answers about the host come from three checks
 * handed in at construction.
 */
#include "Veltor.Mods.Common/Transport/Gathering/EntityCommandTargeter.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

namespace {

// An empty std::function tests as false, so a missing check fails at construction and not at the
// first pointer move.
template <class F>
F Required(F check, const char* name) {
    if (!check) throw ArgumentNullError(name);
    return check;
}

} // namespace

EntityCommandTargeter::EntityCommandTargeter(std::string targetCursor, std::string blockedTargetCursor,
                                             ViewCheck viewCheck, HostCheck hostCheck, RoomCheck roomCheck)
    : CommandTargetRule(std::string(CommandNames::Berth), RulePriority, targetCursor, true, true),
      targetCursor_(std::move(targetCursor)), blockedTargetCursor_(std::move(blockedTargetCursor)),
      viewCheck_(Required(std::move(viewCheck), "viewCheck")), hostCheck_(Required(std::move(hostCheck), "hostCheck")),
      roomCheck_(Required(std::move(roomCheck), "roomCheck")) {}

bool EntityCommandTargeter::CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers,
                                      std::string& pointer) {
    if (target.Kind() != TargetKind::Entity) return false;
    const SimEntity& host = *target.TargetEntity();
    // Cursor, queued state and name are written before the checks, so they change even when the
    // answer is false.
    pointer = targetCursor_;
    SetQueued((modifiers & QueueModifier) != 0);
    const bool forced = (modifiers & ForceAltModifier) != 0;
    SetCommandName(std::string(forced ? CommandNames::ForceBerth : CommandNames::Berth));
    if (viewCheck_() && !forced) return false;
    if (!hostCheck_(host, forced, IsQueued())) return false;
    // A full host changes only the cursor; the target is still accepted.
    if (!IsQueued() && !roomCheck_(host, forced)) pointer = blockedTargetCursor_;
    return true;
}

} // namespace Veltor::Common
