#pragma once

// The sound loader for Ogg Vorbis files. Data that does not open with an
// Ogg page is refused, so that the loaders after it are asked; an Ogg
// stream that does not decode is an error.

#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class OggVorbisSoundLoader final : public Object, public SoundLoader {
public:
    // Reads the rest of the stream; a refusal puts the position back.
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
