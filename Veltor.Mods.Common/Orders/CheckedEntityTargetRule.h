#pragma once

// The entity target rule of most issuers: it accepts an entity (never a
// frozen image) when the target check holds, and shows the accept pointer
// while the pointer check holds, the blocked pointer otherwise. A target
// shown with the blocked pointer is still accepted, so the command is still
// given and the component that carries it out decides.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>

namespace Veltor::Common {

class CheckedEntityTargetRule final : public CommandTargetRule {
public:
    using TargetCheck = std::function<bool(const SimEntity& target, int32_t modifiers)>;
    using PointerCheck = std::function<bool(const SimEntity& target)>;

    // Null checks pass.
    CheckedEntityTargetRule(std::string commandName, int32_t priority, std::string acceptPointer,
                            std::string blockedPointer, TargetCheck targetCheck, PointerCheck pointerCheck,
                            bool targetsEnemies = true, bool targetsAllies = true)
        : CommandTargetRule(std::move(commandName), priority, acceptPointer, targetsEnemies, targetsAllies),
          acceptPointer_(std::move(acceptPointer)), blockedPointer_(std::move(blockedPointer)),
          targetCheck_(std::move(targetCheck)), pointerCheck_(std::move(pointerCheck)) {}

    const std::string& BlockedPointer() const noexcept { return blockedPointer_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    std::string acceptPointer_;
    std::string blockedPointer_;
    TargetCheck targetCheck_;
    PointerCheck pointerCheck_;
};

} // namespace Veltor::Common
