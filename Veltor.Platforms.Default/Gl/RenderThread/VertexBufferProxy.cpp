#include "Veltor.Platforms.Default/Gl/RenderThread/VertexBufferProxy.h"

#include "Veltor.Platforms.Default/Gl/GlVertexBuffer.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

#include <algorithm>

namespace Veltor::Platforms {

VertexBufferProxy::VertexBufferProxy(RenderThreadContext& context, std::unique_ptr<VertexBufferApi> buffer)
    : context_(context), buffer_(std::move(buffer)), vertexSize_(buffer_->VertexSize()), length_(buffer_->Length()) {}

void VertexBufferProxy::SetData(const VertexArray& vertices, int32_t length) {
    GlVertexBuffer::CheckRange(vertexSize_, length_, vertices, 0, 0, length);
    VertexArray pooled = context_.TakeArray(vertexSize_, length);
    const auto bytes = static_cast<std::size_t>(length) * static_cast<std::size_t>(vertexSize_);
    std::copy_n(vertices.Bytes().begin(), bytes, pooled.Bytes().begin());
    context_.Post([context = &context_, buffer = buffer_, array = std::move(pooled), length]() mutable {
        buffer->SetData(array, length);
        context->ReturnArray(std::move(array));
    });
}

void VertexBufferProxy::SetData(VertexArray&& vertices, int32_t length) {
    GlVertexBuffer::CheckRange(vertexSize_, length_, vertices, 0, 0, length);
    const int32_t oldLength = vertices.Length();
    context_.Post([context = &context_, buffer = buffer_, array = std::move(vertices), length]() mutable {
        buffer->SetData(array, length);
        context->ReturnArray(std::move(array));
    });
    vertices = context_.TakeArray(vertexSize_, oldLength);
}

void VertexBufferProxy::SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) {
    GlVertexBuffer::CheckRange(vertexSize_, length_, vertices, start, offset, length);
    if (length > context_.VertexBatchSize()) {
        // Too long to copy into a pooled array: upload from the caller's.
        context_.Send([buffer = buffer_.get(), &vertices, start, offset, length] {
            buffer->SetData(vertices, start, offset, length);
        });
        return;
    }
    VertexArray pooled = context_.TakeArray(vertexSize_, length);
    const auto size = static_cast<std::size_t>(vertexSize_);
    std::copy_n(vertices.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(start) * size),
                static_cast<std::size_t>(length) * size, pooled.Bytes().begin());
    context_.Post([context = &context_, buffer = buffer_, array = std::move(pooled), offset, length]() mutable {
        buffer->SetData(array, 0, offset, length);
        context->ReturnArray(std::move(array));
    });
}

void VertexBufferProxy::Bind() {
    context_.Post([buffer = buffer_] { buffer->Bind(); });
}

void VertexBufferProxy::Dispose() {
    context_.Post([buffer = buffer_] { buffer->Dispose(); });
}

} // namespace Veltor::Platforms
