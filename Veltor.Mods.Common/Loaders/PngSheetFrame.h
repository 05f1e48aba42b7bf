#pragma once

// One frame cut out of a PNG sprite sheet: its own copy of the pixels, in
// the sheet's pixel format.

#include "Veltor.Mods.Common/Loaders/StoredFrame.h"

namespace Veltor::Common {

class PngSheetFrame final : public StoredFrame {
public:
    PngSheetFrame(std::vector<uint8_t> data, int32_t type, Int2Pair size, Float2Vector offset)
        : StoredFrame(std::move(data), type, size, size, offset) {}
};

} // namespace Veltor::Common
