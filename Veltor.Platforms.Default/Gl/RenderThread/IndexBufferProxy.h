/*
 * Lets any thread use a GL index buffer through the render thread; buffer_ is shared with the
 * queued calls, and the context must outlive the proxy.
 */
#pragma once

#include "Veltor.Game/Platform/IndexBufferApi.h"

#include <memory>

namespace Veltor::Platforms {

class RenderThreadContext;

class IndexBufferProxy final : public IndexBufferApi {
public:
    IndexBufferProxy(RenderThreadContext& context, std::unique_ptr<IndexBufferApi> buffer);

    void Bind() override;
    void Dispose() override;

private:
    RenderThreadContext& context_;
    std::shared_ptr<IndexBufferApi> buffer_;
};

} // namespace Veltor::Platforms
