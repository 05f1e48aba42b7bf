#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace Veltor {

class TextureApi;

// A linked shader program. Parameters are found by their uniform names;
// textures set here are bound to their samplers by PrepareRender, which the
// caller runs right before every draw with this shader.
class ShaderApi {
public:
    virtual ~ShaderApi() = default;

    // Describes the bound vertex buffer's layout to the GPU.
    virtual void ApplyAttributeLayout() = 0;
    // Makes the program current and binds its textures.
    virtual void PrepareRender() = 0;

    virtual void SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual void SetValue(std::string_view name, float value) = 0;
    virtual void SetVec(std::string_view name, float x, float y) = 0;
    virtual void SetVec(std::string_view name, float x, float y, float z) = 0;
    // A vector of length 1 to 4 from the first length floats of values.
    virtual void SetVecArray(std::string_view name, std::span<const float> values, int32_t length) = 0;
    // A 4 x 4 matrix from 16 floats.
    virtual void SetMatrix(std::string_view name, std::span<const float, 16> values) = 0;
};

} // namespace Veltor
