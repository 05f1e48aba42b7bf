/*
 * Forwards reads, length and position to the decoder it owns, and answers operations a
 * forward-only stream lacks with an error.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/BlockAudioReadStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Formats/Audio/VoiceBlockDecoder.h"

namespace Veltor::Tesk {

BlockAudioReadStream::BlockAudioReadStream(std::unique_ptr<VoiceBlockDecoder> decoder) : decoder_(std::move(decoder)) {
    // Tests the member because the parameter has already been moved from. The forwarding methods
    // dereference decoder_ without a check and rely on this one.
    if (!decoder_) throw ArgumentNullError("decoder");
}

BlockAudioReadStream::~BlockAudioReadStream() { Close(); }

bool BlockAudioReadStream::CanRead() const { return decoder_->Position() < decoder_->Length(); }
int64_t BlockAudioReadStream::Length() const { return decoder_->Length(); }
int64_t BlockAudioReadStream::Position() const { return decoder_->Position(); }
void BlockAudioReadStream::SetPosition(int64_t) { ThrowNotSupported("setting the position"); }
int64_t BlockAudioReadStream::Seek(int64_t, SeekOrigin) { ThrowNotSupported("seeking"); }
void BlockAudioReadStream::SetLength(int64_t) { ThrowNotSupported("setting the length"); }
int32_t BlockAudioReadStream::Read(std::span<uint8_t> buffer) { return decoder_->Read(buffer); }
void BlockAudioReadStream::Write(std::span<const uint8_t>) { ThrowNotSupported("writing"); }
void BlockAudioReadStream::WriteByte(uint8_t) { ThrowNotSupported("writing"); }
void BlockAudioReadStream::Flush() { ThrowNotSupported("flushing"); }

// Runs from the destructor as well, so the flag keeps an explicitly closed stream from releasing
// its decoder twice. The decoder object itself lives on until destruction, so its length and
// position can still be asked after closing.
void BlockAudioReadStream::Close() {
    if (released_) return;
    released_ = true;
    decoder_->Release();
}

} // namespace Veltor::Tesk
