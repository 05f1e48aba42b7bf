#include "Veltor.Game/Content/Zip/ZipArchiveReader.h"

#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Zip/ZipArchivePackage.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace Veltor {

PackageIoError CorruptArchiveError(const std::string& message) { return PackageIoError(message, 0); }

PackageIoError LimitExceededError(const std::string& message) { return PackageIoError(message, 1); }

namespace {

using Limits = ZipReadLimits;

constexpr uint16_t Utf8NameFlag = 0x0800;
// Bits 1 and 2 only tell which compression level a deflating writer used
// (libzip sets them, so our own writable archives carry them); they change
// nothing in how the data is read.
constexpr uint16_t DeflateOptionFlags = 0x0006;
constexpr uint32_t Zip64Marker = 0xFFFFFFFFu;
constexpr uint16_t MaxVersionNeeded = 44;
// The MS-DOS directory bit and the Unix file type bits of directories,
// links, devices, pipes and sockets.
constexpr uint32_t RefusedAttributes = 0x70000010u;
constexpr std::size_t CursorBufferSize = 64 * 1024;

// Reads a window of the archive from front to back through a buffer of its
// own, so that the many small header fields cost few shared reads.
class Cursor {
public:
    explicit Cursor(std::unique_ptr<Stream> window) : window_(std::move(window)), left_(window_->Length()) {}

    int64_t Remaining() const noexcept { return left_; }

    void Read(std::span<uint8_t> out) {
        if (static_cast<int64_t>(out.size()) > left_)
            throw CorruptArchiveError("The central directory ends in the middle of an entry.");
        while (!out.empty()) {
            if (at_ == filled_) Refill();
            std::size_t n = std::min(out.size(), filled_ - at_);
            std::memcpy(out.data(), buffer_.data() + at_, n);
            at_ += n;
            left_ -= static_cast<int64_t>(n);
            out = out.subspan(n);
        }
    }

    void Skip(int64_t count) {
        if (count > left_) throw CorruptArchiveError("The central directory ends in the middle of an entry.");
        int64_t buffered = static_cast<int64_t>(filled_ - at_);
        if (count <= buffered) {
            at_ += static_cast<std::size_t>(count);
        } else {
            window_->Seek(count - buffered, SeekOrigin::Current);
            at_ = filled_ = 0;
        }
        left_ -= count;
    }

private:
    void Refill() {
        if (buffer_.empty()) buffer_.resize(CursorBufferSize);
        std::size_t wanted = static_cast<std::size_t>(std::min<int64_t>(left_, CursorBufferSize));
        int32_t read = window_->Read(std::span<uint8_t>(buffer_).first(wanted));
        if (read <= 0) throw CorruptArchiveError("The archive stream ended before its central directory did.");
        at_ = 0;
        filled_ = static_cast<std::size_t>(read);
    }

    std::unique_ptr<Stream> window_;
    std::vector<uint8_t> buffer_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    int64_t left_;
};

// The fixed part of a central header, as far as it is checked.
struct CentralHeader {
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint16_t diskStart = 0;
    uint32_t externalAttributes = 0;
    uint32_t localOffset = 0;

