// Bytes as a capture and the sample asked of it: the first 20 bytes are the
// expected width and height, the point and the edge (little-endian int32),
// the rest the capture file. Every cut gives a sample whose region lies
// inside the capture with its pixels complete, or a reading error.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImageSample.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace CaptureSamples {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

int32_t ReadInt32(const uint8_t* data) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | data[i];
    int32_t result = 0;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

void Run(const uint8_t* data, std::size_t size) {
    if (size < 20) return;
    const int32_t width = ReadInt32(data);
    const int32_t height = ReadInt32(data + 4);
    const int32_t x = ReadInt32(data + 8);
    const int32_t y = ReadInt32(data + 12);
    const int32_t edge = ReadInt32(data + 16);
    const std::span<const uint8_t> bytes(data + 20, size - 20);
    try {
        const ImageSample sample = ImageSample::Cut(bytes, width, height, x, y, edge);
        const IntRect& region = sample.Region();
        Check(sample.SourceWidth() == width && sample.SourceHeight() == height);
        Check(region.X >= 0 && region.Y >= 0 && region.Width >= 1 && region.Height >= 1);
        Check(region.Width <= edge && region.Height <= edge);
        Check(int64_t{region.X} + region.Width <= width && int64_t{region.Y} + region.Height <= height);
        Check(sample.Pixels().size() == static_cast<std::size_t>(region.Width) *
                                            static_cast<std::size_t>(region.Height) *
                                            static_cast<std::size_t>(sample.BytesPerPixel()));
        Check(ImageSample::CountChanged(&sample, &sample) == 0);
    } catch (const InvalidDataError&) {
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
}

} // namespace CaptureSamples

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CaptureSamples::Run(data, size);
    return 0;
}
