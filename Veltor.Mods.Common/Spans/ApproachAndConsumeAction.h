#pragma once

// Walks an entity up to a repair post or a section repair sequencer and puts
// it to use there: the post's span is repaired, or the sequencer's repair
// run started, the owner hears and reads a notice, and the entity is used
// up by its mode (1 killed by itself, 2 removed from the world, any other
// value kept). A target with nothing to repair (undamaged, already under
// repair, a post whose span lacks a post at either end) is refused when it
// first comes into view: the action cancels and nothing is started.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Common {

class LinkedRepairPost;
class SectionRepairSequencer;

class ApproachAndConsumeAction final : public ApproachTargetAction {
public:
    static constexpr int32_t KillMode = 1;
    static constexpr int32_t RemoveMode = 2;
    static constexpr std::string_view NotificationChannel = "Speech";

    // NullReferenceError when the entity has no mover.
    ApproachAndConsumeAction(SimEntity& entity, CommandTarget target, int32_t mode, std::string notification,
                             std::string textNotification, std::optional<ArgbColor> lineColour = std::nullopt);

    int32_t Mode() const noexcept { return mode_; }
    // Whether the target taken up has something to repair now.
    bool CanUseTarget() const;
    // What follows a repair the entity has started: the owner hears the
    // notification and reads the text (each only when not empty), then the
    // entity is used up by the mode.
    static void AnnounceAndUseUp(SimEntity& entity, int32_t mode, std::string_view notification,
                                 std::string_view textNotification);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override;
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    std::string notification_;
    std::string textNotification_;
    SimEntity* targetEntity_ = nullptr;
    SectionRepairSequencer* targetSequencer_ = nullptr;
    LinkedRepairPost* targetPost_ = nullptr;
    int32_t mode_;
};

} // namespace Veltor::Common
