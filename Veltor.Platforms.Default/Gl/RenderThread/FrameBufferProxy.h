#pragma once

#include "Veltor.Game/Platform/FrameBufferApi.h"

#include <memory>

namespace Veltor::Platforms {

class RenderThreadContext;

// A GL render target used from any thread through the render thread. Its
// colour texture is a TextureProxy.
class FrameBufferProxy final : public FrameBufferApi {
public:
    FrameBufferProxy(RenderThreadContext& context, std::unique_ptr<FrameBufferApi> buffer);

    void Bind() override;
    void BindUncleared() override;
    void Unbind() override;
    void EnableScissor(const IntRect& rect) override;
    void DisableScissor() override;
    std::shared_ptr<TextureApi> Texture() override;
    void Dispose() override;

private:
    RenderThreadContext& context_;
    std::shared_ptr<FrameBufferApi> buffer_; // shared with the posted calls
};

} // namespace Veltor::Platforms
