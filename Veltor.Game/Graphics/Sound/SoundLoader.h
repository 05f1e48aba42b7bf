#pragma once

// One way of reading a sound file. The content creates one object of every
// loader class it lists; the sound code asks them in turn, each with the
// stream at position 0, and the first that recognises the data wins.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {

class SoundFormat;
class Stream;

class SoundLoader {
public:
    virtual ~SoundLoader() = default;

    // The sound of the stream when this loader reads its kind, else null.
    // Data of its kind that is broken raises a ContentError.
    virtual std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SoundLoader>("SoundLoader");
        return info;
    }
};

} // namespace Veltor
