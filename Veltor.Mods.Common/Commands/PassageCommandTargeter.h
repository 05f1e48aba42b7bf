#pragma once

// The target rule of the passage command: it takes an entity (or the live
// entity of a frozen image) that is alive, passes the gate check, has a
// passage, does not stand on cells the subject could enter itself (the
// cell test, when one is bound), and has a second cell; the ready check
// then picks the target or the blocked cursor. A passage without a second
// cell shows the blocked cursor and is refused.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Veltor::Common {

class PassageCommandTargeter final : public CommandTargetRule {
public:
    static constexpr std::string_view Command = "UsePassage";
    static constexpr int32_t RulePriority = 6;

    using GateCheck = std::function<bool(const SimEntity& target, int32_t modifiers)>;
    using ReadyCheck = std::function<bool(const SimEntity& target)>;
    using CellTest = std::function<bool(const SimEntity& subject, PackedCell cell)>;

    // ArgumentNullError for an empty gate or ready check; no cell test
    // skips that step.
    PassageCommandTargeter(std::string targetCursor, std::string blockedTargetCursor, GateCheck gateCheck,
                           ReadyCheck readyCheck, CellTest cellTest = nullptr);

    // The passage record for a rule of the passage command (flagged silent,
    // a flag the record's binary form does not carry); none for another.
    static std::optional<CommandRecord> IssueFor(const CommandTargetRule& rule, SimEntity& entity,
                                                 const CommandTarget& target, bool queued);

    const std::string& TargetCursor() const noexcept { return targetCursor_; }
    const std::string& BlockedTargetCursor() const noexcept { return blockedTargetCursor_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                              std::string& pointer) override;

private:
    std::string targetCursor_;
    std::string blockedTargetCursor_;
    GateCheck gateCheck_;
    ReadyCheck readyCheck_;
    CellTest cellTest_;
};

} // namespace Veltor::Common
