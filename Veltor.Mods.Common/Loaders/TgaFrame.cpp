/*
 * Decodes a TGA stream into a single frame, either filling its own frame or placed on a larger
 * canvas.
 */
#include "Veltor.Mods.Common/Loaders/TgaFrame.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Mods.Common/Loaders/TgaImage.h"

namespace Veltor::Common {

namespace {

TgaImage DecodeTga(Stream& stream) { return TgaImage::Decode(stream, *ImageDecodeLimits::SheetImages()); }

} // namespace

TgaFrame::TgaFrame(Stream& stream) : TgaFrame(DecodeTga(stream), {-1, -1}, {}) {}

TgaFrame::TgaFrame(Stream& stream, Int2Pair canvasSize, Int2Pair position, Int2Pair imageSize)
    : TgaFrame(DecodeTga(stream), canvasSize, PlacedOffset(canvasSize, position, imageSize)) {}

// A negative frame width, as the whole-image constructor passes, selects the decoded size as the
// frame size.
TgaFrame::TgaFrame(TgaImage&& image, Int2Pair frameSize, Float2Vector offset)
    : StoredFrame(std::move(image.Data()), image.PixelType(), {image.Width(), image.Height()},
                  frameSize.X < 0 ? Int2Pair(image.Width(), image.Height()) : frameSize, offset) {}

// Canvas 64, position 10 and image 20 give 20 + 20 - 64 = -24, so -12: the image centre 20 against
// the canvas centre 32. Halving as float keeps odd sums exact, such as -11.5.
Float2Vector TgaFrame::PlacedOffset(Int2Pair canvasSize, Int2Pair position, Int2Pair imageSize) {
    const int32_t x = imageSize.X + 2 * position.X - canvasSize.X;
    const int32_t y = imageSize.Y + 2 * position.Y - canvasSize.Y;
    return {static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f};
}

} // namespace Veltor::Common
