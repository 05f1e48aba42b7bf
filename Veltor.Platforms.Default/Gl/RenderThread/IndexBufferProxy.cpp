/*
 * Binds and disposes the wrapped index buffer through posted calls, each holding a shared pointer
 * so that the buffer survives until the call has run.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/IndexBufferProxy.h"

#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

namespace Veltor::Platforms {

IndexBufferProxy::IndexBufferProxy(RenderThreadContext& context, std::unique_ptr<IndexBufferApi> buffer)
    : context_(context), buffer_(std::move(buffer)) {}

void IndexBufferProxy::Bind() {
    context_.Post([buffer = buffer_] { buffer->Bind(); });
}

void IndexBufferProxy::Dispose() {
    context_.Post([buffer = buffer_] { buffer->Dispose(); });
}

} // namespace Veltor::Platforms
