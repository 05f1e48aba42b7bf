/*
 * Lays zip archives down byte by byte from plain structs. Make and Zeros fill the local header
 * from the data and copy it to the central one, so an entry starts out consistent and a test can
 * then change either side alone. WriteRawZip writes the local records first, then the central
 * directory, then the end record, because the later parts hold offsets and sizes of the earlier
 * ones. Values that a test sets replace the computed ones without any check.
 */
#include "TestSupport/Files/RawZipWriter.h"

#include "TestSupport/Files/ZipTestArchive.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace Veltor::Testing {

namespace {

// Little-endian, lowest byte first: 0x04034B50 in 4 bytes comes out as 50 4B 03 04. Higher bytes
// beyond the count are dropped.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The 26 bytes that local and central headers have in common, in the same order. The name and
// extra lengths come from the strings, but the sizes and the CRC come from the fields, which may
// disagree with the stored bytes.
void PutCommon(std::string& out, const RawZipHeader& h) {
    Put(out, h.VersionNeeded, 2);
    Put(out, h.Flags, 2);
    Put(out, h.Method, 2);
    Put(out, 0, 4); // time and date
    Put(out, h.Crc32, 4);
    Put(out, h.CompressedSize, 4);
    Put(out, h.UncompressedSize, 4);
    Put(out, static_cast<uint32_t>(h.Name.size()), 2);
    Put(out, static_cast<uint32_t>(h.Extra.size()), 2);
}

} // namespace

RawZipEntry RawZipEntry::Make(std::string name, std::string data, bool deflate) {
    RawZipEntry entry;
    RawZipHeader& h = entry.Local;
    h.Name = std::move(name);
    h.Method = deflate ? 8 : 0;
    // The CRC and the uncompressed size describe the unpacked data, so both are taken before the
    // data is moved into Stored.
    h.Crc32 = Crc32Of(data);
    h.UncompressedSize = static_cast<uint32_t>(data.size());
    if (deflate) {
        std::vector<uint8_t> packed = RawDeflate(data);
        entry.Stored.assign(packed.begin(), packed.end());
    } else {
        entry.Stored = std::move(data);
    }
    h.CompressedSize = static_cast<uint32_t>(entry.Stored.size());
    entry.Central = h;
    return entry;
}

RawZipEntry RawZipEntry::Zeros(std::string name, uint32_t size) {
    const std::vector<uint8_t> block(64 * 1024, 0);
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer, which is the form
    // method 8 entries hold.
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    RawZipEntry entry;
    RawZipHeader& h = entry.Local;
    uLong crc = crc32(0, nullptr, 0);
    std::vector<uint8_t> out(64 * 1024);
    // For a size of 100000 the first round feeds 65536 zeros without flushing and the second feeds
    // 34464 with Z_FINISH. A size of 0 still runs one round, so that the stream gets its end.
    for (uint32_t left = size;;) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(left, block.size()));
        left -= n;
        crc = crc32(crc, block.data(), n);
        z.next_in = const_cast<Bytef*>(block.data());
        z.avail_in = n;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A full output buffer may mean that more is waiting, so deflate is called again; the last
        // block also repeats until the stream end is reported.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            result = deflate(&z, flush);
            entry.Stored.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        if (left == 0) break;
    }
    deflateEnd(&z);
    h.Name = std::move(name);
    h.Method = 8;
    h.Crc32 = static_cast<uint32_t>(crc);
    h.UncompressedSize = size;
    h.CompressedSize = static_cast<uint32_t>(entry.Stored.size());
    entry.Central = h;
    return entry;
}

std::string LocalRecordBytes(const RawZipEntry& entry) {
    std::string out;
    Put(out, 0x04034B50, 4);
    PutCommon(out, entry.Local);
    out += entry.Local.Name;
    out += entry.Local.Extra;
    out += entry.Stored;
    return out;
}

std::vector<uint8_t> WriteRawZip(const std::vector<RawZipEntry>& entries, const RawZipEnd& end) {
    std::string out;
    std::vector<uint32_t> offsets;
    for (const RawZipEntry& entry : entries) {
        // Recorded even when no local record is written, to keep offsets in step with the entry
        // indexes.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        if (entry.WriteLocal) out += LocalRecordBytes(entry);
    }
    auto directory = static_cast<uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawZipEntry& entry = entries[i];
        Put(out, 0x02014B50, 4);
        Put(out, 0x031E, 2); // made by: Unix, 3.0
        PutCommon(out, entry.Central);
        Put(out, static_cast<uint32_t>(entry.Comment.size()), 2);
        Put(out, entry.DiskStart, 2);
        Put(out, 0, 2); // internal attributes
        Put(out, entry.ExternalAttributes, 4);
        Put(out, entry.LocalOffset.value_or(offsets[i]), 4);
        out += entry.Central.Name;
        out += entry.Central.Extra;
        out += entry.Comment;
    }
    // Must be measured before the end record is appended to the same string.
    auto directorySize = static_cast<uint32_t>(out.size()) - directory;
    auto count = static_cast<uint16_t>(entries.size());
    Put(out, 0x06054B50, 4);
    Put(out, end.Disk, 2);
    Put(out, end.DirectoryDisk, 2);
    Put(out, end.EntriesOnDisk.value_or(count), 2);
    Put(out, end.TotalEntries.value_or(count), 2);
    Put(out, end.DirectorySize.value_or(directorySize), 4);
    Put(out, end.DirectoryOffset.value_or(directory), 4);
    Put(out, end.CommentLength.value_or(static_cast<uint16_t>(end.Comment.size())), 2);
    out += end.Comment;
    out += end.Trailing;
    return std::vector<uint8_t>(out.begin(), out.end());
}

} // namespace Veltor::Testing
