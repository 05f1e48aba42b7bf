/*
 * Serves the first stream until it returns 0 bytes, then the second, and refuses whatever needs a
 * position. A null first stream stands for the closed state, which Length and Read test before
 * anything else. The second stream may be null, and the data then ends with the first.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/ConcatenatedReadStream.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Tesk {

ConcatenatedReadStream::ConcatenatedReadStream(std::unique_ptr<Stream> first, std::unique_ptr<Stream> second)
    : first_(std::move(first)), second_(std::move(second)) {}

int64_t ConcatenatedReadStream::Length() const {
    if (first_ == nullptr) throw ObjectDisposedError("ConcatenatedReadStream");
    return CheckedAdd<int64_t>(first_->Length(), second_ != nullptr ? second_->Length() : 0);
}

int64_t ConcatenatedReadStream::Position() const {
    throw NotSupportedError("A joined stream of a served sample has no position.");
}

void ConcatenatedReadStream::SetPosition(int64_t) {
    throw NotSupportedError("A joined stream of a served sample has no position.");
}

int64_t ConcatenatedReadStream::Seek(int64_t, SeekOrigin) {
    throw NotSupportedError("A joined stream of a served sample cannot seek.");
}

void ConcatenatedReadStream::SetLength(int64_t) {
    throw NotSupportedError("A joined stream of a served sample cannot change its length.");
}

void ConcatenatedReadStream::Write(std::span<const uint8_t>) {
    throw NotSupportedError("A joined stream of a served sample is read-only.");
}

int32_t ConcatenatedReadStream::Read(std::span<uint8_t> buffer) {
    if (first_ == nullptr) throw ObjectDisposedError("ConcatenatedReadStream");
    // One call never mixes the streams: with 44 bytes left in the first and a buffer of 100, it
    // can return at most 44. Later calls ask the first again and rely on it still returning 0.
    if (const int32_t read = first_->Read(buffer); read != 0) return read;
    return second_ != nullptr ? second_->Read(buffer) : 0;
}

void ConcatenatedReadStream::Close() {
    // Both are closed before either pointer is dropped, so if a Close throws, both streams are
    // still owned. A second call finds null pointers and does nothing.
    if (first_ != nullptr) first_->Close();
    if (second_ != nullptr) second_->Close();
    first_.reset();
    second_.reset();
}

} // namespace Veltor::Tesk
