#pragma once

// The world presenter's render target on the batch renderer: its window
// size and world buffer.

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"

namespace Veltor {

class RendererWorldTarget final : public WorldRenderTarget {
public:
    // The renderer must outlive the target.
    explicit RendererWorldTarget(QuadBatchRenderer& renderer) : renderer_(&renderer) {}

    Int2Pair WindowSize() const override { return renderer_->WindowSize(); }
    Int2Pair InterfaceSize() const override { return renderer_->LayoutWindowSize(); }
    void ResizeWorldBuffer(Int2Pair size) override { renderer_->ResizeWorldBuffer(size); }

private:
    QuadBatchRenderer* renderer_;
};

} // namespace Veltor