    int64_t VariableLength() const noexcept { return int64_t{nameLength} + extraLength + commentLength; }
};

struct DirectoryInfo {
    int64_t offset = 0;
    int64_t size = 0;
    int32_t count = 0;
    int64_t uncompressedTotal = 0;
};

CentralHeader ReadCentralHeader(Cursor& cursor, int32_t index) {
    if (cursor.Remaining() < ZipArchiveReader::CentralHeaderSize)
        throw CorruptArchiveError(fmt::format("The central directory ends before entry {}.", index));
    std::array<uint8_t, ZipArchiveReader::CentralHeaderSize> fixed;
    cursor.Read(fixed);
    std::span<const uint8_t> b(fixed);
    if (ZipArchiveReader::ReadUInt32LE(b, 0) != ZipArchiveReader::CentralHeaderSignature)
        throw CorruptArchiveError(fmt::format("Central directory entry {} has no central header signature.", index));
    CentralHeader h;
    h.versionNeeded = ZipArchiveReader::ReadUInt16LE(b, 6);
    h.flags = ZipArchiveReader::ReadUInt16LE(b, 8);
    h.method = ZipArchiveReader::ReadUInt16LE(b, 10);
    h.crc32 = ZipArchiveReader::ReadUInt32LE(b, 16);
    h.compressedSize = ZipArchiveReader::ReadUInt32LE(b, 20);
    h.uncompressedSize = ZipArchiveReader::ReadUInt32LE(b, 24);
    h.nameLength = ZipArchiveReader::ReadUInt16LE(b, 28);
    h.extraLength = ZipArchiveReader::ReadUInt16LE(b, 30);
    h.commentLength = ZipArchiveReader::ReadUInt16LE(b, 32);
    h.diskStart = ZipArchiveReader::ReadUInt16LE(b, 34);
    h.externalAttributes = ZipArchiveReader::ReadUInt32LE(b, 38);
    h.localOffset = ZipArchiveReader::ReadUInt32LE(b, 42);
    return h;
}

void ValidateCentralEntry(const CentralHeader& h, int32_t index, const Limits& limits) {
    if (h.versionNeeded > MaxVersionNeeded || h.compressedSize == Zip64Marker || h.uncompressedSize == Zip64Marker ||
        h.localOffset == Zip64Marker)
        throw CorruptArchiveError(
            fmt::format("Entry {} needs zip64 or a newer version of the format (version {}).", index, h.versionNeeded));
    uint16_t accepted = h.method == 8 ? Utf8NameFlag | DeflateOptionFlags : Utf8NameFlag;
    if ((h.flags & ~accepted) != 0)
        throw CorruptArchiveError(fmt::format(
            "Entry {} uses options that are not accepted (flags 0x{:04X}: encryption, data descriptors or others).",
            index, h.flags));
    if (h.method != 0 && h.method != 8)
        throw CorruptArchiveError(
            fmt::format("Entry {} uses compression method {}; only 0 and 8 are accepted.", index, h.method));
    if (h.diskStart != 0) throw CorruptArchiveError(fmt::format("Entry {} starts on disk {}.", index, h.diskStart));
    if (h.nameLength == 0) throw CorruptArchiveError(fmt::format("Entry {} has no name.", index));
    if (h.nameLength > limits.MaxNameBytes())
        throw LimitExceededError(fmt::format("The name of entry {} has {} bytes; at most {} are allowed.", index,
                                             h.nameLength, limits.MaxNameBytes()));
    if ((h.externalAttributes & RefusedAttributes) != 0)
        throw CorruptArchiveError(fmt::format(
            "Entry {} is a directory, link or other special file (attributes 0x{:08X}).", index, h.externalAttributes));
    if (!limits.AllowsEntryBytes(h.uncompressedSize))
        throw LimitExceededError(fmt::format("Entry {} unpacks to {} bytes; at most {} are allowed.", index,
                                             h.uncompressedSize, limits.MaxEntryBytes()));
    if (h.method == 0 && h.compressedSize != h.uncompressedSize)
        throw CorruptArchiveError(fmt::format("Stored entry {} has {} stored bytes but claims {}.", index,
                                              h.compressedSize, h.uncompressedSize));
    if (!limits.AllowsRatio(h.compressedSize, h.uncompressedSize))
        throw LimitExceededError(fmt::format("Entry {} unpacks {} bytes from {}: more than {} times its size.", index,
                                             h.uncompressedSize, h.compressedSize, limits.MaxRatio()));
}

// An extra field is a run of blocks, each a 2-byte id, a 2-byte length and
// that many bytes; a block whose header or data runs past the field leaves
// the field's meaning to guesswork, so the archive is refused.
void CheckExtraField(std::span<const uint8_t> extra, std::string_view header, int32_t index) {
    for (std::size_t at = 0; at < extra.size();) {
        if (extra.size() - at < 4)
            throw CorruptArchiveError(
                fmt::format("The {} extra field of entry {} ends inside the header of a block ({} bytes at {} of {}).",
                            header, index, extra.size() - at, at, extra.size()));
        const uint16_t id = ZipArchiveReader::ReadUInt16LE(extra, at);
        const uint16_t length = ZipArchiveReader::ReadUInt16LE(extra, at + 2);
        at += 4;
        if (length > extra.size() - at)
            throw CorruptArchiveError(fmt::format(
                "The {} extra field of entry {} has a block 0x{:04X} of {} bytes at {}, past the field's {} bytes.",
                header, index, id, length, at - 4, extra.size()));
        at += length;
    }
}

int64_t AddToTotal(int64_t total, uint32_t size, const Limits& limits) {
    total = CheckedAdd(total, int64_t{size});
    if (total > limits.MaxTotalBytes())
        throw LimitExceededError(
            fmt::format("The entries unpack to more than {} bytes in all.", limits.MaxTotalBytes()));
    return total;
}

std::unique_ptr<Stream> Window(const SharedStreamSegment& segment, int64_t offset, int64_t length) {
    return segment.CreateSubView(offset, length);
}

DirectoryInfo ReadEndRecord(const SharedStreamSegment& segment, const Limits& limits,
                            const PackageReadContext& context) {
    const int64_t length = segment.Length();
    if (length < ZipArchiveReader::EndRecordSize)
        throw CorruptArchiveError(fmt::format("{} bytes are too few for a zip archive.", length));
    const int64_t tailLength = std::min<int64_t>(length, ZipArchiveReader::MaxEndRecordSearch);
    const int64_t tailStart = length - tailLength;
    std::vector<uint8_t> tail = [&] {
        std::unique_ptr<Stream> window = Window(segment, tailStart, tailLength);
        return ReadExactBytes(*window, static_cast<int32_t>(tailLength));
    }();
    std::span<const uint8_t> t(tail);

    int64_t found = -1;
    for (int64_t at = tailLength - ZipArchiveReader::EndRecordSize; at >= 0; --at) {
        context.ThrowIfStopped();
        auto i = static_cast<std::size_t>(at);
        if (ZipArchiveReader::ReadUInt32LE(t, i) == ZipArchiveReader::EndRecordSignature &&
            at + ZipArchiveReader::EndRecordSize + ZipArchiveReader::ReadUInt16LE(t, i + 20) == tailLength) {
            found = at;
            break;
        }
    }
    if (found < 0) throw CorruptArchiveError("No end of central directory record ends the archive.");
    auto e = static_cast<std::size_t>(found);
    if (ZipArchiveReader::ReadUInt16LE(t, e + 4) != 0 || ZipArchiveReader::ReadUInt16LE(t, e + 6) != 0)
        throw CorruptArchiveError("The archive spans several disks.");
    uint16_t onDisk = ZipArchiveReader::ReadUInt16LE(t, e + 8);
    uint16_t count = ZipArchiveReader::ReadUInt16LE(t, e + 10);
    if (onDisk != count || count == 0)
        throw CorruptArchiveError(
            fmt::format("The end record counts {} entries on this disk and {} in all.", onDisk, count));
    if (count > limits.MaxEntries())
        throw LimitExceededError(
            fmt::format("The archive has {} entries; at most {} are allowed.", count, limits.MaxEntries()));

    DirectoryInfo info;
    info.count = count;
    info.size = ZipArchiveReader::ReadUInt32LE(t, e + 12);
    info.offset = ZipArchiveReader::ReadUInt32LE(t, e + 16);
    const int64_t recordPosition = tailStart + found;
    if (info.size < int64_t{ZipArchiveReader::CentralHeaderSize} * count ||
        CheckedAdd(info.offset, info.size) != recordPosition)
        throw CorruptArchiveError(
            fmt::format("The central directory of {} bytes at {} does not end where the end record begins ({}).",
                        info.size, info.offset, recordPosition));

    // The first pass only sums the sizes, so that the budget is asked for
    // before anything else is read.
    Cursor cursor(Window(segment, info.offset, info.size));
    for (int32_t index = 0; index < count; ++index) {
        context.ThrowIfStopped();
        CentralHeader h = ReadCentralHeader(cursor, index);
        ValidateCentralEntry(h, index, limits);
        if (h.VariableLength() > cursor.Remaining())
            throw CorruptArchiveError(
                fmt::format("The name and fields of entry {} run past the central directory.", index));
        cursor.Skip(h.VariableLength());
        info.uncompressedTotal = AddToTotal(info.uncompressedTotal, h.uncompressedSize, limits);
    }
    if (cursor.Remaining() != 0)
        throw CorruptArchiveError(
            fmt::format("{} bytes are left in the central directory after its entries.", cursor.Remaining()));
    return info;
}

// The data offset of the entry whose local header lies at `localOffset`,
// after checking that header against the central one.
int64_t ReadLocalHeader(const SharedStreamSegment& segment, int64_t directoryOffset, const CentralHeader& central,
                        std::span<const uint8_t> centralName, int32_t index) {
    const int64_t localOffset = central.localOffset;
    if (localOffset < 0 || CheckedAdd(localOffset, int64_t{ZipArchiveReader::LocalHeaderSize}) > directoryOffset)
        throw CorruptArchiveError(
            fmt::format("The local header of entry {} at {} is not before the central directory.", index, localOffset));
    std::unique_ptr<Stream> window = Window(segment, localOffset, directoryOffset - localOffset);
    std::array<uint8_t, ZipArchiveReader::LocalHeaderSize> fixed;
    FillExactly(*window, fixed);
    std::span<const uint8_t> b(fixed);
    if (ZipArchiveReader::ReadUInt32LE(b, 0) != ZipArchiveReader::LocalHeaderSignature)
        throw CorruptArchiveError(fmt::format("Entry {} has no local header at {}.", index, localOffset));
    uint16_t nameLength = ZipArchiveReader::ReadUInt16LE(b, 26);
    uint16_t extraLength = ZipArchiveReader::ReadUInt16LE(b, 28);
    if (ZipArchiveReader::ReadUInt16LE(b, 4) != central.versionNeeded ||
        ZipArchiveReader::ReadUInt16LE(b, 6) != central.flags ||
        ZipArchiveReader::ReadUInt16LE(b, 8) != central.method ||
        ZipArchiveReader::ReadUInt32LE(b, 14) != central.crc32 ||
        ZipArchiveReader::ReadUInt32LE(b, 18) != central.compressedSize ||
        ZipArchiveReader::ReadUInt32LE(b, 22) != central.uncompressedSize || nameLength != central.nameLength)
        throw CorruptArchiveError(
            fmt::format("The local header of entry {} disagrees with its central header.", index));
    if (CheckedAdd(int64_t{ZipArchiveReader::LocalHeaderSize}, int64_t{nameLength}) > window->Length())
        throw CorruptArchiveError(fmt::format("The local name of entry {} runs into the central directory.", index));
    std::vector<uint8_t> localName = ReadExactBytes(*window, nameLength);
    if (!std::equal(localName.begin(), localName.end(), centralName.begin(), centralName.end()))
        throw CorruptArchiveError(fmt::format("The local name of entry {} differs from its central name.", index));
    if (CheckedAdd(int64_t{ZipArchiveReader::LocalHeaderSize} + nameLength, int64_t{extraLength}) > window->Length())
        throw CorruptArchiveError(
            fmt::format("The local extra field of entry {} runs into the central directory.", index));
    CheckExtraField(ReadExactBytes(*window, extraLength), "local", index);
    int64_t dataOffset = CheckedAdd(CheckedAdd(localOffset, int64_t{ZipArchiveReader::LocalHeaderSize}),
                                    int64_t{nameLength} + extraLength);
    if (CheckedAdd(dataOffset, int64_t{central.compressedSize}) > directoryOffset)
        throw CorruptArchiveError(fmt::format("The data of entry {} runs into the central directory.", index));
    return dataOffset;
}

std::vector<ZipDirectoryEntry> ReadCentralDirectory(const SharedStreamSegment& segment, const DirectoryInfo& info,
                                                    const Limits& limits, const PackageReadContext& context) {
    std::set<std::string, std::less<>> names;
    std::vector<std::pair<int64_t, int64_t>> ranges;
    std::vector<ZipDirectoryEntry> directory;
    ranges.reserve(static_cast<std::size_t>(info.count));
    directory.reserve(static_cast<std::size_t>(info.count));
    int64_t total = 0;

    Cursor cursor(Window(segment, info.offset, info.size));
    for (int32_t index = 0; index < info.count; ++index) {
        context.ThrowIfStopped();
        CentralHeader h = ReadCentralHeader(cursor, index);
        ValidateCentralEntry(h, index, limits);
        if (h.VariableLength() > cursor.Remaining())
            throw CorruptArchiveError(
                fmt::format("The name and fields of entry {} run past the central directory.", index));
        std::vector<uint8_t> nameBytes(h.nameLength);
        cursor.Read(nameBytes);
        std::vector<uint8_t> extra(h.extraLength);
        cursor.Read(extra);
        CheckExtraField(extra, "central", index);
        cursor.Skip(h.commentLength);
        total = AddToTotal(total, h.uncompressedSize, limits);

        std::string_view rawName(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size());
        if (!IsValidUtf8(rawName)) throw CorruptArchiveError(fmt::format("The name of entry {} is no UTF-8.", index));
        std::string name = ZipArchiveReader::ValidateEntryName(rawName, limits);
        if (!names.insert(name).second)
            throw CorruptArchiveError(fmt::format("The name '{}' occurs twice (letter case is ignored).", name));

        int64_t dataOffset = ReadLocalHeader(segment, info.offset, h, nameBytes, index);
        ranges.emplace_back(int64_t{h.localOffset}, CheckedAdd(dataOffset, int64_t{h.compressedSize}));
        directory.emplace_back(
            ZipEntryInfo(std::move(name), dataOffset, h.compressedSize, h.uncompressedSize, h.method), h.crc32);
    }
    if (cursor.Remaining() != 0)
        throw CorruptArchiveError(
            fmt::format("{} bytes are left in the central directory after its entries.", cursor.Remaining()));
    if (total != info.uncompressedTotal) throw CorruptArchiveError("The central directory changed while it was read.");

    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            throw CorruptArchiveError(
                fmt::format("The entries at {} and {} overlap.", ranges[i - 1].first, ranges[i].first));
    return directory;
}

} // namespace

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::Open(std::unique_ptr<Stream> stream,
                                                         std::shared_ptr<const ZipReadLimits> limits,
                                                         const PackageReadContext& context) {
    if (!stream) throw ArgumentNullError("stream");
    if (!limits) throw ArgumentNullError("limits");
    if (context.Policy() && context.Policy()->Group1() != limits)
        throw InvalidOperationError("The zip limits must be those of the read context's policy.");
    if (stream->Position() != 0)
        throw ArgumentError(
            fmt::format("The archive must start at position 0 of its stream, not at {}.", stream->Position()),
            "stream");
    std::unique_ptr<SharedStreamSegment> segment = SharedStreamSegment::Create(std::move(stream));
    // From here on a failure drops the segment, which closes the stream.
    context.ThrowIfStopped();
    int64_t length = segment->Length();
    if (length == 0) throw LimitExceededError("The archive is empty.");
    if (length > limits->MaxArchiveBytes())
        throw LimitExceededError(
            fmt::format("The archive has {} bytes; at most {} are allowed.", length, limits->MaxArchiveBytes()));
    DirectoryInfo info = ReadEndRecord(*segment, *limits, context);
    PackageReadContext reserved = context.EnterNested(info.count, info.uncompressedTotal);
    std::vector<ZipDirectoryEntry> directory = ReadCentralDirectory(*segment, info, *limits, reserved);
    return std::make_unique<ZipArchiveReader>(Passkey{}, std::move(segment), std::move(reserved), std::move(directory));
}

