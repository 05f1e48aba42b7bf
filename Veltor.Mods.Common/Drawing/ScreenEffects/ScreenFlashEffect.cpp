/*
 * Runs timed colour flashes as a shader pass on the world's own entity. StartFlashes picks the
 * effects by key and sets their countdown, Tick lowers it and derives the blend strength, and
 * PrepareShader passes that strength and the colour to the shader. A new start takes effect in the
 * strength only at the next tick.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffect.h"

#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> ScreenFlashEffectConfig::Create(EntityInitContext&) const {
    return std::make_unique<ScreenFlashEffect>(*this);
}

const TypeInfo& ScreenFlashEffectConfig::StaticType() {
    using C = ScreenFlashEffectConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ScreenFlashEffectConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlashKey", &C::FlashKey)
                                      .Field("FlashDuration", &C::FlashDuration)
                                      .Field("FlashColor", &C::FlashColor)
                                      .Creatable();
    return info;
}

ScreenFlashEffect::ScreenFlashEffect(const ScreenFlashEffectConfig& config)
    : ScreenShaderPass(std::string(PassShader), PassStage), config_(&config) {}

// Every effect with the same key starts, so several can flash together. A world without its own
// entity, or a key that matches none, changes nothing.
void ScreenFlashEffect::StartFlashes(SimulationWorld& world, std::string_view key, int32_t ticks) {
    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return;
    for (ScreenFlashEffect& flash : worldEntity->All<ScreenFlashEffect>())
        if (flash.Config().FlashKey == key) flash.Start(ticks);
}

std::string_view ScreenFlashEffect::FlashKey() const { return config_->FlashKey; }

// The value -1 selects the configured duration. A start during a running flash replaces the
// remaining time and does not add to it.
void ScreenFlashEffect::Start(int32_t ticks) { remaining_ = ticks == -1 ? config_->FlashDuration : ticks; }

void ScreenFlashEffect::Tick(SimEntity&) {
    if (remaining_ - 1 < 0) return;
    remaining_ -= 1;
    // The divisor is the configured duration, not the requested one. With a duration of 20, a
    // start of 20 gives 0.95 after one tick and 0 after the last; a start of 30 is held at 1 until
    // fewer than 20 ticks remain.
    strength_ = std::min(static_cast<float>(remaining_) / static_cast<float>(config_->FlashDuration), 1.0f);
}

void ScreenFlashEffect::PrepareShader(ShaderApi& shader) {
    const ArgbColor colour(static_cast<uint32_t>(config_->FlashColor));
    shader.SetValue(BlendUniform, strength_);
    // Colour channels are scaled from 0-255 to 0-1; alpha is not passed on, so the blend comes
    // from the strength alone.
    shader.SetVec(ColourUniform, colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f);
}

const TypeInfo& ScreenFlashEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScreenFlashEffect>("ScreenFlashEffect")
                                      .Interface<ScreenShaderPass>()
                                      .Interface<PostPass>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<ScreenFlashControl>();
    return info;
}

} // namespace Veltor::Common
