#pragma once

// The sound loader of the first game's chunked sound files (ADPCM and
// delta-coded). The delta code's step tables belong to the data's producer;
// until content supplies its own, the loader decodes with stand-in tables.

#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"

namespace Veltor::Tesk {

class LegacyAudioSoundLoader final : public Object, public SoundLoader {
public:
    LegacyAudioSoundLoader();
    explicit LegacyAudioSoundLoader(const Common::DeltaAudioDecoder& decoder) : decoder_(decoder) {}

    static const Common::DeltaAudioDecoder& StandInDecoder();

    // Null for a stream without the header; ContentError when the data
    // after it cannot be read.
    std::unique_ptr<SoundFormat> TryParseSound(Stream& stream) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Common::DeltaAudioDecoder decoder_;
};

} // namespace Veltor::Tesk
