#pragma once

// The targeter of a command aimed at an entity, made from two tests that
// its component binds: the target test decides whether the entity under
// the pointer (with the modifier bits) takes the command, the cursor test
// picks the first cursor (true) or the second.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class CommandTargeter final : public CommandTargetRule {
public:
    using TargetTest = std::function<bool(const SimEntity& target, int32_t modifiers)>;
    using CursorTest = std::function<bool(const SimEntity& target)>;

    // ArgumentNullError for an empty test.
    CommandTargeter(std::string commandName, int32_t priority, std::string cursor, std::string secondCursor,
                    TargetTest targetTest, CursorTest cursorTest);

    const std::string& Cursor() const noexcept { return Pointer(); }
    const std::string& SecondCursor() const noexcept { return secondCursor_; }

    // Only a target that is an entity as it stands (in the world, alive,
    // with its owner unchanged) can pass the target test.
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    std::string secondCursor_;
    TargetTest targetTest_;
    CursorTest cursorTest_;
};

} // namespace Veltor::Common
