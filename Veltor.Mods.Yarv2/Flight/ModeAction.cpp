/*
 * Moves one body along a phased flight: Tick runs one step method per tick, chosen by mode_, and
 * that step moves or turns the body through the AltitudeComponent and decides whether the next
 * tick runs another mode. Once mode_ has passed Terminal, Finish puts the body on the target and
 * queues its death. With UseStepModel the switch is bypassed: FlightStep::Advance computes the
 * next state and TickStepModel copies it to the body. Start, target and horizontal distance are
 * fixed in the constructor, so a target that moves later is not followed.
 */
#include "Veltor.Mods.Yarv2/Flight/ModeAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

namespace {

// Speeds that grow without a cap stop at the int32 limit.
int32_t SaturatingSum(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, where two int32 values cannot overflow, and then clamped:
    // 2147483647 + 10 stays 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

ModeAction::ModeAction(SimEntity& entity, const CommandTarget& target, AltitudeComponent& owner)
    : owner_(&owner), config_(&owner.Config()), start_(entity.CenterPosition()), target_(target.CenterPosition()) {
    const AltitudeComponentConfig& c = *config_;
    horizontalDistance_ = (start_ - target_).HorizontalLength();
    // Without an acceleration the body has its full speed from the first move. Otherwise speed_
    // stays 0 here and the climb steps raise it after each move.
    if (c.Acceleration == 0) {
        speed_ = c.CruiseSpeed;
    } else {
        acceleration_ = c.Acceleration;
    }
    // The rules check keeps both divisors at 1 or more; a rule set loaded
    // without it still gets no division by zero here.
    const int32_t pitchUpTicks = std::max(c.PitchUpTicks, 1);
    // The arc's duration in ticks, rounded down: a distance of 10000 at speed 300 gives 33.
    if (c.Ballistic) arcLength_ = std::max(1, (target_ - start_).Length() / std::max(c.CruiseSpeed, 1));
    // A full turn is 1024 units, so 256 points straight up. From an InitialPitch of 0 over 10
    // ticks the vertical step is 256 / 10 = 25, which ends at 250 because the remainder is
    // dropped.
    const TurnAngle climb = c.Vertical ? TurnAngle(256) - c.InitialPitch : c.LaunchPitch - c.InitialPitch;
    pitchStep_ = TurnAngle(climb.Angle() / pitchUpTicks);
    if (c.UseStepModel) step_ = FlightStep::Start(c, start_, owner.Facing());
}

// Set on the first run and not in the constructor, so an action still waiting in the queue leaves
// the body's pitch alone.
void ModeAction::OnFirstRun(SimEntity&) { owner_->SetPitch(config_->InitialPitch); }

bool ModeAction::Tick(SimEntity& entity) {
    if (config_->UseStepModel) return TickStepModel(entity);
    // Tested before the step, so in this mode machine the arrival and the finish fall on separate
    // ticks.
    if (mode_ > FlightMode::Terminal) {
        Finish(entity);
        return true;
    }
    switch (mode_) {
    case FlightMode::PitchUp: StepPitchUp(entity); break;
    case FlightMode::Climb: StepClimb(entity); break;
    case FlightMode::VerticalClimb: StepVerticalClimb(entity); break;
    case FlightMode::Arc: StepArc(entity); break;
    case FlightMode::Cruise: StepCruise(entity); break;
    default: StepTerminal(entity); break;
    }
    // Counted after the step, so StepPitchUp sees 0 on its first tick. With PitchUpTicks at 3,
    // counts 0 to 2 turn the body and count 3 launches it.
    ++tickCounter_;
    return false;
}

// The step is the source of truth: a pitch, yaw or position set on the body from elsewhere is
// overwritten here. This path leaves mode_, speed_ and tickCounter_ untouched, so Describe does
// not reflect its progress.
bool ModeAction::TickStepModel(SimEntity& entity) {
    const int32_t before = step_.Phase;
    step_ = FlightStep::Advance(*config_, start_, target_, step_);
    owner_->SetOrientation(owner_->Orientation().WithPitch(step_.Pitch).WithYaw(step_.Yaw));
    if (owner_->CenterPosition() != step_.Position) owner_->SetCenterPosition(entity, step_.Position);
    if (before == FlightStep::PitchUp && step_.Phase != FlightStep::PitchUp) PlayLaunchSound(entity);
    if (step_.Phase != FlightStep::Arrived) return false;
    Finish(entity);
    return true;
}

void ModeAction::Finish(SimEntity& entity) {
    owner_->SetCenterPosition(entity, target_);
    const DamageKindSet kinds = config_->ArrivalDamageTypes;
    // The call goes behind the last action in the chain, so actions already queued after this one
    // run before the body is killed. The damage kinds are copied into it, since it may run when
    // this action is gone.
    std::shared_ptr<EntityAction> last = shared_from_this();
    while (last->Next() != nullptr) last = last->Next();
    last->Queue(std::make_shared<Common::CallbackAction>([kinds](SimEntity& self) {
        // The body dies at the end of the frame, so that whatever ticks
        // after the actions in this frame still sees it on the target.
        self.World().AddFrameEndTask([weak = self.weak_from_this(), kinds](SimulationWorld&) {
            const std::shared_ptr<SimEntity> body = weak.lock();
            // The body may have been destroyed since it arrived.
            if (body == nullptr || body->Disposed() || body->IsDead()) return;
            // The body is passed as its own killer.
            Common::KillEntity(*body, body.get(), kinds);
        });
    }));
}

void ModeAction::MoveForward(SimEntity& entity) {
    const Int3Offset step = FlightStep::Velocity(speed_, owner_->Pitch(), owner_->Facing());
    owner_->SetCenterPosition(entity, owner_->CenterPosition() + step);
    // Leaving the world ends the flight. Callers must return at once on Arrived, or a later range
    // or altitude check could overwrite it with another mode.
    if (!entity.InWorld()) mode_ = FlightMode::Arrived;
}

void ModeAction::PlayLaunchSound(SimEntity& entity) const {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr || config_->LaunchSounds.empty()) return;
    // A launch in the viewer's shroud or fog would give the body away.
    const SimulationWorld& world = entity.World();
    const Int3Position at = owner_->CenterPosition();
    if (!config_->LaunchAudibleEverywhere && (world.NotExploredAtPosition(at) || world.NotVisibleAtPosition(at)))
        return;
    // Reaching this draw depends on the local viewer and sound player, so it uses the local
    // generator; a shared draw would put the machines' random sequences out of step.
    const std::optional<std::string> sound =
        RandomElementOrDefault(config_->LaunchSounds, entity.World().LocalRandom());
    if (sound) player->PlayAtWithVolume(config_->LaunchAudibleEverywhere, *sound, at, config_->LaunchVolume);
}

void ModeAction::StepPitchUp(SimEntity& entity) {
    if (tickCounter_ < config_->PitchUpTicks) {
        owner_->SetPitch(owner_->Pitch() + pitchStep_);
        return;
    }
    PlayLaunchSound(entity);
    // Vertical wins when Ballistic is set as well. This tick only changes the mode; movement
    // begins on the next one.
    mode_ = config_->Vertical ? FlightMode::VerticalClimb : config_->Ballistic ? FlightMode::Arc : FlightMode::Climb;
}

void ModeAction::StepClimb(SimEntity& entity) {
    // Level from the start, the climb would never gain the cruise altitude.
    if (owner_->Pitch() == TurnAngle::Zero) {
        mode_ = FlightMode::Cruise;
        return;
    }
    MoveForward(entity);
    speed_ = std::min(SaturatingSum(speed_, acceleration_), config_->CruiseSpeed);
    if (mode_ == FlightMode::Arrived) return;
    // The gain is measured from the start height and must exceed the cruise altitude: at 1000, a
    // gain of 1000 still climbs and 1001 cruises.
    if (int64_t{owner_->CenterPosition().Z} - start_.Z > config_->CruiseAltitude) mode_ = FlightMode::Cruise;
}

void ModeAction::StepVerticalClimb(SimEntity& entity) {
    // Straight above the target there is nothing to pitch over toward.
    if (horizontalDistance_ == 0) {
        mode_ = FlightMode::Terminal;
        return;
    }
    MoveForward(entity);
    speed_ = std::min(SaturatingSum(speed_, acceleration_), config_->CruiseSpeed);
    if (mode_ == FlightMode::Arrived) return;
    const Int3Position here = owner_->CenterPosition();
    const int64_t gain = int64_t{here.Z} - start_.Z;
    // The pitch is held until the body has gained as much height as the whole horizontal distance,
    // or has at most three fifths of that distance left. For 5000 that is a gain of 5000 or 3000
    // remaining.
    if (gain < horizontalDistance_ &&
        int64_t{(here - target_).HorizontalLength()} > int64_t{3} * horizontalDistance_ / 5)
        return;
    const int32_t p = owner_->Pitch().Angle();
    if (p == 0) {
        mode_ = FlightMode::Terminal;
        return;
    }
    // The farther the target, the gentler the pitch-over: a TurnRate of 20 over a distance of
    // 16384 gives 20 * 8192 / 16384 = 10 per tick.
    const int32_t s =
        TurnAngle(static_cast<int32_t>(int64_t{config_->TurnRate.Angle()} * 8192 / horizontalDistance_)).Angle();
    owner_->SetPitch(p < s || 1024 - p < s ? TurnAngle::Zero : TurnAngle(p - s));
}

void ModeAction::StepArc(SimEntity& entity) {
    const Int3Position old = owner_->CenterPosition();
    // Each position is computed from the start, the target and arcTick_, not from the previous
    // one, so speed_ plays no part in an arc.
    const Int3Position next = Int3Position::LerpQuadratic(start_, target_, config_->LaunchPitch, arcTick_, arcLength_);
    owner_->SetPitch(FlightStep::PitchOf(next - old));
    owner_->SetCenterPosition(entity, next);
    ++arcTick_;
    if ((target_ - next).Length() < config_->ArrivalRange) mode_ = FlightMode::Arrived;
}

void ModeAction::StepCruise(SimEntity& entity) {
    MoveForward(entity);
    if (mode_ == FlightMode::Arrived) return;
    const int32_t p = owner_->Pitch().Angle();
    const int32_t rate = config_->TurnRate.Angle();
    // Levels out by the turn rate and snaps to 0 when closer than that: at rate 20, 250 becomes
    // 230, while 15 and 1010 both become 0.
    if (p != 0) owner_->SetPitch(p < rate || 1024 - p < rate ? TurnAngle::Zero : TurnAngle(p - rate));
    const Int3Offset toTarget = target_ - owner_->CenterPosition();
    owner_->SetFacing(TurnToward(owner_->Facing(), toTarget.Yaw()));
    // Height is left out, so a high cruise does not delay the dive.
    if (toTarget.HorizontalLength() < config_->TerminalRange) mode_ = FlightMode::Terminal;
}

void ModeAction::StepTerminal(SimEntity& entity) {
    MoveForward(entity);
    // Unlike in the climb, CruiseSpeed is no cap here.
    speed_ = SaturatingSum(speed_, config_->TerminalAcceleration);
    if (mode_ == FlightMode::Arrived) return;
    const Int3Offset toTarget = target_ - owner_->CenterPosition();
    owner_->SetPitch(TurnToward(owner_->Pitch(), FlightStep::PitchOf(toTarget)));
    owner_->SetFacing(TurnToward(owner_->Facing(), toTarget.Yaw()));
    if (toTarget.Length() < config_->ArrivalRange) mode_ = FlightMode::Arrived;
}

// The difference wraps into 0 to 1023, and 512 or more means that turning back is no longer than
// turning on. At rate 10, 1000 toward 20 differs by 44 and steps to 1010; 20 toward 1000 differs
// by 980 and steps to 10. Snapping within the rate keeps the angle from swinging around the
// desired one.
TurnAngle ModeAction::TurnToward(TurnAngle current, TurnAngle desired) const {
    const int32_t d = (desired - current).Angle();
    const int32_t rate = config_->TurnRate.Angle();
    if (d == 0) return current;
    if (d < rate || 1024 - d < rate) return desired;
    return d >= 512 ? current - config_->TurnRate : current + config_->TurnRate;
}

std::string ModeAction::Describe() const {
    return fmt::format("tick={}, speed={}, arc={}", tickCounter_, speed_, arcTick_);
}

const TypeInfo& ModeAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ModeAction>("ModeAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Yarv2
