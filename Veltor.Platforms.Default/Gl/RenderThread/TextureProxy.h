#pragma once

#include "Veltor.Game/Platform/TextureApi.h"

#include <memory>

namespace Veltor::Platforms {

class RenderThreadContext;

// A GL texture used from any thread through the render thread. Uploads
// below LargeUploadBytes are copied and posted, so the caller may reuse its
// array at once; larger ones wait for the upload instead of copying. The GL
// name is copied when the proxy is made and answered without waiting.
class TextureProxy final : public TextureApi {
public:
    static constexpr std::size_t LargeUploadBytes = 85000;

    // On the render thread.
    TextureProxy(RenderThreadContext& context, std::shared_ptr<TextureApi> texture);

    uint32_t GlName() const override { return glName_; }
    Int2Pair Size() const override;
    TextureFilter SamplingFilter() const override;
    void SetSamplingFilter(TextureFilter filter) override;
    void SetEmpty(int32_t width, int32_t height) override;
    void SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) override;
    void SetFloatData(std::span<const float> data, int32_t width, int32_t height) override;
    void CopyFromReadBuffer(const IntRect& rect) override;
    std::vector<uint8_t> GetData() override;
    bool IsDisposed() const override;
    void Dispose() override;

private:
    RenderThreadContext& context_;
    std::shared_ptr<TextureApi> texture_;
    const uint32_t glName_;
};

} // namespace Veltor::Platforms
