#pragma once

// Turns an entity into one of another kind between two ticks: the task a
// replacing action queues at the end of the frame. The old entity goes and
// the new one takes its cell (plus an offset), its owner, the share of its
// health, its place in the selection and control group, and the orders
// that waited behind the change (CommandTargetAction followers that are not
// being cancelled). A gate that is not ready calls the change off: at once,
// or once the waiter has finished its own work.
//
// The task holds the entity and the actions it reads, and checks again when
// it runs: an entity that died or was disposed in the meantime is left
// alone.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class EntityAction;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ReplacementGate;
class ReplacementWaiter;

// The settings of a replacing action.
struct ReplacementSettings {
    std::string NewKind;
    std::vector<std::string> Sounds;
    std::string Notification;
    std::string TextLine;
    std::optional<std::string> Faction;
    CellOffset Offset{};
    TurnAngle Facing{};
    // Above 0: the new entity's health share, in percent; else the old
    // entity's share is kept.
    int32_t HealthPercent = 0;
    // The new entity appears without its build-up; a gate that is not
    // ready calls the change off at once.
    bool SkipFlag = false;
};

class EntityReplacement {
public:
    static constexpr std::string_view NotificationChannel = "Speech";

    std::shared_ptr<SimEntity> Entity;
    // Components of Entity, or null.
    ReplacementGate* Gate = nullptr;
    ReplacementWaiter* Waiter = nullptr;
    // The replacing action, and its settings.
    std::shared_ptr<EntityAction> Action;
    std::shared_ptr<const ReplacementSettings> Settings;
    // The entity's current action when the task was made; its followers
    // are searched for orders to carry over.
    std::shared_ptr<EntityAction> PendingAction;

    // The end-of-frame step. Gives the new entity, or null when nothing was
    // replaced.
    std::shared_ptr<SimEntity> Run(SimulationWorld& world);

    // Queues Run at the end of the entity's current frame; the task keeps
    // the replacement alive until then.
    static void QueueAtFrameEnd(std::shared_ptr<EntityReplacement> replacement);

    // The health share the new entity starts with, or none for an entity
    // without health (or with a maximum of 0).
    static std::optional<int32_t> HealthShare(const SimEntity& entity, int32_t healthPercent);

private:
    // Marks the action interruptible and cancels it, keeping its followers.
    void CancelAction();
    const std::function<void()>& CancelCallback();

    std::function<void()> cancelCallback_;
};

} // namespace Veltor::Common
