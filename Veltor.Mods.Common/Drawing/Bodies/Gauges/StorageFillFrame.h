#pragma once

// The frame that shows how full a participant's resource storage is: the
// more it stores relative to its capacity, the later the frame of a
// sequence of `length` frames, at a precision of `scale`:
// stored x (scale x length - 1) / (scale x capacity). Frame 0 without an
// account, without capacity or with a scale of 0. The product is taken in
// 64 bits and the result held within the sequence, so a store above its
// capacity or a large store never points past the last frame.

#include <cstdint>

namespace Veltor::Common {

class ResourceAccount;

int32_t StorageFillFrame(const ResourceAccount* account, int32_t scale, int32_t length);

} // namespace Veltor::Common
