#pragma once

// The order in which the cursor definitions of a content go onto their
// sheet: tallest first (by their tallest frame), which packs the sheet's
// rows more tightly; definitions of equal height keep their order.

#include <cstdint>
#include <string>
#include <utility>

namespace Veltor {

class CursorSequence;
class ImageFrame;

struct GraphicsCachesLambdas {
    // The height of the frame's size.
    static int32_t FrameHeight(const ImageFrame& frame);
    // The largest FrameHeight of the definition's frames; 0 without frames.
    static int32_t HeightKey(const std::pair<const std::string*, const CursorSequence*>& definition);
};

} // namespace Veltor
