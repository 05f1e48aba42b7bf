#pragma once

// A full-screen shader pass of the rules: the fragment shader it draws with,
// by name, and its place among the passes (lower orders first). While the
// pass is active, the presenter hands it the shader before drawing and the
// pass sets its uniforms on it by name.

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class ShaderApi;
}

namespace Veltor::Common {

class ScreenShaderPass {
public:
    // Uniform names the passes share.
    static constexpr std::string_view BlendUniform = "Blend";

    virtual ~ScreenShaderPass() = default;

    const std::string& ShaderName() const noexcept { return shaderName_; }
    int32_t Order() const noexcept { return order_; }

    virtual bool IsActive() const = 0;
    virtual void PrepareShader(ShaderApi& shader) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenShaderPass>("ScreenShaderPass");
        return info;
    }

protected:
    ScreenShaderPass(std::string shaderName, int32_t order) : shaderName_(std::move(shaderName)), order_(order) {}
    ScreenShaderPass(const ScreenShaderPass&) = default;
    ScreenShaderPass& operator=(const ScreenShaderPass&) = default;

private:
    std::string shaderName_;
    int32_t order_;
};

} // namespace Veltor::Common
