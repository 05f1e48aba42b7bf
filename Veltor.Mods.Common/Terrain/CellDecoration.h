#pragma once

// One cell's decoration in a cell decoration layer: a sequence of the
// layer's image by name, the frame shown, and the sequence itself (null in
// a pending entry marks the decoration's removal).

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class SpriteSequenceBase;
}

namespace Veltor::Common {

struct CellDecoration {
    std::string SequenceName;
    int32_t Frame = 0;
    std::shared_ptr<SpriteSequenceBase> Sequence;
};

} // namespace Veltor::Common
