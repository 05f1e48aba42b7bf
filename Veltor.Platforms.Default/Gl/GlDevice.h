#pragma once

// The direct GL graphics context: it owns the window's SDL GL context,
// creates the GL resources, sets the render state (scissor, depth test,
// blending), draws and presents. Every operation runs on the thread that
// bound the device (BindToRenderThread); the render-thread context forwards
// calls of other threads there.

#include "Veltor.Platforms.Default/Gl/GlHeaders.h"
#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/GraphicsApi.h"

#include <memory>

namespace Veltor::Platforms {

class GlDeviceWindow;

class GlDevice final : public GraphicsApi, public OwnerThreadGuard {
public:
    static constexpr std::string_view DrawStatsName = "batch";
    static constexpr std::string_view PresentStatsName = "render_flip";

    // Creates the GL context on the window (whose GL attributes are set) and
    // releases it from this thread again. InvalidOperationError with SDL's
    // error text when either fails.
    explicit GlDevice(GlDeviceWindow& window);
    // Forgets the context handle; makes no GL call.
    ~GlDevice() override;

    // On the thread that will render: takes the device over, makes the
    // context current there, resolves the GL entry points and binds the one
    // vertex array object of the context.
    void BindToRenderThread();

    std::string GlVersionText() override;

    void Clear() override;
    void ClearDepthBuffer() override;
    void EnableDepthBuffer() override;
    void DisableDepthBuffer() override;

    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size) override;
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) override;
    // On a given texture (a proxy's texture too), which the target then owns.
    std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, std::shared_ptr<TextureApi> texture,
                                                      ArgbColor clearColour);
    std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet& sources) override;
    std::shared_ptr<TextureApi> CreateTexture() override;
    std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t vertexSize, int32_t length) override;
    std::unique_ptr<IndexBufferApi> CreateIndexBuffer(std::span<const uint32_t> indices) override;
    VertexArray RentArray(int32_t vertexSize, int32_t length) override;
    using GraphicsApi::CreateVertexBuffer;
    using GraphicsApi::RentArray;

    // In user-interface units: scaled to pixels when the window's logical
    // and drawable sizes differ. Negative sizes become 0; y is not flipped.
    void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;

    // ArgumentOutOfRangeError for a kind other than points, lines or
    // triangles, before anything is drawn.
    void DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) override;
    void DrawElements(int32_t count, int32_t offset) override;
    void Present() override;
    // Every call resets the blend equation to addition first; a value above
    // 9 changes nothing else.
    void SetBlendMode(BlendKind mode) override;
    void SetVerticalSync(bool enabled) override;
    void Dispose() override;

    // The GL mode of a primitive kind; ArgumentOutOfRangeError for others.
    static GLenum PrimitiveMode(PrimitiveKind kind);

private:
    GlDeviceWindow& window_;
    void* context_ = nullptr;
};

} // namespace Veltor::Platforms
