#pragma once

// One command that a component offers the input modes, and the targets it
// may be aimed at. When the player points at something, the input mode asks
// the rules of each selected entity, highest priority first, whether they
// accept the target under the pointer; the first that does decides the
// command, the pointer shown and whether the command is queued, and the
// component that offered it builds the record.
//
// The modifier bits are derived from the input's keys by one mapping
// (ModifiersFrom): ForceModifier (Ctrl) widens the relations a rule accepts
// (the forced attack), QueueModifier (Shift) queues the command, and
// ForceAltModifier (Alt) forces it (the forced move). A rule may add bits
// that its target implies (a disguised enemy is attacked as if forced).

#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Veltor {
class FrozenImage;
class SimEntity;
}

namespace Veltor::Common {

class CommandTargetRule {
public:
    static constexpr int32_t ForceModifier = 1;
    static constexpr int32_t QueueModifier = 2;
    static constexpr int32_t ForceAltModifier = 4;

    virtual ~CommandTargetRule() = default;

    // The rule bits of the held keys: Ctrl gives ForceModifier, Shift
    // QueueModifier, Alt ForceAltModifier; Meta gives none.
    static constexpr int32_t ModifiersFrom(ModifierKeys keys) noexcept {
        const int32_t m = static_cast<int32_t>(keys);
        return ((m << 1) & 7) | ((m >> 2) & 1);
    }

    const std::string& CommandName() const noexcept { return commandName_; }
    // Whether the input asks the rule about entity (and frozen image)
    // targets, and about terrain targets.
    virtual bool TargetsEntities() const { return true; }
    virtual bool TargetsTerrain() const { return false; }
    int32_t Priority() const noexcept { return priority_; }
    const std::string& Pointer() const noexcept { return pointer_; }
    bool TargetsEnemies() const noexcept { return targetsEnemies_; }
    bool TargetsAllies() const noexcept { return targetsAllies_; }
    // When set, the rule applies only while the force modifier is (true) or
    // is not (false) held.
    const std::optional<bool>& RequiredForce() const noexcept { return requiredForce_; }
    void SetRequiredForce(std::optional<bool> value) noexcept { requiredForce_ = value; }
    // Rewritten by every CanTarget from the queue modifier; the issuer
    // reads it right after.
    bool IsQueued() const noexcept { return queued_; }
    virtual void SetQueued(bool value) { queued_ = value; }

    // Whether the rule accepts the target; pointer receives what to show.
    // An entity or a frozen image passes the relation test (unless the
    // force modifier is held: an ally needs TargetsAllies, an enemy
    // TargetsEnemies, a neutral always passes), then the subclass test.
    // Terrain and none are refused here; rules that take them override it.
    virtual bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                           std::string& pointer);
    // Whether a primary click that this rule accepts gives the command
    // rather than changing the selection; the occupants are the entities of
    // the target's cell. Yes by default.
    virtual bool TargetOverridesSelection(const SimEntity& subject, const CommandTarget& target,
                                          std::span<SimEntity* const> occupants, PackedCell cell, int32_t modifiers);

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandTargetRule>("CommandTargetRule");
        return info;
    }

protected:
    CommandTargetRule(std::string commandName, int32_t priority, std::string pointer, bool targetsEnemies,
                      bool targetsAllies)
        : commandName_(std::move(commandName)), pointer_(std::move(pointer)), priority_(priority),
          targetsEnemies_(targetsEnemies), targetsAllies_(targetsAllies) {}

    // A rule that keeps another command once it chose it (the forced attack).
    void SetCommandName(std::string name) { commandName_ = std::move(name); }

    // The subclass tests of the base CanTarget; rules that override CanTarget
    // whole need not ask them.
    virtual bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                                 std::string& pointer);
    virtual bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                                      std::string& pointer);

private:
    std::string commandName_;
    std::string pointer_;
    int32_t priority_;
    bool targetsEnemies_;
    bool targetsAllies_;
    std::optional<bool> requiredForce_;
    bool queued_ = false;
};

} // namespace Veltor::Common
