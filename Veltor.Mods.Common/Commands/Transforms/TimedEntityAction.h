#pragma once

// The footprint action: the step of a footprint provider (deploying,
// packing up) that leads the commands queued behind it. It first turns the
// entity to its facing and lands a flyer, then tells the footprint
// notifiers and either ends at once (no sequence to play) or holds the
// chain while the entity's sequence runner plays, ending through a task at
// the end of the frame in which the sequence completes. The commands
// waiting behind it (CommandTargetAction) then run.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class TimedEntityAction : public EntityAction {
public:
    static constexpr TurnAngle DefaultFacing{384};

    // Interruptible, children first, facing DefaultFacing.
    explicit TimedEntityAction(std::shared_ptr<const Object> data = nullptr) : data_(std::move(data)) {}
    // A transformation into the named descriptor.
    explicit TimedEntityAction(std::string targetDescriptor) : TargetDescriptor(std::move(targetDescriptor)) {}

    // What the provider passes through, and the settings and component its
    // side of the step reads; the action itself never looks at them.
    const std::shared_ptr<const Object>& Data() const noexcept { return data_; }
    std::array<const Object*, 3> ProviderConfigs{};
    Object* ProviderComponent = nullptr;
    CellOffset Offset{};
    TurnAngle Facing = DefaultFacing;
    // Ends without playing the entity's sequence.
    bool SkipSequence = false;
    // Empty: no transformation.
    std::string TargetDescriptor;
    std::vector<std::string> Sounds;
    // Spoken to the owner (a notification name) and shown to it when the
    // entity changes; empty: none.
    std::string NoticeText;
    std::string NoticeLine;
    // Empty: the owner's faction.
    std::string Faction;
    int32_t HealthPercent = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    // Ends the action at the end of the frame: interruptible again and
    // cancelled with the queue kept, so the chain goes on behind it. The
    // task holds the action and the entity and does nothing once the
    // entity is disposed or the action done.
    void FinishAtFrameEnd(SimEntity& entity);
    // Replaces the entity by one of TargetDescriptor; inside a frame-end task.
    void Transform(SimEntity& entity) const;

    std::shared_ptr<const Object> data_;
    bool endedByTick_ = false;
};

} // namespace Veltor::Common
