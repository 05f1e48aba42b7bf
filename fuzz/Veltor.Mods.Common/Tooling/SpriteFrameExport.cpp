// Sprite frame geometry (trimmed size, canvas, offset, padding) into the
// sprite export: it gives an image of the output size, no image for an
// empty canvas, or refuses the frame; it never writes outside its output.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/SpriteToPngCommand.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// A frame whose geometry and data length are set independently, so the export can meet data that
// does not match the size. Every byte is 7, a valid index into the 256-colour palette used below.
class FuzzedFrame final : public Veltor::ImageFrame {
public:
    FuzzedFrame(Veltor::Int2Pair size, Veltor::Int2Pair canvas, Veltor::Float2Vector offset, std::size_t bytes)
        : size_(size), canvas_(canvas), offset_(offset), data_(bytes, 7) {}
    int32_t PixelType() const override { return 0; }
    Veltor::Int2Pair Size() const override { return size_; }
    Veltor::Int2Pair FrameSize() const override { return canvas_; }
    Veltor::Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override { return data_; }

private:
    Veltor::Int2Pair size_, canvas_;
    Veltor::Float2Vector offset_;
    std::vector<uint8_t> data_;
};

// Small values mostly, any value now and then.
int32_t FrameDimension(Veltor::Fuzzing::ByteReader& input) {
    const uint8_t kind = input.Byte();
    // 240 of the 256 byte values land in 0 to 63, so 0x45 (69) gives 5. From 0xF0 up, four more
    // bytes give any int32, negative ones included.
    if (kind < 0xF0) return kind % 64;
    return input.Int32();
}

float FrameOffset(Veltor::Fuzzing::ByteReader& input) {
    const int32_t bits = input.Int32();
    // The low byte is read as signed and halved, giving -64 to 63.5: 0x03 becomes 1.5 and 0xFE
    // becomes -1. A low byte of 0xFF takes all 32 bits as a float instead, which can be NaN or
    // huge.
    if ((bits & 0xFF) != 0xFF) return static_cast<float>(static_cast<int8_t>(bits & 0xFF)) / 2;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    Fuzzing::ByteReader input{data, size};
    const Int2Pair trimmed(FrameDimension(input), FrameDimension(input));
    const Int2Pair canvas(FrameDimension(input), FrameDimension(input));
    const Float2Vector offset{FrameOffset(input), FrameOffset(input)};
    const bool padded = (input.Byte() & 1) != 0;
    // Up to the whole frame, or short of it.
    const int64_t area = int64_t{std::max(0, trimmed.X)} * std::max(0, trimmed.Y);
    // A 4 x 3 frame gets 12 bytes or 11. Above 65536 pixels the cap leaves the data short. For an
    // area of 0 the subtraction can wrap round, so the next line passes 0 instead of this value.
    const std::size_t bytes = static_cast<std::size_t>(std::min<int64_t>(area, 1 << 16)) - (input.Byte() % 2);
    const FuzzedFrame frame(trimmed, canvas, offset, area == 0 ? 0 : bytes);
    static const std::vector<ArgbColor> palette(256, ArgbColor(0xFF102030u));
    try {
        const std::optional<RawImage> image = Common::SpriteToPngCommand::ExportFrame(frame, padded, palette, "f", 0);
        const Int2Pair output = padded ? canvas : trimmed;
        if (!image.has_value()) {
            // Having no image is accepted only when both sides of the expected output are 0.
            Fuzzing::Check(output.X == 0 && output.Y == 0);
            return 0;
        }
        Fuzzing::Check(image->Width() == output.X && image->Height() == output.Y);
        // The output holds one byte per pixel; the product is widened first so that it cannot
        // overflow an int32.
        Fuzzing::Check(image->Data().size() == static_cast<std::size_t>(int64_t{output.X} * output.Y));
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::ErrorKinds<InvalidDataError, FormatError>>(error);
    }
    return 0;
}
