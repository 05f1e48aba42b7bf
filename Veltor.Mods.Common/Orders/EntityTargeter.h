#pragma once

// What the input layer asks of the targeter of one command that a selected
// entity can be given: its name and priority (the highest priority that
// accepts a target wins), whether the order is to be queued, and whether a
// target under the pointer suits it, with the cursor to show there.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class EntityTargeter {
public:
    // The modifier bits of an order, those of the target rules (one mapping
    // from the held keys for both): queue it behind the current ones
    // (Shift), and force it onto a target that would otherwise not take it
    // (Alt, the forced move).
    static constexpr int32_t QueueModifier = CommandTargetRule::QueueModifier;
    static constexpr int32_t ForceModifier = CommandTargetRule::ForceAltModifier;

    virtual ~EntityTargeter() = default;

    virtual std::string_view CommandName() const = 0;
    virtual int32_t Priority() const = 0;
    // An accepted target takes the click from the selection handling.
    virtual bool OverridesSelection() const { return true; }
    // The order goes to every selected entity whose targeter accepts it.
    virtual bool AppliesToEverySelected() const { return true; }

    bool IsQueued() const noexcept { return queued_; }
    void SetQueued(bool queued) noexcept { queued_ = queued; }

    // Whether `self` may be ordered onto the target with these modifiers;
    // when it may, `cursor` is the cursor to show. A refusal leaves `cursor`
    // as it was.
    virtual bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t modifiers,
                           std::string& cursor) = 0;

private:
    bool queued_ = false;
};

} // namespace Veltor::Common
