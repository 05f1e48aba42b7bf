#include "Veltor.Game/Content/Zip/PackageSubStream.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/InflatingReadStream.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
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
    if (compressed_) {
        inflater_ = std::make_unique<InflatingReadStream>(*baseStream_);
        dataStream_ = inflater_.get();
    } else {
        inflater_.reset();
        dataStream_ = baseStream_.get();
    }
}

void PackageSubStream::CheckOpen() const {
    if (closed_.load()) throw ObjectDisposedError("PackageSubStream");
}

int32_t PackageSubStream::ReadData(std::span<uint8_t> buffer) {
    return Translated([&] { return dataStream_->Read(buffer); });
}

int32_t PackageSubStream::ReadDataByte() {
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
    crc_ = static_cast<uint32_t>(crc32_z(crc_, target.data(), static_cast<z_size_t>(read)));
    position_ = CheckedAdd(position_, static_cast<int64_t>(read));
    if (position_ == length_) VerifyEnd();
    return read;
}

void PackageSubStream::VerifyEnd() {
    if (verified_) return;
    if (ReadDataByte() != -1) ThrowCorrupt(fmt::format("The entry holds data beyond its size of {} bytes.", length_));
    if (compressed_) {
        int64_t stored = baseStream_->Length();
        if (!inflater_ || !inflater_->IsFinished() || inflater_->TotalIn() != stored)
            ThrowCorrupt(fmt::format("The entry's deflate data is incomplete or has trailing bytes: {} of {} stored "
                                     "bytes were used.",
                                     inflater_ ? inflater_->TotalIn() : 0, stored));
    }
    if (crc_ != expectedCrc_)
        ThrowCorrupt(fmt::format("The entry's checksum is {:08x}; the directory gives {:08x}.", crc_, expectedCrc_));
    verified_ = true;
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
    baseStream_.reset();
}

} // namespace Veltor