ZipArchiveReader::ZipArchiveReader(Passkey, std::unique_ptr<SharedStreamSegment> segment, PackageReadContext context,
                                   std::vector<ZipDirectoryEntry> directory)
    : segment_(std::move(segment)), context_(std::move(context)), directory_(std::move(directory)) {
    entries_.reserve(directory_.size());
    for (const ZipDirectoryEntry& entry : directory_) entries_.push_back(entry.Entry());
}

ZipArchiveReader::~ZipArchiveReader() = default;

std::shared_ptr<ZipArchivePackage> ZipArchiveReader::CreatePackage(const PackageReadContext& context,
                                                                   ContentFileSystem* fileSystem) const {
    if (segment_->IsReleased()) throw ObjectDisposedError("ZipArchiveReader");
    if (!context.SharesBudget(&context_) || context.Policy() != context_.Policy())
        throw InvalidOperationError(
            "A zip package must be made under the budget and policy its archive was read with.");
    context.ThrowIfStopped();
    return std::make_shared<ZipArchivePackage>(directory_, segment_->CreateView(), context_, fileSystem);
}

void ZipArchiveReader::Dispose() { segment_->Release(); }

uint16_t ZipArchiveReader::ReadUInt16LE(std::span<const uint8_t> bytes, std::size_t index) {
    if (index > bytes.size() || bytes.size() - index < 2) throw IndexOutOfRangeError();
    return static_cast<uint16_t>(bytes[index] | bytes[index + 1] << 8);
}

