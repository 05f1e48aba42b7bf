#pragma once

// The one frame of a DDS file: the decoded top surface, its own size as the
// frame size, centred (offset 0, 0).

#include "Veltor.Mods.Common/Loaders/StoredFrame.h"

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class DdsImage;

class DdsFrame final : public StoredFrame {
public:
    // Decodes from the stream's position under the sheet images' limits;
    // the decoder's errors pass on.
    explicit DdsFrame(Stream& stream);

private:
    explicit DdsFrame(DdsImage&& image);
};

} // namespace Veltor::Common
