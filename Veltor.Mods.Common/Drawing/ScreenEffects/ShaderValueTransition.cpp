/*
 * Blends a shader between two integer values over wall-clock time rather than by counting ticks.
 * Advance sets the pair of values and the time window, and PrepareShader turns the current time
 * into a ratio and closes a window that has run out. Both world-load callbacks go through Advance,
 * and the activity test reads the state that these methods leave behind.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransition.h"

#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> ShaderValueTransitionConfig::Create(EntityInitContext&) const {
    return std::make_unique<ShaderValueTransition>(*this);
}

const TypeInfo& ShaderValueTransitionConfig::StaticType() {
    using C = ShaderValueTransitionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ShaderValueTransitionConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TransitionTicks", &C::TransitionTicks)
                                      .Field("TriggerValue", &C::TriggerValue)
                                      .Field("MenuValue", &C::MenuValue)
                                      .Creatable();
    return info;
}

ShaderValueTransition::ShaderValueTransition(const ShaderValueTransitionConfig& config)
    : ShaderValueTransition(config, MillisecondClock::Steady()) {}

// Only addresses are kept: the configuration is read again at each Advance, the clock at each
// Advance and each draw.
ShaderValueTransition::ShaderValueTransition(const ShaderValueTransitionConfig& config, const MillisecondClock& clock)
    : ScreenShaderPass(std::string(PassShader), PassStage), config_(&config), clock_(&clock) {}

void ShaderValueTransition::Advance(int32_t value) {
    const int64_t now = clock_->NowMilliseconds();
    startMs_ = now;
    // The ticks are widened before the multiplication so that a large count does not overflow 32
    // bits. The default 10 ticks give a window of 400 ms.
    endMs_ = now + static_cast<int64_t>(config_->TransitionTicks) * MillisecondsPerTick;
    // The old target must be saved before it is overwritten. An Advance during a running window
    // therefore starts from that window's target, not from the blend reached so far.
    fromValue_ = toValue_;
    toValue_ = value;
}

void ShaderValueTransition::PrepareShader(ShaderApi& shader) {
    const int64_t now = clock_->NowMilliseconds();
    float ratio = 0;
    // A window of no length (or a closed one) would divide by zero: it has
    // passed.
    if (endMs_ > startMs_) ratio = static_cast<float>(endMs_ - now) / static_cast<float>(endMs_ - startMs_);
    // For a window from 1000 to 1400, the ratio is 0.75 at 1100 and 0 at 1400, where the window is
    // still open; at 1500 it is -0.25 and the window closes. The second test catches a window of
    // no length, whose ratio was left at 0.
    if (ratio < 0 || (endMs_ <= startMs_ && endMs_ != 0)) {
        // The end time must return to 0, since a nonzero one keeps the pass active even when the
        // target value is 0.
        startMs_ = endMs_ = 0;
        ratio = 0;
    }
    shader.SetValue(FromUniform, static_cast<float>(fromValue_));
    shader.SetValue(ToUniform, static_cast<float>(toValue_));
    shader.SetValue(BlendUniform, ratio);
}

void ShaderValueTransition::WorldLoaded(SimulationWorld& world) {
    const WorldCommandManager* commands = world.CommandManager();
    // Equal frames still count as catching up. A world without a command manager goes on to
    // advance.
    if (commands != nullptr && commands->CatchUpTargetFrame() >= commands->NetworkFrame()) return;
    Advance(config_->TriggerValue);
}

void ShaderValueTransition::WorldLoadedLate(SimulationWorld& world) {
    const WorldCommandManager* commands = world.CommandManager();
    // Unlike in WorldLoaded, a world without a command manager does nothing here.
    if (commands != nullptr && commands->IsReplay()) Advance(config_->TriggerValue);
}

const TypeInfo& ShaderValueTransition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ShaderValueTransition>("ShaderValueTransition")
                                      .Interface<ScreenShaderPass>()
                                      .Interface<PostPass>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<WorldLoadedListener>()
                                      .Interface<WorldLoadedLateListener>();
    return info;
}

} // namespace Veltor::Common
