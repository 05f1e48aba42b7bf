#pragma once

// One 2-D GL texture: sprite sheets, fonts and render-target colour buffers.
// Pixels cross this interface as 4 bytes each in blue, green, red, alpha
// order, the first row being texture row 0; float data as 4 floats per
// texel in red, green, blue, alpha order. Width and height are each 0 or a
// power of two.

#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/TextureApi.h"

#include <cstddef>
#include <string_view>

namespace Veltor::Platforms {

class GlTexture final : public TextureApi, public OwnerThreadGuard {
public:
    // Generates the GL name; no storage until the first upload.
    GlTexture();

    uint32_t GlName() const override { return name_; }
    Int2Pair Size() const override { return size_; }
    TextureFilter SamplingFilter() const override { return filter_; }
    // Rebinds and re-parameters the texture when the filter changes.
    void SetSamplingFilter(TextureFilter filter) override;

    // Binds the texture and applies its filter, clamp-to-edge wrapping and a
    // single mip level. Runs before every upload.
    void BindForSetup();

    void SetEmpty(int32_t width, int32_t height) override;
    // An empty array raises IndexOutOfRangeError (after the size is
    // recorded); one shorter than width x height x 4 raises ArgumentError.
    void SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) override;
    void SetFloatData(std::span<const float> data, int32_t width, int32_t height) override;
    // Leaves Size unchanged (the storage takes the rectangle's size).
    void CopyFromReadBuffer(const IntRect& rect) override;
    // Size().X x Size().Y x 4 bytes; IndexOutOfRangeError for an empty size,
    // before any GL call.
    std::vector<uint8_t> GetData() override;

    bool IsDisposed() const override { return disposed_; }
    // Deletes the GL texture once; no thread check.
    void Dispose() override;

    // Raises unless width and height are each 0 or a power of two.
    static void CheckSize(int32_t width, int32_t height, bool forCopy = false);
    // The checks of SetData and SetFloatData (elements counts bytes or
    // floats): the size check, IndexOutOfRangeError for an empty array and
    // ArgumentError for one shorter than width x height x 4. For callers
    // that post the upload to another thread.
    static void CheckUploadArray(size_t elements, int32_t width, int32_t height, std::string_view arrayName);
    static constexpr bool IsZeroOrPowerOfTwo(int32_t v) { return v == 0 || (v > 0 && (v & (v - 1)) == 0); }

private:
    void AcceptUpload(size_t elements, int32_t width, int32_t height, std::string_view arrayName);
    void UploadBgra(const void* pixels, int32_t width, int32_t height);

    uint32_t name_ = 0;
    TextureFilter filter_ = TextureFilter::Nearest;
    Int2Pair size_;
    // What GL holds, which differs from size_ after a copy of another size;
    // desktop read-back writes this many texels.
    Int2Pair storageSize_;
    bool disposed_ = false;
};

} // namespace Veltor::Platforms
