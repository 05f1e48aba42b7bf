#pragma once

#include "Veltor.Game/Platform/TextureFilter.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

// A GPU texture of the graphics context. Pixels are 4 bytes each in the
// order B, G, R, A, rows top to bottom; float data is 4 floats per texel.
// Textures are shared (a shader keeps the ones bound to its samplers), so
// the context hands them out as std::shared_ptr. Dispose releases the GPU
// texture; the destructor makes no GPU call.
class TextureApi {
public:
    virtual ~TextureApi() = default;

    virtual uint32_t GlName() const = 0;
    virtual Int2Pair Size() const = 0; // (0, 0) until the first upload
    virtual TextureFilter SamplingFilter() const = 0;
    virtual void SetSamplingFilter(TextureFilter filter) = 0;

    // Allocates width x height texels without contents.
    virtual void SetEmpty(int32_t width, int32_t height) = 0;
    // Uploads width x height texels; pixels holds at least width x height x 4 bytes.
    virtual void SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) = 0;
    // Uploads width x height texels; data holds at least width x height x 4 floats.
    virtual void SetFloatData(std::span<const float> data, int32_t width, int32_t height) = 0;
    // Copies a rectangle of the currently bound framebuffer into the texture.
    virtual void CopyFromReadBuffer(const IntRect& rect) = 0;
    // The texture's pixels, Size().X x Size().Y x 4 bytes.
    virtual std::vector<uint8_t> GetData() = 0;

    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
