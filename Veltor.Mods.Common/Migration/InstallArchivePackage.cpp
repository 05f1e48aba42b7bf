/*
 * Parses an install archive's tables once, in the constructor, and expands entries on demand. The
 * constructor walks the directory records, then the file records after them, and builds an index
 * from "directory/file" to a byte range. GetStream looks up that range, reads the imploded bytes
 * from the one stream the package owns and passes them to ImplodeDecoder. It moves that shared
 * stream, so calls must not overlap. After Dispose the index still answers, but no entry opens.
 */
#include "Veltor.Mods.Common/Migration/InstallArchivePackage.h"

#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// The fixed bytes of a record without its name: three 16-bit fields for a directory, and 7 + 4 +
// 12 + 2 + 4 + 1 = 30 for a file, as the constructor's reads add up.
constexpr int32_t DirectoryRecordMinimum = 6;
constexpr int32_t FileRecordMinimum = 30;

std::string ReadName(Stream& stream, int32_t length) {
    const std::vector<uint8_t> bytes = ReadExactBytes(stream, length);
    return {bytes.begin(), bytes.end()};
}

} // namespace

InstallArchivePackage::InstallArchivePackage(std::unique_ptr<Stream> stream, std::string name,
                                             std::shared_ptr<const ZipReadLimits> limits)
    : name_(std::move(name)), stream_(std::move(stream)),
      limits_(limits ? std::move(limits) : ZipReadLimits::Default()) {
    Stream& s = *stream_;
    const int64_t length = s.Length();
    auto invalid = [this](std::string_view what) {
        return InvalidDataError(fmt::format("The install archive {}: {}.", name_, what));
    };
    s.SetPosition(0);
    ReadUInt32(s); // signature, checked by the loader
    // The skips lead to fixed places: the table offset is at byte 41 and the directory count at
    // byte 49.
    s.Seek(8, SeekOrigin::Current);
    ReadUInt16(s); // file count
    s.Seek(4, SeekOrigin::Current);
    ReadUInt32(s); // archive size
    s.Seek(19, SeekOrigin::Current);
    const int32_t tableOffset = ReadInt32(s);
    s.Seek(4, SeekOrigin::Current);
    const uint16_t directoryCount = ReadUInt16(s);
    if (tableOffset < 0 || tableOffset + int64_t{DirectoryRecordMinimum} * directoryCount > length)
        throw invalid("its directory table lies past the end of the file");
    s.SetPosition(tableOffset);

    OrderedMap<std::string, uint16_t> directories;
    directories.Reserve(directoryCount);
    int64_t totalFiles = 0;
    for (uint16_t d = 0; d < directoryCount; ++d) {
        const int64_t start = s.Position();
        const uint16_t files = ReadUInt16(s), recordSize = ReadUInt16(s), nameLength = ReadUInt16(s);
        // A name of 8 bytes needs a record of at least 14. A longer record has extra bytes, which
        // the jump to start + recordSize passes over.
        if (recordSize < nameLength + DirectoryRecordMinimum)
            throw invalid("a directory record is shorter than its name");
        std::string directory = ReadName(s, nameLength);
        if (directories.Contains(directory))
            throw ArgumentError("name",
                                fmt::format("The install archive {} lists the directory {} twice.", name_, directory));
        directories.Add(std::move(directory), files);
        totalFiles += files;
        s.SetPosition(start + recordSize);
    }
    // Tested before Reserve, so a small file with a huge count cannot ask for a large index: 1000
    // files need at least 30000 bytes of records.
    if (s.Position() + FileRecordMinimum * totalFiles > length)
        throw invalid("its file table lies past the end of the file");

    index_.Reserve(static_cast<std::size_t>(totalFiles));
    // The data lies in record order, so each offset is the sum of the compressed sizes before it:
    // sizes 100 and 40 give offsets 0 and 100, bytes 255 and 355 of the file. This needs the
    // directories walked in the order they were added.
    int64_t offset = 0;
    for (const auto& [directory, files] : directories)
        for (uint16_t f = 0; f < files; ++f) {
            const int64_t start = s.Position();
            s.Seek(7, SeekOrigin::Current);
            const uint32_t compressed = ReadUInt32(s);
            s.Seek(12, SeekOrigin::Current);
            const uint16_t recordSize = ReadUInt16(s);
            s.Seek(4, SeekOrigin::Current);
            const uint8_t nameLength = ReadUInt8(s);
            if (recordSize < nameLength + FileRecordMinimum) throw invalid("a file record is shorter than its name");
            std::string entry = directory + Separator + ReadName(s, nameLength);
            if (DataStart + offset + compressed > length)
                throw invalid(fmt::format("the data of {} lies past the end of the file", entry));
            if (index_.Contains(entry))
                throw ArgumentError("name", fmt::format("The install archive {} lists {} twice.", name_, entry));
            index_.Add(std::move(entry), Entry{static_cast<uint32_t>(offset), compressed});
            offset += compressed;
            s.SetPosition(start + recordSize);
        }
}

// Defined here, where Stream is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
InstallArchivePackage::~InstallArchivePackage() = default;

std::vector<std::string> InstallArchivePackage::Contents() const {
    std::vector<std::string> names;
    names.reserve(index_.Count());
    for (const auto& [entry, where] : index_) names.push_back(entry);
    return names;
}

bool InstallArchivePackage::Contains(std::string_view name) const { return index_.Contains(name); }

std::unique_ptr<Stream> InstallArchivePackage::GetStream(std::string_view name) const {
    const Entry* entry = index_.Find(name);
    if (entry == nullptr || stream_ == nullptr) return nullptr;
    // Only the entry's own bytes are read, and its output is bounded like a
    // zip entry's (the format itself bounds the ratio: a match of at most
    // 518 bytes takes a few bytes of codes).
    stream_->SetPosition(DataStart + entry->Offset);
    MemoryStream input(
        ReadExactBytes(*stream_, static_cast<int32_t>(std::min<uint32_t>(entry->CompressedSize, INT32_MAX))), false);
    auto output = std::make_unique<MemoryStream>();
    // Only the decoder running out of input is translated; an error from the read above passes
    // unchanged.
    try {
        ImplodeDecoder::Decompress(input, *output, {}, limits_->MaxEntryBytes());
    } catch (const EndOfStreamError&) {
        throw InvalidDataError(fmt::format("The entry {} of {} ends before its end code.", name, name_));
    }
    output->SetPosition(0);
    return output;
}

// A second call does nothing. Streams already returned by GetStream hold their own bytes and stay
// usable.
void InstallArchivePackage::Dispose() {
    if (stream_ != nullptr) stream_->Close();
    stream_.reset();
}

} // namespace Veltor::Common
