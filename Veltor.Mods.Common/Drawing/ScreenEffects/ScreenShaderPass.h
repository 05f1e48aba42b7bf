#pragma once

// A full-screen shader pass of the rules: one quad over the whole view,
// drawn with the fragment shader "screenpass-<ShaderName>" after the pass
// has set its uniforms on it. The shader samples the world view as the
// renderer copies it for full-screen passes (TextureParameter).
//
// The pass takes the installed renderer when it is made and builds its
// shader and its six-vertex quad there once; a pass made without a
// renderer (a headless world) has neither and cannot be drawn. The world
// presenter draws each active pass in the post-pass layer of its Stage
// (0 after the overlays, 1 and 2 before them); a draw is one batch of six
// vertices and allocates nothing. The quad is released when the owning
// entity is disposed (Dispose); the shader lives as long as the pass.

#include "Veltor.Game/Graphics/Shaders/ScreenPassVertex.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class QuadBatchRenderer;
class ShaderApi;
class VertexBufferApi;
} // namespace Veltor

namespace Veltor::Common {

class ScreenShaderPass : public PostPass, public EntityDisposingListener {
public:
    // Uniform names the passes share.
    static constexpr std::string_view BlendUniform = "Blend";
    // The sampler the world view is bound to.
    static constexpr std::string_view TextureParameter = "Texture0";
    static constexpr int32_t QuadVertexCount = 6;
    // Two triangles in clip space covering the view.
    static constexpr std::array<ScreenPassVertex, QuadVertexCount> QuadCorners = {{
        {-1, -1},
        {1, -1},
        {1, 1},
        {1, 1},
        {-1, 1},
        {-1, -1},
    }};

    ~ScreenShaderPass() override;
    ScreenShaderPass(const ScreenShaderPass&) = delete;
    ScreenShaderPass& operator=(const ScreenShaderPass&) = delete;

    const std::string& ShaderName() const noexcept { return shaderName_; }
    int32_t Stage() const noexcept { return stage_; }
    // Null for a pass made without a renderer.
    ShaderApi* Shader() const noexcept { return shader_.get(); }
    VertexBufferApi* Quad() const noexcept { return quad_.get(); }
    bool Disposed() const noexcept { return disposed_; }

    // Whether the pass wants to be drawn this frame.
    virtual bool IsActive() const = 0;
    // Sets the pass's uniforms before each draw.
    virtual void PrepareShader(ShaderApi& shader) = 0;

    // Binds the world view's copy, lets the pass set its uniforms, prepares
    // the shader and draws the quad as a triangle list. InvalidOperationError
    // for a pass made without a renderer, ObjectDisposedError once disposed.
    void Draw();
    // Releases the quad; the shader stays. A second call does nothing.
    void Dispose();

    // PostPass: drawn in the layer of its stage while active.
    int32_t Layer() const override { return stage_; }
    bool Enabled() const override { return IsActive(); }
    void Draw(WorldRenderer&) override { Draw(); }
    // EntityDisposingListener: the owner's end.
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenShaderPass>("ScreenShaderPass");
        return info;
    }

protected:
    // The fragment shader's file must exist in the engine's shader folder
    // when a renderer is installed (FileNotFoundError otherwise).
    ScreenShaderPass(std::string shaderName, int32_t stage);

private:
    std::string shaderName_;
    int32_t stage_;
    QuadBatchRenderer* renderer_ = nullptr;
    std::unique_ptr<ShaderApi> shader_;
    std::unique_ptr<VertexBufferApi> quad_;
    bool disposed_ = false;
};

} // namespace Veltor::Common
