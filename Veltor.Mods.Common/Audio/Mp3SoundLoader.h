#pragma once

// The sound loader for MP3 files: those that open with an ID3v2 tag or with
// an MPEG audio frame header without CRC (the bytes FF FB).

#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class Mp3SoundLoader final : public Object, public SoundLoader {
public:
    // Looks at the stream's position, which is kept.
    static bool IsMp3(Stream& stream);

    // Null for anything else; a ContentError for MP3 data that does not decode.
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
