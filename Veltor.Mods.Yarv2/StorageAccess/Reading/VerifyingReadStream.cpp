/*
 * Passes reads through to an inner stream while counting and digesting the bytes, then compares
 * the totals with the recorded ones. Read feeds the count and digest, GiveVerdict compares them
 * once the content is complete, and checked_ remembers that a verdict was reached. Close releases
 * both the inner stream and the companion.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/VerifyingReadStream.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

VerifyingReadStream::VerifyingReadStream(std::unique_ptr<Stream> inner, std::string expectedDigest,
                                         int64_t expectedLength, std::shared_ptr<SharedFileHandle> companion)
    : inner_(std::move(inner)), expectedDigest_(std::move(expectedDigest)), expectedLength_(expectedLength),
      companion_(std::move(companion)) {
    if (!inner_) throw ArgumentNullError("inner");
    RequireDigest64(expectedDigest_, "expectedDigest");
    if (expectedLength_ < 0) throw ArgumentOutOfRangeError("expectedLength");
}

VerifyingReadStream::~VerifyingReadStream() { Close(); }

void VerifyingReadStream::Fail() const {
    throw InvalidDataError("The stored content does not match its recorded length and digest.");
}

void VerifyingReadStream::GiveVerdict() {
    // Set before the comparisons, so a verdict that throws still counts as given and any later
    // byte fails at once.
    checked_ = true;
    if (bytesRead_ != expectedLength_ || digest_.HexSoFar() != expectedDigest_) Fail();
    // The local copy keeps the handle object alive during Confirm even if companion_ is emptied
    // meanwhile.
    const auto companion = companion_.load(std::memory_order_acquire);
    if (companion && !companion->Confirm()) Fail();
}

int32_t VerifyingReadStream::Read(std::span<uint8_t> buffer) {
    const int32_t n = inner_->Read(buffer);
    if (n > 0) {
        // A byte after the verdict is a byte more than was recorded.
        if (checked_) Fail();
        if (__builtin_add_overflow(bytesRead_, static_cast<int64_t>(n), &bytesRead_)) throw OverflowError();
        digest_.Append(buffer.first(static_cast<std::size_t>(n)));
        // With 10 bytes expected, reads of 6 and 4 reach the verdict below, while 6 and 8 make 14
        // and fail here without consulting the digest.
        if (bytesRead_ > expectedLength_) {
            checked_ = true;
            Fail();
        }
        if (bytesRead_ == expectedLength_) GiveVerdict();
        return n;
    }
    if (checked_) return 0;
    GiveVerdict();
    return 0;
}

void VerifyingReadStream::Close() {
    if (inner_) inner_->Close();
    TakeAndDisposeHandle(companion_);
}

} // namespace Veltor::Yarv2
