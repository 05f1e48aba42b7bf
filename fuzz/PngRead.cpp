// Arbitrary bytes into the PNG reader: only the engine's own errors may come
// out, and whatever it accepts must be a consistent image that encodes and
// reads back to the same pixels.

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MemoryStream.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

bool SamePixels(const Veltor::RawImage& a, const Veltor::RawImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
           std::equal(a.Data().begin(), a.Data().end(), b.Data().begin(), b.Data().end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
    const bool signature = Veltor::RawImage::IsPng(stream);
    Check(stream.Position() == 0);
    try {
        const Veltor::RawImage image(stream);
        Check(signature);
        const auto expected = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) *
                              static_cast<std::size_t>(image.BytesPerPixel());
        Check(image.Data().size() == expected);
        if (image.Format() == Veltor::RawImageFormat::Indexed8) {
            Check(!image.Palette().empty() && image.Palette().size() <= 256);
            for (uint8_t index : image.Data()) Check(index < image.Palette().size());
        }

        Veltor::MemoryStream again(image.EncodePng(), false);
        const Veltor::RawImage decoded(again);
        Check(SamePixels(image, decoded));
        Check(decoded.Metadata().Count() == image.Metadata().Count());
    } catch (const Veltor::Error&) {
    }
    return 0;
}
