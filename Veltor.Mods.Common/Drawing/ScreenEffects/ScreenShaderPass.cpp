/*
 * Runs a shader pass in a fixed order: pending batches out, world view captured and bound,
 * uniforms set by the derived class, then the quad. The constructor asks for the current renderer
 * once and keeps the bare pointer for later draws, so that renderer must still exist whenever Draw
 * runs. Dispose is one-way: no later call makes the pass drawable again.
 */
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenShaderPass.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Shaders/ScreenPassShaderBindings.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/VertexArray.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

#include <fmt/format.h>

namespace Veltor::Common {

ScreenShaderPass::ScreenShaderPass(std::string shaderName, int32_t stage)
    : shaderName_(std::move(shaderName)), stage_(stage), renderer_(QuadBatchRenderer::Current()) {
    // shader_ and quad_ stay null here, so Draw must test renderer_ before it uses either.
    if (renderer_ == nullptr) return;
    shader_ = renderer_->CreateShader(ScreenPassShaderBindings(shaderName_));
    VertexArray corners = VertexArray::Of<ScreenPassVertex>(QuadVertexCount);
    std::ranges::copy(QuadCorners, corners.As<ScreenPassVertex>().begin());
    quad_ = renderer_->Context().CreateVertexBuffer<ScreenPassVertex>(QuadVertexCount);
    quad_->SetData(corners, QuadVertexCount);
}

ScreenShaderPass::~ScreenShaderPass() { Dispose(); }

void ScreenShaderPass::Draw() {
    if (disposed_) throw ObjectDisposedError(fmt::format("screen pass {}", shaderName_));
    if (renderer_ == nullptr)
        throw InvalidOperationError(
            fmt::format("The screen pass '{}' was made without a renderer and cannot be drawn.", shaderName_));
    // The flush precedes the capture so that quads still batched are part of the copied view.
    renderer_->Flush();
    shader_->SetTexture(TextureParameter, renderer_->CaptureWorldTexture());
    PrepareShader(*shader_);
    shader_->PrepareRender();
    quad_->Bind();
    shader_->ApplyAttributeLayout();
    renderer_->Context().DrawPrimitives(PrimitiveKind::Triangles, 0, QuadVertexCount);
}

void ScreenShaderPass::Dispose() {
    // The owner's end and the destructor both come through here, so the quad is released once.
    if (disposed_) return;
    disposed_ = true;
    if (quad_ != nullptr) quad_->Dispose();
}

} // namespace Veltor::Common