uint32_t ZipArchiveReader::ReadUInt32LE(std::span<const uint8_t> bytes, std::size_t index) {
    if (index > bytes.size() || bytes.size() - index < 4) throw IndexOutOfRangeError();
    return uint32_t{bytes[index]} | uint32_t{bytes[index + 1]} << 8 | uint32_t{bytes[index + 2]} << 16 |
           uint32_t{bytes[index + 3]} << 24;
}

std::string ZipArchiveReader::ValidateEntryName(std::string_view name, const ZipReadLimits& limits) {
    bool plain = !name.empty() && name.front() != '/' && name.back() != '/' &&
                 std::none_of(name.begin(), name.end(), [](char c) {
                     auto u = static_cast<unsigned char>(c);
                     return c == '\\' || c == ':' || u < 32 || u == 127;
                 });
    if (!plain) throw CorruptArchiveError(fmt::format("The entry name '{}' is not a plain relative path.", name));
    int64_t parts = std::count(name.begin(), name.end(), '/') + 1;
    if (parts > limits.MaxPathSegments())
        throw LimitExceededError(fmt::format("The entry name '{}' has {} parts; at most {} are allowed.", name, parts,
                                             limits.MaxPathSegments()));
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            throw CorruptArchiveError(fmt::format("The entry name '{}' has an empty, '.' or '..' part.", name));
        start = end + 1;
    }
    if (!IsValidUtf8(name)) throw CorruptArchiveError("An entry name is no UTF-8.");
    if (static_cast<int64_t>(name.size()) > limits.MaxNameBytes())
        throw LimitExceededError(fmt::format("The entry name '{}' has {} bytes; at most {} are allowed.", name,
                                             name.size(), limits.MaxNameBytes()));
    return ToLowerInvariant(name);
}

} // namespace Veltor
