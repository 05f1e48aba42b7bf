#pragma once

// What a component offers the pointer input for one of its commands: the
// command's name and priority, whether a target under the pointer suits it
// (and the cursor to show), and whether the command is to be queued. The
// input modes ask every rule of the selected entities and issue the
// command of the first one, by priority, that accepts the target.

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

// The pointer-input modifier bits handed to the rules.
struct TargetModifiers {
    static constexpr int32_t ForceAttack = 1;
    static constexpr int32_t Queue = 2;
    static constexpr int32_t ForceMove = 4;
};

class CommandTargetRule {
public:
    virtual ~CommandTargetRule() = default;

    virtual const std::string& CommandName() const = 0;
    virtual int32_t Priority() const = 0;
    // Set by the latest CanTarget from the queue modifier.
    virtual bool IsQueued() const = 0;
    // Whether the rule is asked about entity (and frozen image) targets, and
    // about terrain targets.
    virtual bool TargetsEntities() const = 0;
    virtual bool TargetsTerrain() const = 0;
    // Whether the viewer (the entity the command is for) may take the
    // target with these modifiers; the cursor to show when it may. A rule
    // may add modifier bits that the target implies.
    virtual bool CanTarget(SimEntity& viewer, const CommandTarget& target, int32_t& modifiers, std::string& cursor) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandTargetRule>("CommandTargetRule");
        return info;
    }
};

} // namespace Veltor::Common
