#pragma once

// The one frame of a TGA file. The first form is the whole image, centred;
// the second places the image (of imageSize, at position) in a larger
// canvas, which becomes the frame size, and offsets the pixels by where
// their centre lies against the canvas centre.

#include "Veltor.Mods.Common/Loaders/StoredFrame.h"

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class TgaImage;

class TgaFrame final : public StoredFrame {
public:
    // Both decode from the stream's position under the sheet images'
    // limits; the decoder's errors pass on.
    explicit TgaFrame(Stream& stream);
    TgaFrame(Stream& stream, Int2Pair canvasSize, Int2Pair position, Int2Pair imageSize);

    // ((c + 2b - a) / 2) per axis, summed in int32 and halved as float.
    static Float2Vector PlacedOffset(Int2Pair canvasSize, Int2Pair position, Int2Pair imageSize);

private:
    TgaFrame(TgaImage&& image, Int2Pair frameSize, Float2Vector offset);
};

} // namespace Veltor::Common
