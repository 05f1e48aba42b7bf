#pragma once

// The sound loader for RIFF/WAVE files.

#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class WavSoundLoader final : public Object, public SoundLoader {
public:
    // The RIFF and WAVE identifiers at the stream's position, which is kept.
    static bool IsWav(Stream& stream);

    // Null for anything else; a ContentError for a wave file whose header
    // cannot be used.
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
