/*
 * Forwards render-target calls to the wrapped buffer on the render thread. State changes are
 * posted with a shared pointer to the buffer, so it stays alive for the queued calls even if the
 * proxy is gone.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/FrameBufferProxy.h"

#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

namespace Veltor::Platforms {

FrameBufferProxy::FrameBufferProxy(RenderThreadContext& context, std::unique_ptr<FrameBufferApi> buffer)
    : context_(context), buffer_(std::move(buffer)) {}

void FrameBufferProxy::Bind() {
    context_.Post([buffer = buffer_] { buffer->Bind(); });
}

void FrameBufferProxy::BindUncleared() {
    context_.Post([buffer = buffer_] { buffer->BindUncleared(); });
}

void FrameBufferProxy::Unbind() {
    context_.Post([buffer = buffer_] { buffer->Unbind(); });
}

void FrameBufferProxy::EnableScissor(const IntRect& rect) {
    context_.Post([buffer = buffer_, rect] { buffer->EnableScissor(rect); });
}

void FrameBufferProxy::DisableScissor() {
    context_.Post([buffer = buffer_] { buffer->DisableScissor(); });
}

std::shared_ptr<TextureApi> FrameBufferProxy::Texture() {
    // Sent rather than posted because the caller needs the result; a raw pointer suffices, as
    // buffer_ holds the target during the wait.
    return context_.Send([buffer = buffer_.get()] { return buffer->Texture(); });
}

void FrameBufferProxy::Dispose() {
    context_.Post([buffer = buffer_] { buffer->Dispose(); });
}

} // namespace Veltor::Platforms
