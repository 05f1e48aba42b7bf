#pragma once

#include <cstdint>
#include <vector>

namespace Veltor {

class RawImage;

namespace Png {

// The image as a complete PNG file (see RawImage::EncodePng).
std::vector<uint8_t> EncodePng(const RawImage& image);

} // namespace Png
} // namespace Veltor
