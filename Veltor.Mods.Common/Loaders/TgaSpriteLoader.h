#pragma once

// Reads an uncompressed true-colour TGA file without a colour map as one frame. The probe checks the header at the stream's position.

#include "Veltor.Mods.Common/Loaders/OneFrameSpriteLoader.h"

namespace Veltor::Common {

class TgaSpriteLoader final : public OneFrameSpriteLoader {
public:
    // Whether the stream holds a file of this kind at its position, which
    // it leaves unchanged (also when the stream ends first: false then).
    static bool IsTga(Stream& stream);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Accepts(Stream& stream) const override { return IsTga(stream); }
    std::shared_ptr<const ImageFrame> DecodeFrame(Stream& stream) const override;
};

} // namespace Veltor::Common
