/*
 * Builds the immutable bounds for image decoding. The constructor passes each limit through
 * RequirePositive, and the three presets come from one helper, each made on first use and shared
 * afterwards.
 */
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"

namespace Veltor {

// Members are initialised in declaration order, so with several bad limits the error names the
// earliest: 0 for both maxPixels and maxChunks reports maxPixels.
ImageDecodeLimits::ImageDecodeLimits(int32_t maxDimension, int64_t maxPixels, int64_t maxDecodedBytes,
                                     int32_t maxChunks, int64_t maxCompressedBytes, int32_t maxCompressionRatio)
    : maxDimension_(RequirePositive(maxDimension, "maxDimension")), maxPixels_(RequirePositive(maxPixels, "maxPixels")),
      maxDecodedBytes_(RequirePositive(maxDecodedBytes, "maxDecodedBytes")),
      maxChunks_(RequirePositive(maxChunks, "maxChunks")),
      maxCompressedBytes_(RequirePositive(maxCompressedBytes, "maxCompressedBytes")),
      maxCompressionRatio_(RequirePositive(maxCompressionRatio, "maxCompressionRatio")) {}

namespace {

std::shared_ptr<const ImageDecodeLimits> MakePreset(int32_t maxCompressionRatio) {
    // The pixel limit is 4096 x 4096 = 16777216, and four bytes for each of those pixels give
    // 67108864, so a square image of the largest size with four-byte pixels just fits.
    return std::make_shared<const ImageDecodeLimits>(4096, int64_t{16777216}, int64_t{67108864}, 4096,
                                                     int64_t{33554432}, maxCompressionRatio);
}

} // namespace

const std::shared_ptr<const ImageDecodeLimits>& ImageDecodeLimits::Default() {
    static const std::shared_ptr<const ImageDecodeLimits> instance = MakePreset(100);
    return instance;
}

const std::shared_ptr<const ImageDecodeLimits>& ImageDecodeLimits::Alternate() {
    static const std::shared_ptr<const ImageDecodeLimits> instance = MakePreset(512);
    return instance;
}

const std::shared_ptr<const ImageDecodeLimits>& ImageDecodeLimits::SheetImages() {
    static const std::shared_ptr<const ImageDecodeLimits> instance = MakePreset(512);
    return instance;
}

} // namespace Veltor
