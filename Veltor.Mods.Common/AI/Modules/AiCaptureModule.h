#pragma once

// The captures of a computer participant, an AI module on the
// participant's own entity. Every CaptureInterval ticks it draws one other
// participant (within TargetRelations), takes that participant's most
// valuable entities some idle capturer may capture, and sends each idle
// capturer not already sent after the nearest of them with a queued
// capture order. Capturers stay listed as sent until they are idle, dead,
// gone or given away.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class AiCaptureModuleConfig;

class AiCaptureModule final : public AiModuleComponent, public EntityDisposingListener {
public:
    AiCaptureModule(SimEntity& entity, const AiCaptureModuleConfig& config);
    ~AiCaptureModule() override;

    const AiCaptureModuleConfig& Config() const noexcept { return *config_; }
    const std::vector<std::shared_ptr<SimEntity>>& ActiveCapturers() const noexcept { return activeCapturers_; }
    int32_t TargetCount() const noexcept { return targetCount_; }

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}

    // Not the participant's, dead, out of the world, or without an
    // unfinished action.
    bool IsSpent(const SimEntity& entity) const;
    // The participant's live entities in the world that stand somewhere,
    // in ID order.
    std::vector<SimEntity*> ActiveTargetsOf(const ParticipantObject* target) const;
    // Those of them this participant sees.
    std::vector<SimEntity*> VisibleTargetsOf(const ParticipantObject* target) const;
    void QueueCaptureCommands(BotController& bot);

    void Dispose();
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    const AiCaptureModuleConfig* config_;
    ParticipantObject* participant_;
    std::vector<std::shared_ptr<SimEntity>> activeCapturers_;
    // None in a map-editing world.
    std::unique_ptr<OwnedEntityIndex> capturerIndex_;
    int32_t targetCount_ = 1;
};

} // namespace Veltor::Common
