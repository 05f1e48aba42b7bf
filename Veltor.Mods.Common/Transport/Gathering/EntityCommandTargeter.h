#pragma once

// The target rule of the berth commands: it takes an entity that holds a
// host the switch's clients can use, carries the forced command while the
// force modifier (4) is held and the plain one otherwise, and shows the
// blocked cursor over a host with no room unless the command is queued.
// The three checks are bound to the switch.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class EntityCommandTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 6;

    // True: only a forced command is taken.
    using ViewCheck = std::function<bool()>;
    using HostCheck = std::function<bool(const SimEntity& target, bool forced, bool queued)>;
    using RoomCheck = std::function<bool(const SimEntity& target, bool forced)>;

    // ArgumentNullError for an empty check.
    EntityCommandTargeter(std::string targetCursor, std::string blockedTargetCursor, ViewCheck viewCheck,
                          HostCheck hostCheck, RoomCheck roomCheck);

    const std::string& TargetCursor() const noexcept { return targetCursor_; }
    const std::string& BlockedTargetCursor() const noexcept { return blockedTargetCursor_; }
    void SetCommandName(std::string name) { CommandTargetRule::SetCommandName(std::move(name)); }

    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    std::string targetCursor_;
    std::string blockedTargetCursor_;
    ViewCheck viewCheck_;
    HostCheck hostCheck_;
    RoomCheck roomCheck_;
};

} // namespace Veltor::Common
