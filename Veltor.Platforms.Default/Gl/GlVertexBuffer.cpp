/*
 * Allocates room for a fixed number of equally sized vertices, zeroes it and lets SetData
 * overwrite ranges. Callers count in vertices, and the byte positions are worked out just before
 * the GL calls. CheckRange comes ahead of those calls, so a refused write leaves the buffer as it
 * was.
 */
#include "Veltor.Platforms.Default/Gl/GlVertexBuffer.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Platforms {

GlVertexBuffer::GlVertexBuffer(int32_t vertexSize, int32_t length) : vertexSize_(vertexSize), length_(length) {
    // Both checks precede glGenBuffers, so a refusal leaves no GL buffer behind.
    if (vertexSize < 1)
        throw ArgumentOutOfRangeError("vertexSize",
                                      fmt::format("A vertex size of {} bytes is not possible.", vertexSize));
    if (length < 0)
        throw ArgumentOutOfRangeError("length", fmt::format("A vertex buffer cannot hold {} vertices.", length));
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glGenBuffers(1, &buffer_);
    Bind();
    // Widened so that byte sizes are computed at pointer width: on a 64-bit build, 32 bytes x
    // 100000000 vertices does not overflow.
    const GLsizeiptr stride = vertexSize_;
    gl.glBufferData(GL_ARRAY_BUFFER, stride * length_, nullptr, GL_DYNAMIC_DRAW);

    // glBufferData with null leaves the contents undefined, so zeros are written in blocks. With a
    // block of 1000, 2500 vertices would take writes of 1000, 1000 and 500. A length of 0 makes
    // chunk 0, but the loop then never starts.
    int32_t chunk = std::min(length_, ZeroFillChunk);
    std::vector<std::byte> zeros(static_cast<size_t>(stride * chunk));
    for (int32_t p = 0; p < length_; p += chunk) {
        int32_t n = std::min(chunk, length_ - p);
        gl.glBufferSubData(GL_ARRAY_BUFFER, stride * p, stride * n, zeros.data());
    }
}

void GlVertexBuffer::CheckRange(int32_t bufferVertexSize, int32_t bufferLength, const VertexArray& vertices,
                                int32_t start, int32_t offset, int32_t length) {
    if (vertices.VertexSize() != bufferVertexSize)
        throw ArgumentError(fmt::format("An array of {}-byte vertices cannot fill a buffer of {}-byte vertices.",
                                        vertices.VertexSize(), bufferVertexSize),
                            "vertices");
    if (start < 0) throw ArgumentOutOfRangeError("start", fmt::format("The first vertex {} is negative.", start));
    if (offset < 0) throw ArgumentOutOfRangeError("offset", fmt::format("The buffer offset {} is negative.", offset));
    if (length < 0) throw ArgumentOutOfRangeError("length", fmt::format("The vertex count {} is negative.", length));
    // The 64-bit sum cannot wrap for large arguments. Start 10 with length 0 is accepted on an
    // array of 10.
    if (int64_t{start} + length > vertices.Length())
        throw ArgumentOutOfRangeError("length", fmt::format("Vertices {} to {} lie beyond the array of {}.", start,
                                                            int64_t{start} + length - 1, vertices.Length()));
    if (int64_t{offset} + length > bufferLength)
        throw ArgumentOutOfRangeError("length", fmt::format("Positions {} to {} lie beyond the buffer of {} vertices.",
                                                            offset, int64_t{offset} + length - 1, bufferLength));
}

void GlVertexBuffer::SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) {
    CheckThread();
    CheckRange(vertexSize_, length_, vertices, start, offset, length);
    Bind();
    const GLsizeiptr stride = vertexSize_;
    // With 20-byte vertices, start 2, offset 5 and length 3 copy 60 bytes from array byte 40 to
    // buffer byte 100.
    GlEntryPoints::Gl.glBufferSubData(GL_ARRAY_BUFFER, stride * offset, stride * length,
                                      vertices.Bytes().data() + stride * start);
}

void GlVertexBuffer::Bind() {
    CheckThread();
    GlEntryPoints::Gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void GlVertexBuffer::Dispose() {
    // Later calls stop here, so the buffer name is deleted once.
    if (std::exchange(disposed_, true)) return;
    GlEntryPoints::Gl.glDeleteBuffers(1, &buffer_);
}

} // namespace Veltor::Platforms
