#pragma once

// Enters a damaged entity of an allowed relationship and restores its hit
// points to the maximum, then kills or removes the entering entity as its
// creator's settings say. The entry is refused (and the action cancelled)
// for a target at full health, one whose restore gate is missing or
// disabled, or one whose owner stands in a relation outside the mask; the
// same checks run again inside, where they leave the target untouched.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class Health;

// A component of an entity that may be restored; restoring waits while it
// is disabled.
class RestoreGate {
public:
    virtual ~RestoreGate() = default;
    virtual bool IsRestoreDisabled() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RestoreGate>("RestoreGate");
        return info;
    }
};

// What the creator's configuration says of the restore.
struct RestoreTargetSettings {
    static constexpr int32_t KillEntity = 1, RemoveEntity = 2;
    // Played at the target's centre after a restore; empty for none.
    std::string Sound;
    // KillEntity, RemoveEntity, anything else: nothing.
    int32_t CompletionMode = 0;
    // The relationship flags (1 hostile, 2 neutral, 4 allied) allowed from
    // the entity's owner toward the target's.
    int32_t AllowedRelations = 4;
};

class RestoreTargetAction final : public ApproachTargetAction {
public:
    // NullReferenceError when the entity has no mover.
    RestoreTargetAction(SimEntity& entity, CommandTarget target, RestoreTargetSettings settings,
                        std::optional<ArgbColor> lineColour = std::nullopt);

    const RestoreTargetSettings& Settings() const noexcept { return settings_; }
    SimEntity* EnteredTarget() const noexcept { return enteredTarget_.lock().get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override;
    void OnInside(SimEntity& entity, SimEntity& target) override;

private:
    bool Restorable(const SimEntity& entity, const SimEntity& target) const;

    RestoreTargetSettings settings_;
    std::weak_ptr<SimEntity> enteredTarget_;
    Health* targetHealth_ = nullptr;
    RestoreGate* targetGate_ = nullptr;
};

} // namespace Veltor::Common
