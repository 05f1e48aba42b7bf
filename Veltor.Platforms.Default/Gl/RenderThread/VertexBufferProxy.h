#pragma once

#include "Veltor.Game/Platform/VertexBufferApi.h"

#include <memory>

namespace Veltor::Platforms {

class RenderThreadContext;

// A GL vertex buffer used from any thread through the render thread.
// Uploads of at most one batch copy into a pooled array and are posted;
// the pooled array goes back to the pool once uploaded. A longer range
// upload waits and reads the caller's array directly. Ranges are checked
// before anything is posted.
class VertexBufferProxy final : public VertexBufferApi {
public:
    // On the render thread.
    VertexBufferProxy(RenderThreadContext& context, std::unique_ptr<VertexBufferApi> buffer);

    int32_t VertexSize() const override { return vertexSize_; }
    int32_t Length() const override { return length_; }

    void SetData(const VertexArray& vertices, int32_t length) override;
    // Hands the array over without a copy and puts a fresh array of at
    // least its length in its place (its contents are undefined).
    void SetData(VertexArray&& vertices, int32_t length) override;
    void SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) override;
    void Bind() override;
    void Dispose() override;

private:
    RenderThreadContext& context_;
    std::shared_ptr<VertexBufferApi> buffer_;
    const int32_t vertexSize_;
    const int32_t length_;
};

} // namespace Veltor::Platforms
