#pragma once

// Flies a body with an AltitudeComponent from where it stands to its
// target and destroys it there: it pitches up in place, climbs (straight up
// with Vertical, or along an arc with Ballistic), cruises level toward the
// target and dives onto it. With UseStepModel the flight is a FlightStep
// advanced each tick instead. On arrival the body is put on the target and
// a call action behind this one kills it at the end of that frame.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Yarv2/Flight/FlightMode.h"
#include "Veltor.Mods.Yarv2/Flight/FlightStep.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class AltitudeComponent;
class AltitudeComponentConfig;

class ModeAction final : public EntityAction {
public:
    ModeAction(SimEntity& entity, const CommandTarget& target, AltitudeComponent& owner);

    FlightMode Mode() const noexcept { return mode_; }
    int32_t TickCounter() const noexcept { return tickCounter_; }
    int32_t Speed() const noexcept { return speed_; }
    void SetSpeed(int32_t speed) noexcept { speed_ = speed; }
    int32_t ArcTick() const noexcept { return arcTick_; }
    int32_t ArcLength() const noexcept { return arcLength_; }
    TurnAngle PitchStep() const noexcept { return pitchStep_; }
    Int3Position Start() const noexcept { return start_; }
    Int3Position TargetPosition() const noexcept { return target_; }
    const FlightStep& StepState() const noexcept { return step_; }

    // The terrain at the target position.
    std::vector<CommandTarget> Targets() const override { return {CommandTarget::Position(target_)}; }
    std::string_view ModeText() const noexcept { return FlightModeName(mode_); }
    // "tick=T, speed=S, arc=A".
    std::string Describe() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool TickStepModel(SimEntity& entity);
    void Finish(SimEntity& entity);
    void MoveForward(SimEntity& entity);
    void PlayLaunchSound(SimEntity& entity) const;
    void StepPitchUp(SimEntity& entity);
    void StepClimb(SimEntity& entity);
    void StepVerticalClimb(SimEntity& entity);
    void StepArc(SimEntity& entity);
    void StepCruise(SimEntity& entity);
    void StepTerminal(SimEntity& entity);
    TurnAngle TurnToward(TurnAngle current, TurnAngle desired) const;

    AltitudeComponent* owner_;
    const AltitudeComponentConfig* config_;
    Int3Position start_;
    Int3Position target_;
    int32_t tickCounter_ = 0;
    FlightMode mode_ = FlightMode::PitchUp;
    int32_t speed_ = 0;
    int32_t acceleration_ = 0;
    int32_t horizontalDistance_ = 0;
    TurnAngle pitchStep_;
    int32_t arcLength_ = 0;
    int32_t arcTick_ = 0;
    FlightStep step_;
};

} // namespace Veltor::Yarv2
