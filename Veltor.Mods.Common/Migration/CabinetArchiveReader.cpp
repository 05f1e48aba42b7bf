/*
 * Reads the folder and file tables once at construction, then decompresses a folder from its first
 * block for each extraction, since a block may need the output before it. Of that output only the
 * bytes inside the requested entry are written. Both steps move the one stream the reader owns, so
 * entries can be extracted in any order but not at the same time. Table offsets are used directly
 * as stream positions, so the cabinet has to begin at position 0.
 */
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Migration/RawInflater.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

constexpr uint16_t MsZip = 1;
constexpr std::size_t PieceBytes = 4096;
constexpr std::size_t HistoryBytes = 32768;

// A total of 0 counts as done, which also avoids a division by zero. The product is 64-bit; 50 of
// 200 gives 5000 / 200 = 25.
int32_t Percent(int64_t done, int64_t total) { return total <= 0 ? 100 : static_cast<int32_t>(100 * done / total); }

} // namespace

CabinetArchiveReader::CabinetArchiveReader(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {
    Stream& s = *stream_;
    const std::vector<uint8_t> signature = ReadExactBytes(s, 4);
    if (std::string_view(reinterpret_cast<const char*>(signature.data()), 4) != Signature)
        throw InvalidDataError("The data is not a cabinet.");
    // Bytes 4 to 15 are passed over: the file table's offset stands at byte 16, the two counts and
    // the flags from byte 26.
    s.Seek(12, SeekOrigin::Current);
    const uint32_t firstFile = ReadUInt32(s);
    s.Seek(6, SeekOrigin::Current);
    const uint16_t folderCount = ReadUInt16(s), fileCount = ReadUInt16(s), flags = ReadUInt16(s);
    // Without flags no optional header fields follow, so the folder table starts at byte 36, just
    // after the 4 bytes skipped below.
    if (flags != 0)
        throw InvalidDataError(fmt::format("The cabinet has header flags {:#x} (reserved areas or chained cabinets), "
                                           "which are not supported.",
                                           flags));
    s.Seek(4, SeekOrigin::Current);
    folders_.reserve(folderCount);
    for (uint16_t i = 0; i < folderCount; ++i) {
        Folder folder;
        folder.FirstBlockOffset = ReadUInt32(s);
        folder.BlockCount = ReadUInt16(s);
        const uint16_t compression = ReadUInt16(s);
        if (compression != MsZip)
            throw InvalidDataError(
                fmt::format("The cabinet's folder {} uses compression {}, not MSZIP.", i, compression));
        folders_.push_back(folder);
    }
    s.SetPosition(firstFile);
    files_.reserve(fileCount);
    for (uint16_t i = 0; i < fileCount; ++i) {
        File file;
        file.Size = ReadUInt32(s);
        file.FolderOffset = ReadUInt32(s);
        file.FolderIndex = ReadUInt16(s);
        // Date, time and attributes, 2 bytes each.
        s.Seek(6, SeekOrigin::Current);
        file.Name = ReadZeroTerminatedString(s);
        files_.push_back(std::move(file));
    }
}

// Defined here because deleting the stream needs the complete Stream type, which the header only
// declares.
CabinetArchiveReader::~CabinetArchiveReader() = default;

std::vector<std::string> CabinetArchiveReader::EntryNames() const {
    std::vector<std::string> names;
    names.reserve(files_.size());
    for (const File& file : files_) names.push_back(file.Name);
    return names;
}

void CabinetArchiveReader::ExtractFile(std::string_view name, Stream& output, const Progress& progress) {
    const auto found = std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.Name == name; });
    if (found == files_.end()) throw KeyNotFoundError(fmt::format("The cabinet has no entry {}.", name));
    const File& file = *found;
    // Checked here and not while the table is read, so a bad index stops only its own entry.
    if (file.FolderIndex >= folders_.size())
        throw IndexOutOfRangeError(
            fmt::format("The cabinet entry {} names folder {} of {}.", name, file.FolderIndex, folders_.size()));
    const Folder& folder = folders_[file.FolderIndex];
    Stream& s = *stream_;
    s.SetPosition(folder.FirstBlockOffset);

    // 64-bit, as the sum of two 32-bit fields could wrap.
    const int64_t begin = file.FolderOffset, end = begin + file.Size;
    const int64_t outputStart = output.Position();
    int64_t produced = 0;
    // The folder's last output: a block may refer back into the blocks before.
    std::vector<uint8_t> history;
    RawInflater inflater(PieceBytes);
    for (uint16_t block = 0; block < folder.BlockCount; ++block) {
        if (progress) progress(Percent(output.Position() - outputStart, file.Size));
        s.Seek(4, SeekOrigin::Current); // checksum
        const uint16_t coded = ReadUInt16(s);
        // The coded size includes the 2 signature bytes; a smaller one would make the subtraction
        // below negative.
        if (coded < 2)
            throw InvalidDataError(
                fmt::format("A data block of the cabinet entry {} is shorter than its signature.", name));
        s.Seek(4, SeekOrigin::Current); // uncompressed count and signature
        const std::vector<uint8_t> data = ReadExactBytes(s, coded - 2);
        inflater.Reset(history);
        inflater.Inflate(
            data,
            [&](std::span<const uint8_t> piece) {
                // The part of this piece that lies in the entry. For an entry at 5000 to 8000 and
                // a 4096-byte piece starting at 4096, from is 5000 and to is 8000, so 3000 bytes
                // are written from offset 904 of the piece.
                const int64_t from = std::max(begin, produced),
                              to = std::min(end, produced + static_cast<int64_t>(piece.size()));
                if (from < to)
                    output.Write(
                        piece.subspan(static_cast<std::size_t>(from - produced), static_cast<std::size_t>(to - from)));
                produced += static_cast<int64_t>(piece.size());
                history.insert(history.end(), piece.begin(), piece.end());
                // Deflate reaches back at most 32768 bytes. Trimming only above twice that saves
                // moving the history for each piece.
                if (history.size() > 2 * HistoryBytes) history.erase(history.begin(), history.end() - HistoryBytes);
            },
            name);
    }
    if (produced < end)
        throw InvalidDataError(
            fmt::format("The cabinet's folder ends {} bytes before the end of its entry {}.", end - produced, name));
}

} // namespace Veltor::Common
