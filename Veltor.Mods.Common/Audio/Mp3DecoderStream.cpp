/*
 * Reads go straight to the decoder owned here, so the stream ends and fails just as the decoder
 * does.
 */
#include "Veltor.Mods.Common/Audio/Mp3DecoderStream.h"

#include "Veltor.Mods.Common/Audio/Mp3Decoder.h"

namespace Veltor::Common {

Mp3DecoderStream::Mp3DecoderStream(std::unique_ptr<Mp3Decoder> decoder) : decoder_(std::move(decoder)) {}

Mp3DecoderStream::~Mp3DecoderStream() = default;

int32_t Mp3DecoderStream::Read(std::span<uint8_t> buffer) { return decoder_->Read(buffer); }

} // namespace Veltor::Common
