#pragma once

// The dynamic GL array buffer the batch renderer streams its vertices into:
// allocated once at its full length, zero-filled, then updated in place.
// Vertex data goes from the caller's array straight to GL.

#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"

namespace Veltor::Platforms {

class GlVertexBuffer final : public VertexBufferApi, public OwnerThreadGuard {
public:
    // Vertices of the zero fill sent to GL at once, at most.
    static constexpr int32_t ZeroFillChunk = 2048;

    // A buffer of length vertices of vertexSize bytes, zero-filled and left
    // bound. ArgumentOutOfRangeError for a vertex size below 1 or a negative
    // length, before any GL call.
    GlVertexBuffer(int32_t vertexSize, int32_t length);

    int32_t VertexSize() const override { return vertexSize_; }
    int32_t Length() const override { return length_; }

    void SetData(const VertexArray& vertices, int32_t length) override { SetData(vertices, 0, 0, length); }
    void SetData(VertexArray&& vertices, int32_t length) override { SetData(vertices, 0, 0, length); }
    // Vertices start.. of the array to positions offset.. of the buffer. The
    // range must lie inside both (ArgumentOutOfRangeError) and the array's
    // vertex size must be the buffer's (ArgumentError), checked before GL
    // reads anything.
    void SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) override;

    void Bind() override;
    // Deletes the GL buffer once; no thread check.
    void Dispose() override;

    // The checks SetData makes, for callers that post the upload elsewhere.
    static void CheckRange(int32_t bufferVertexSize, int32_t bufferLength, const VertexArray& vertices, int32_t start,
                           int32_t offset, int32_t length);

private:
    uint32_t buffer_ = 0;
    int32_t vertexSize_;
    int32_t length_;
    bool disposed_ = false;
};

} // namespace Veltor::Platforms
