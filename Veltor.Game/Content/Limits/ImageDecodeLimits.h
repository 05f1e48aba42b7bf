#pragma once

// The bounds under which one image is decoded (see the PNG reader of
// RawImage): every size a file declares is checked against them before
// memory is reserved or data is inflated. Every limit is at least 1.

#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

namespace Veltor {

class ImageDecodeLimits final : public LimitRecord<ImageDecodeLimits> {
public:
    // ArgumentOutOfRangeError naming the first limit that is not above 0.
    ImageDecodeLimits(int32_t maxDimension, int64_t maxPixels, int64_t maxDecodedBytes, int32_t maxChunks,
                      int64_t maxCompressedBytes, int32_t maxCompressionRatio);

    // The shared presets. They differ only in the compression ratio: 100 for
    // Default (what image reads without explicit limits use), 512 for the
    // others (sheet images are often flat and compress far better).
    static const std::shared_ptr<const ImageDecodeLimits>& Default();
    static const std::shared_ptr<const ImageDecodeLimits>& Alternate();
    static const std::shared_ptr<const ImageDecodeLimits>& SheetImages();

    // Largest width and largest height, each.
    int32_t MaxDimension() const noexcept { return maxDimension_; }
    // Largest width x height.
    int64_t MaxPixels() const noexcept { return maxPixels_; }
    // Largest decoded size, width x height x bytes per pixel; also bounds the
    // inflated data and the text chunks.
    int64_t MaxDecodedBytes() const noexcept { return maxDecodedBytes_; }
    // Largest number of chunks read.
    int32_t MaxChunks() const noexcept { return maxChunks_; }
    // Largest total of compressed image data; also bounds the text chunks.
    int64_t MaxCompressedBytes() const noexcept { return maxCompressedBytes_; }
    // Largest inflated size as a multiple of the compressed size.
    int32_t MaxCompressionRatio() const noexcept { return maxCompressionRatio_; }

    static constexpr std::string_view TypeName = "ImageDecodeLimits";
    static constexpr std::array<std::string_view, 6> FieldNames = {
        "maxDimension", "maxPixels", "maxDecodedBytes", "maxChunks", "maxCompressedBytes", "maxCompressionRatio"};
    auto Fields() const noexcept {
        return std::tie(maxDimension_, maxPixels_, maxDecodedBytes_, maxChunks_, maxCompressedBytes_,
                        maxCompressionRatio_);
    }

private:
    int32_t maxDimension_;
    int64_t maxPixels_;
    int64_t maxDecodedBytes_;
    int32_t maxChunks_;
    int64_t maxCompressedBytes_;
    int32_t maxCompressionRatio_;
};

} // namespace Veltor
