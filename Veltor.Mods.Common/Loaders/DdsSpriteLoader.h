#pragma once

// Reads a DDS file as one frame (see DdsImage for the formats it expands). The probe reads the four magic bytes at the stream's position.

#include "Veltor.Mods.Common/Loaders/OneFrameSpriteLoader.h"

namespace Veltor::Common {

class DdsSpriteLoader final : public OneFrameSpriteLoader {
public:
    // Whether the stream holds a file of this kind at its position, which
    // it leaves unchanged (also when the stream ends first: false then).
    static bool IsDds(Stream& stream);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Accepts(Stream& stream) const override { return IsDds(stream); }
    std::shared_ptr<const ImageFrame> DecodeFrame(Stream& stream) const override;
};

} // namespace Veltor::Common
