#pragma once

// The graphics context the engine draws through. The platform layer
// implements it directly on its GL device or by forwarding every call to
// its render thread; either way any thread may call it. Resources it
// creates belong to the caller, who disposes them.

#include "Veltor.Game/Platform/BlendKind.h"
#include "Veltor.Game/Platform/PrimitiveKind.h"
#include "Veltor.Game/Platform/VertexArray.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Veltor {

class FrameBufferApi;
class IndexBufferApi;
class ShaderApi;
class ShaderSourceSet;
class TextureApi;
class VertexBufferApi;

class GraphicsApi {
public:
    virtual ~GraphicsApi() = default;

    virtual std::string GlVersionText() = 0;

    // Clears colour to opaque black and the depth buffer.
    virtual void Clear() = 0;
    virtual void ClearDepthBuffer() = 0;
    // Clears the depth buffer and turns depth testing on (less or equal).
    virtual void EnableDepthBuffer() = 0;
    virtual void DisableDepthBuffer() = 0;

    // A frame buffer cleared to transparent black, or to clearColour.
    virtual std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size) = 0;
    virtual std::unique_ptr<FrameBufferApi> CreateFrameBuffer(Int2Pair size, ArgbColor clearColour) = 0;
    virtual std::unique_ptr<ShaderApi> CreateShader(const ShaderSourceSet& sources) = 0;
    virtual std::shared_ptr<TextureApi> CreateTexture() = 0;
    virtual std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t vertexSize, int32_t length) = 0;
    virtual std::unique_ptr<IndexBufferApi> CreateIndexBuffer(std::span<const uint32_t> indices) = 0;
    // A vertex array of at least length vertices; its contents are undefined.
    virtual VertexArray RentArray(int32_t vertexSize, int32_t length) = 0;

    template <class Vertex>
    std::unique_ptr<VertexBufferApi> CreateVertexBuffer(int32_t length) {
        return CreateVertexBuffer(static_cast<int32_t>(sizeof(Vertex)), length);
    }
    template <class Vertex>
    VertexArray RentArray(int32_t length) {
        return RentArray(static_cast<int32_t>(sizeof(Vertex)), length);
    }

    // In user-interface units; the device scales them to pixels.
    virtual void EnableScissor(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void DisableScissor() = 0;

    virtual void DrawPrimitives(PrimitiveKind kind, int32_t first, int32_t count) = 0;
    // Indexed triangles from the bound vertex and index buffers; offset is a
    // byte offset into the index buffer.
    virtual void DrawElements(int32_t count, int32_t offset) = 0;
    virtual void Present() = 0;
    virtual void SetBlendMode(BlendKind mode) = 0;
    virtual void SetVerticalSync(bool enabled) = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
