#pragma once

// The shader pass of a ScreenTintEffectConfig; always active. It keeps its
// own copies of the four values, which map scripts may change.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenShaderPass.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ScreenTintControl.h"

#include <string_view>

namespace Veltor::Common {

class ScreenTintEffectConfig;

class ScreenTintEffect final : public Object, public ScreenShaderPass, public ScreenTintControl {
public:
    static constexpr std::string_view PassShader = "tint";
    static constexpr int32_t PassStage = 2;
    static constexpr std::string_view TintUniform = "Tint";

    explicit ScreenTintEffect(const ScreenTintEffectConfig& config);

    bool IsActive() const override { return true; }
    void PrepareShader(ShaderApi& shader) override;
    float TintFactor(Factor factor) const override;
    void SetTintFactor(Factor factor, float value) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    float red_, green_, blue_, ambient_;
};

} // namespace Veltor::Common
