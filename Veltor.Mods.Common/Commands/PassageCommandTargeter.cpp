/*
 * Decides whether a passage can be chosen as a target and which cursor goes with the answer. The
 * checks run in a fixed order and the cursor is set at the end, so a refusal by an earlier check
 * leaves the caller's pointer as it was. The component that builds the rule supplies the gate,
 * ready and cell checks as callbacks, and IssueFor turns a chosen target into the command record.
 */
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

namespace Veltor::Common {

// The base is built before the members, so it is given targetCursor before the member initialiser
// moves the string away.
PassageCommandTargeter::PassageCommandTargeter(std::string targetCursor, std::string blockedTargetCursor,
                                               GateCheck gateCheck, ReadyCheck readyCheck, CellTest cellTest)
    : CommandTargetRule(std::string(Command), RulePriority, targetCursor, true, true),
      targetCursor_(std::move(targetCursor)), blockedTargetCursor_(std::move(blockedTargetCursor)),
      gateCheck_(std::move(gateCheck)), readyCheck_(std::move(readyCheck)), cellTest_(std::move(cellTest)) {
    if (!gateCheck_) throw ArgumentNullError("gateCheck");
    if (!readyCheck_) throw ArgumentNullError("readyCheck");
}

std::optional<CommandRecord> PassageCommandTargeter::IssueFor(const CommandTargetRule& rule, SimEntity& entity,
                                                              const CommandTarget& target, bool queued) {
    if (rule.CommandName() != Command) return std::nullopt;
    CommandRecord record =
        CommandRecord::CreateWithTarget(std::string(Command), entity.shared_from_this(), target, queued);
    record.SetSilent(true);
    return record;
}

bool PassageCommandTargeter::CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                                             std::string& pointer) {
    if (target.IsDead() || !gateCheck_(target, modifiers)) return false;
    const PassageEndpoints* passage = target.GetOrDefault<PassageEndpoints>();
    if (passage == nullptr) return false;
    const EntityDescriptor* descriptor = target.Descriptor();
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    // One cell the subject could enter is enough to refuse; a target without a footprint config
    // skips the test.
    if (footprint != nullptr && cellTest_)
        for (PackedCell cell : EnumerateOccupiedFootprintCells(*footprint, target.Location()))
            if (cellTest_(subject, cell)) return false;
    if (!passage->SecondCell().has_value()) {
        pointer = blockedTargetCursor_;
        return false;
    }
    // A failed ready check changes the cursor but still accepts the target.
    pointer = readyCheck_(target) ? targetCursor_ : blockedTargetCursor_;
    return true;
}

bool PassageCommandTargeter::CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                                                  std::string& pointer) {
    // The live entity's present state decides, and an image without a live entity is refused.
    const SimEntity* live = image.LiveEntity();
    return live != nullptr && CanTargetEntity(subject, *live, modifiers, pointer);
}

} // namespace Veltor::Common
