#pragma once

// The target rule of a command that sends an entity to one of its allied
// service hosts: it takes an entity of an allied owner that the component's
// target test accepts under the modifiers, showing the first cursor where
// the component's cursor test holds (the entity needs the host now) and the
// second one elsewhere.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class AlliedProviderTargeter final : public CommandTargetRule {
public:
    using TargetTest = std::function<bool(const SimEntity& target, int32_t modifiers)>;
    using CursorTest = std::function<bool(const SimEntity& target)>;

    // ArgumentNullError for an empty test.
    AlliedProviderTargeter(std::string commandName, int32_t priority, std::string cursor, std::string blockedCursor,
                           TargetTest canTarget, CursorTest useEnterCursor);

    const std::string& BlockedCursor() const noexcept { return blockedCursor_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    std::string blockedCursor_;
    TargetTest canTarget_;
    CursorTest useEnterCursor_;
};

} // namespace Veltor::Common
