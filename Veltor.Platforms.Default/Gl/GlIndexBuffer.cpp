/*
 * Uploads a span of indices at construction and later binds or deletes that buffer.
 */
#include "Veltor.Platforms.Default/Gl/GlIndexBuffer.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"

#include <utility>

namespace Veltor::Platforms {

GlIndexBuffer::GlIndexBuffer(std::span<const uint32_t> indices) {
    GlEntryPoints::Gl.glGenBuffers(1, &buffer_);
    // glBufferData fills whichever buffer is bound, so this comes first.
    Bind();
    GlEntryPoints::Gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                                   indices.data(), GL_STATIC_DRAW);
}

void GlIndexBuffer::Bind() {
    CheckThread();
    GlEntryPoints::Gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
}

void GlIndexBuffer::Dispose() {
    // The flag is set before the delete, so a repeated call returns here.
    if (std::exchange(disposed_, true)) return;
    GlEntryPoints::Gl.glDeleteBuffers(1, &buffer_);
}

} // namespace Veltor::Platforms
