#include "Veltor.Game/Content/Zip/PackageSubStream.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/InflatingReadStream.h"
#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Veltor {

namespace {
constexpr int64_t SeekChunkSize = 8192;

[[noreturn]] void ThrowCorrupt(const std::string& message) { throw PackageIoError(message, 0); }

// Reading the entry's data may fail in the inflater (FormatError) or in the
// archive's own stream (IoError); both mean the entry cannot be read.
template <class Read>
auto Translated(Read read) {
    try {
        return read();
    } catch (const IoError& e) {
        throw PackageIoError(fmt::format("The entry's data is unreadable: {}", e.what()), 0, std::current_exception());
    } catch (const FormatError& e) {
        throw PackageIoError(fmt::format("The entry's data is unreadable: {}", e.what()), 0, std::current_exception());
    }
}
} // namespace

PackageSubStream::PackageSubStream(std::unique_ptr<Stream> baseStream, bool compressed, int64_t length,
                                   uint32_t expectedCrc, PackageReadContext readContext)
    : baseStream_(std::move(baseStream)), readContext_(std::move(readContext)), compressed_(compressed),
      length_(length), expectedCrc_(expectedCrc) {
    if (!baseStream_) throw ArgumentNullError("baseStream");
    OpenDataStream();
}

PackageSubStream::~PackageSubStream() { Close(); }

void PackageSubStream::OpenDataStream() {
    inflater_.reset();
    whole_.reset();
    wholeSize_ = wholeAt_ = 0;
    wholeReady_ = false;
    wholePending_ = compressed_ && length_ <= MaxWholeEntryBytes && baseStream_->Length() <= MaxWholeEntryBytes;
    if (compressed_ && !wholePending_) {
        inflater_ = std::make_unique<InflatingReadStream>(*baseStream_);
        dataStream_ = inflater_.get();
    } else {
        dataStream_ = compressed_ ? nullptr : baseStream_.get();
    }
}

