/*
 * Gives the sprite file C reader its dictionary key, its trimmed output frame and its pixel
 * coding, each by forwarding to a field or another function without added checks.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCLambdas.h"

#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"

namespace Veltor::Tesk {

int32_t SpriteFileCLambdas::DataOffsetOf(const SpriteFileCFrame& frame) { return frame.DataOffset; }

TrimmedSpriteFrame SpriteFileCLambdas::Trim(const SpriteFileCFrame& frame) { return TrimmedSpriteFrame::Create(frame); }

std::vector<uint8_t> SpriteFileCLambdas::Encode(std::span<const uint8_t> pixels) {
    return Common::EncodeCommandLz(pixels);
}

} // namespace Veltor::Tesk
