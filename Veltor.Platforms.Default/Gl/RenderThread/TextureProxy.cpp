/*
 * Runs texture calls on the render thread: queries are sent and wait, changes are posted. Sizes
 * are checked on the calling thread first, so a bad argument raises there instead of becoming the
 * context's failure. Uploads are copied into the message when small and sent without a copy when
 * large.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/TextureProxy.h"

#include "Veltor.Platforms.Default/Gl/GlTexture.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

#include <vector>

namespace Veltor::Platforms {

// glName_ is read from texture_, not from the moved-from parameter, so texture_ has to be declared
// before it. The call is direct, as CreateTexture builds the proxy on the render thread.
TextureProxy::TextureProxy(RenderThreadContext& context, std::shared_ptr<TextureApi> texture)
    : context_(context), texture_(std::move(texture)), glName_(texture_->GlName()) {}

Int2Pair TextureProxy::Size() const {
    // The query waits behind calls already queued, so it sees the size set by an earlier SetEmpty
    // or SetData.
    return context_.Send([texture = texture_.get()] { return texture->Size(); });
}

TextureFilter TextureProxy::SamplingFilter() const {
    return context_.Send([texture = texture_.get()] { return texture->SamplingFilter(); });
}

void TextureProxy::SetSamplingFilter(TextureFilter filter) {
    context_.Post([texture = texture_, filter] { texture->SetSamplingFilter(filter); });
}

void TextureProxy::SetEmpty(int32_t width, int32_t height) {
    GlTexture::CheckSize(width, height);
    context_.Post([texture = texture_, width, height] { texture->SetEmpty(width, height); });
}

void TextureProxy::SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) {
    GlTexture::CheckUploadArray(pixels.size(), width, height, "pixels");
    GlTexture::CheckSize(width, height);
    if (pixels.size() >= LargeUploadBytes) {
        // The pixels are read in place while the caller waits, which saves the copy but also waits
        // for everything queued ahead.
        context_.Send([texture = texture_.get(), pixels, width, height] { texture->SetData(pixels, width, height); });
        return;
    }
    context_.Post([texture = texture_, copy = std::vector<uint8_t>(pixels.begin(), pixels.end()), width, height] {
        texture->SetData(copy, width, height);
    });
}

void TextureProxy::SetFloatData(std::span<const float> data, int32_t width, int32_t height) {
    GlTexture::CheckUploadArray(data.size(), width, height, "data");
    GlTexture::CheckSize(width, height);
    // data.size() counts floats of 4 bytes, hence the division: a limit of 4096 bytes would be
    // reached at 1024 floats.
    if (data.size() >= LargeUploadBytes / 4) {
        context_.Send([texture = texture_.get(), data, width, height] { texture->SetFloatData(data, width, height); });
        return;
    }
    context_.Post([texture = texture_, copy = std::vector<float>(data.begin(), data.end()), width, height] {
        texture->SetFloatData(copy, width, height);
    });
}

void TextureProxy::CopyFromReadBuffer(const IntRect& rect) {
    GlTexture::CheckSize(rect.Width, rect.Height, true);
    // The copy takes its turn in the queue, so it comes after draws the caller posted earlier.
    context_.Post([texture = texture_, rect] { texture->CopyFromReadBuffer(rect); });
}

std::vector<uint8_t> TextureProxy::GetData() {
    return context_.Send([texture = texture_.get()] { return texture->GetData(); });
}

bool TextureProxy::IsDisposed() const {
    // Sent, so a Dispose posted earlier by the same caller has run before the answer is read.
    return context_.Send([texture = texture_.get()] { return texture->IsDisposed(); });
}

void TextureProxy::Dispose() {
    context_.Post([texture = texture_] { texture->Dispose(); });
}

} // namespace Veltor::Platforms