// Called at the first read of a deflated entry, at position 0 of the data.
// The entry is taken whole only when it inflates exactly to its size and
// checksum; anything else is read again through zlib, so that every fault is
// found where and as it was before.
void PackageSubStream::InflateWholeOrStream() {
    // A read of the archive that failed here before leaves this to be tried again.
    baseStream_->SetPosition(0);
    const auto storedSize = static_cast<std::size_t>(baseStream_->Length());
    // Both buffers are filled before they are read, so they are not cleared first.
    const auto stored = std::make_unique_for_overwrite<uint8_t[]>(storedSize);
    std::size_t filled = 0;
    while (filled < storedSize) {
        const int32_t n =
            Translated([&] { return baseStream_->Read(std::span(stored.get() + filled, storedSize - filled)); });
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    wholePending_ = false;
    if (filled == storedSize) {
        const auto size = static_cast<std::size_t>(length_);
        auto inflated = std::make_unique_for_overwrite<uint8_t[]>(size);
        const std::span<uint8_t> out(inflated.get(), size);
        if (InflateWhole(std::span(stored.get(), storedSize), out, DeflateWrapping::Raw) &&
            UpdateCrc32(0, out) == expectedCrc_) {
            whole_ = std::move(inflated);
            wholeSize_ = size;
            wholeReady_ = true;
            crc_ = expectedCrc_;
            return;
        }
    }
    baseStream_->SetPosition(0);
    inflater_ = std::make_unique<InflatingReadStream>(*baseStream_);
    dataStream_ = inflater_.get();
}

void PackageSubStream::CheckOpen() const {
    if (closed_.load()) throw ObjectDisposedError("PackageSubStream");
}

int32_t PackageSubStream::ReadData(std::span<uint8_t> buffer) {
    if (wholePending_) InflateWholeOrStream();
    if (wholeReady_) {
        const std::size_t n = std::min(buffer.size(), wholeSize_ - wholeAt_);
        if (n != 0) std::memcpy(buffer.data(), whole_.get() + wholeAt_, n);
        wholeAt_ += n;
        return static_cast<int32_t>(n);
    }
    return Translated([&] { return dataStream_->Read(buffer); });
}

int32_t PackageSubStream::ReadDataByte() {
    if (wholePending_) InflateWholeOrStream();
    if (wholeReady_) return wholeAt_ < wholeSize_ ? whole_[wholeAt_++] : -1;
    return Translated([&] { return dataStream_->ReadByte(); });
}

int32_t PackageSubStream::Read(std::span<uint8_t> buffer) {
    CheckOpen();
    readContext_.ThrowIfStopped();
    if (position_ == length_) {
        VerifyEnd();
        return 0;
    }
    if (buffer.empty()) return 0;
    int64_t wanted = std::min<int64_t>(
        {static_cast<int64_t>(buffer.size()), length_ - position_, std::numeric_limits<int32_t>::max()});
    std::span<uint8_t> target = buffer.first(static_cast<std::size_t>(wanted));
    int32_t read = ReadData(target);
    if (read == 0) ThrowCorrupt(fmt::format("The entry's data ended after {} of {} bytes.", position_, length_));
    if (!wholeReady_) crc_ = UpdateCrc32(crc_, target.first(static_cast<std::size_t>(read)));
    position_ = CheckedAdd(position_, static_cast<int64_t>(read));
    if (position_ == length_) VerifyEnd();
    return read;
}

void PackageSubStream::VerifyEnd() {
    if (verified_) return;
    if (ReadDataByte() != -1) ThrowCorrupt(fmt::format("The entry holds data beyond its size of {} bytes.", length_));
    if (compressed_ && !wholeReady_) {
        int64_t stored = baseStream_->Length();
        if (!inflater_ || !inflater_->IsFinished() || inflater_->TotalIn() != stored)
            ThrowCorrupt(fmt::format("The entry's deflate data is incomplete or has trailing bytes: {} of {} stored "
                                     "bytes were used.",
                                     inflater_ ? inflater_->TotalIn() : 0, stored));
    }
    if (crc_ != expectedCrc_)
        ThrowCorrupt(fmt::format("The entry's checksum is {:08x}; the directory gives {:08x}.", crc_, expectedCrc_));
    verified_ = true;
    // Delivered and checked: its memory is not needed any more.
    whole_.reset();
    wholeSize_ = wholeAt_ = 0;
}

int64_t PackageSubStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t target = 0;
    switch (origin) {
    case SeekOrigin::Begin: target = offset; break;
    case SeekOrigin::Current: target = CheckedAdd(position_, offset); break;
    case SeekOrigin::End: target = CheckedAdd(length_, offset); break;
    default:
        throw ArgumentOutOfRangeError("origin", fmt::format("{} is not a seek origin.", static_cast<int32_t>(origin)));
    }
    if (target < 0 || target > length_)
        throw IoError(fmt::format("Cannot seek to {}: the entry holds {} bytes.", target, length_));
    CheckOpen();
    if (target == position_) return position_;

    // Deflate data cannot be entered in the middle, so every move starts the
    // entry again and reads forward through Read (which keeps the checksum,
    // the read-context checks and the end check).
    baseStream_->SetPosition(0);
    OpenDataStream();
    crc_ = 0;
    position_ = 0;
    verified_ = false;
    std::vector<uint8_t> scratch(static_cast<std::size_t>(std::min(target, SeekChunkSize)));
    while (position_ < target) {
        auto chunk = static_cast<std::size_t>(std::min(target - position_, SeekChunkSize));
        Read(std::span<uint8_t>(scratch).first(chunk));
    }
    return position_;
}

void PackageSubStream::SetLength(int64_t) { ThrowNotSupported("setting the length"); }

void PackageSubStream::Write(std::span<const uint8_t>) { ThrowNotSupported("writing"); }

void PackageSubStream::Close() {
    if (closed_.exchange(true)) return;
    dataStream_ = nullptr;
    inflater_.reset();
    whole_.reset();
    wholeSize_ = wholeAt_ = 0;
    wholeReady_ = wholePending_ = false;
    baseStream_.reset();
}

} // namespace Veltor
