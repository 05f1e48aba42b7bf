/*
 * Feeds the tint shader one colour vector per draw. The configuration creates the effect, which
 * copies the four factors; PrepareShader multiplies them afresh each time, and TintFactor and
 * SetTintFactor work on the same members, so there is no stored product to refresh after a change.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffect.h"

#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> ScreenTintEffectConfig::Create(EntityInitContext&) const {
    return std::make_unique<ScreenTintEffect>(*this);
}

const TypeInfo& ScreenTintEffectConfig::StaticType() {
    using C = ScreenTintEffectConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ScreenTintEffectConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TintRed", &C::TintRed)
                                      .Field("TintGreen", &C::TintGreen)
                                      .Field("TintBlue", &C::TintBlue)
                                      .Field("TintAmbient", &C::TintAmbient)
                                      .Creatable();
    return info;
}

ScreenTintEffect::ScreenTintEffect(const ScreenTintEffectConfig& config)
    : ScreenShaderPass(std::string(PassShader), PassStage), red_(config.TintRed), green_(config.TintGreen),
      blue_(config.TintBlue), ambient_(config.TintAmbient) {}

void ScreenTintEffect::PrepareShader(ShaderApi& shader) {
    // With red 0.5 and ambient 0.8 the red component sent is 0.4; an ambient of 0 makes all three
    // components 0.
    shader.SetVec(TintUniform, ambient_ * red_, ambient_ * green_, ambient_ * blue_);
}

float ScreenTintEffect::TintFactor(Factor factor) const {
    switch (factor) {
    case Factor::Red: return red_;
    case Factor::Green: return green_;
    case Factor::Blue: return blue_;
    case Factor::Ambient: return ambient_;
    }
    // Reached for a factor that no case names; 1 leaves a product unchanged.
    return 1.0f;
}

void ScreenTintEffect::SetTintFactor(Factor factor, float value) {
    // The value is stored without a range check, and a factor that no case names changes nothing.
    switch (factor) {
    case Factor::Red: red_ = value; break;
    case Factor::Green: green_ = value; break;
    case Factor::Blue: blue_ = value; break;
    case Factor::Ambient: ambient_ = value; break;
    }
}

const TypeInfo& ScreenTintEffect::StaticType() {
    // ScreenShaderPass describes itself without its own bases, so PostPass and
    // EntityDisposingListener are listed here too.
    static const TypeInfo& info = TypeInfo::Describe<ScreenTintEffect>("ScreenTintEffect")
                                      .Interface<ScreenShaderPass>()
                                      .Interface<PostPass>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<ScreenTintControl>();
    return info;
}

} // namespace Veltor::Common
