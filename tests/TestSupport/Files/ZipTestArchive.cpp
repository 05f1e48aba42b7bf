/*
 * Gives tests a zip archive made by libzip and a small independent parser for its directory.
 * WriteZipArchive writes into a libzip memory source and copies the result out; ReadZipDirectory
 * finds the end record, walks the central headers and looks into each local header for the data
 * offset. RawDeflate and Crc32Of provide the packed bytes and checksum for archives assembled by
 * hand. Failures are reported by exceptions.
 */
#include "TestSupport/Files/ZipTestArchive.h"

#include <zip.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace Veltor::Testing {

namespace {
// Reads a little-endian number by starting at its highest byte: 50 4B 05 06 gives 0x06054B50. A
// read that runs past the end throws instead of returning a partial value.
uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) throw std::out_of_range("zip structure past the end");
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
    return value;
}

void RequireZip(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}
} // namespace

std::vector<uint8_t> WriteZipArchive(const std::vector<ZipTestEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    RequireZip(buffer != nullptr, "zip buffer");
    // A second reference: zip_close drops the one the archive holds, and the buffer must outlive
    // that to be read back below.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    RequireZip(archive != nullptr, "zip open");
    for (const ZipTestEntry& entry : entries) {
        if (entry.Directory) {
            RequireZip(zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8) >= 0, "zip dir");
            continue;
        }
        // The data must stay valid until the archive is closed: the entry's
        // own string does.
        zip_source_t* data = zip_source_buffer(archive, entry.Data.data(), entry.Data.size(), 0);
        RequireZip(data != nullptr, "zip data");
        zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        RequireZip(index >= 0, "zip add");
        RequireZip(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                            entry.Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0,
                   "zip method");
    }
    // libzip reads the entry data and writes the archive here, so the buffer has its final size
    // only after this call.
    RequireZip(zip_close(archive) == 0, "zip close");

    zip_stat_t stat;
    RequireZip(zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0, "zip reopen");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stat.size));
    RequireZip(zip_source_read(buffer, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()),
               "zip read");
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

std::vector<ZipDirectoryEntry> ReadZipDirectory(const std::vector<uint8_t>& archive) {
    // The end record is 22 bytes without a comment, so this is the last place it can start. The
    // scan steps back from there: a 5-byte comment is passed in five steps.
    std::size_t end = archive.size() - 22;
    while (Le(archive, end, 4) != 0x06054B50) --end;
    uint32_t count = Le(archive, end + 10, 2);
    std::size_t at = Le(archive, end + 16, 4);
    std::vector<ZipDirectoryEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        RequireZip(Le(archive, at, 4) == 0x02014B50, "central header");
        auto method = static_cast<uint16_t>(Le(archive, at + 10, 2));
        uint32_t crc = Le(archive, at + 16, 4);
        uint32_t compressed = Le(archive, at + 20, 4);
        uint32_t uncompressed = Le(archive, at + 24, 4);
        uint32_t nameLength = Le(archive, at + 28, 2);
        uint32_t extraLength = Le(archive, at + 30, 2);
        uint32_t commentLength = Le(archive, at + 32, 2);
        uint32_t local = Le(archive, at + 42, 4);
        std::string name(archive.begin() + static_cast<std::ptrdiff_t>(at + 46),
                         archive.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLength));
        // The local header is 30 bytes plus its own name and extra field, whose length may differ
        // from the central one. With the header at 0, a 5-byte name and no extra, the data starts
        // at 35.
        int64_t dataOffset = local + 30 + Le(archive, local + 26, 2) + Le(archive, local + 28, 2);
        entries.emplace_back(ZipEntryInfo(name, dataOffset, compressed, uncompressed, method), crc);
        // The fixed 46 bytes and the three variable fields lead to the next central header.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

std::vector<uint8_t> RawDeflate(const std::string& data) {
    z_stream z{};
    RequireZip(deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK, "deflate init");
    // deflateBound is the worst case for these settings, so a single call with Z_FINISH can reach
    // the stream end; total_out then gives the real length.
    std::vector<uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    RequireZip(deflate(&z, Z_FINISH) == Z_STREAM_END, "deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

uint32_t Crc32Of(const std::string& data) {
    // crc32_z takes a size_t length, so the size is not narrowed to zlib's 32-bit uInt.
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

} // namespace Veltor::Testing
