// Bytes to the zip entry stream, read with seeks in between. The first bytes
// choose the entry (stored or deflated, its size and checksum, or data
// deflated here so that the good paths are reached as well) and a list of
// seeks and reads; the rest is the entry's stored data. Only the documented
// errors may come out, and the position never leaves 0..Length.

#include "Veltor.Game/Content/Zip/PackageSubStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamSegment.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // flags, length (3 bytes), crc (4 bytes), operation count
    if (size < 9) return 0;
    const uint8_t flags = data[0];
    int64_t length = Le(data + 1, 3);
    uint32_t crc = Le(data + 4, 4);
    std::size_t operations = data[8] % 16;
    std::size_t at = 9;
    const uint8_t* program = data + at;
    std::size_t programSize = std::min(operations * 4, size - at);
    at += programSize;
    std::vector<uint8_t> stored(data + at, data + size);

    bool compressed = (flags & 1) != 0;
    if ((flags & 2) != 0) {
        // Deflate the payload here, with its true size and checksum, and let
        // the next bits spoil one of them.
        crc = static_cast<uint32_t>(crc32_z(0, stored.data(), stored.size()));
        length = static_cast<int64_t>(stored.size());
        stored = Deflate(stored);
        compressed = true;
        if ((flags & 4) != 0) crc ^= 1u << (flags >> 3 & 31);
        if ((flags & 8) != 0) stored.push_back(flags);
        if ((flags & 16) != 0 && !stored.empty()) stored.pop_back();
    }

    auto source = std::make_shared<Veltor::MemoryStream>(stored, false);
    Veltor::PackageReadContext context({}, Veltor::PackageReadGuard::AllowAll(), 1, 1, 1);
    Veltor::PackageSubStream stream(std::make_unique<Veltor::StreamSegment>(source, 0, source->Length()), compressed,
                                    length, crc, context);
    std::vector<uint8_t> buffer(4096);
    for (std::size_t i = 0; i + 4 <= programSize + 4; i += 4) {
        try {
            if (i + 4 <= programSize) {
                const uint8_t* op = program + i;
                auto offset = static_cast<int16_t>(Le(op + 1, 2));
                stream.Seek(offset * 37, static_cast<Veltor::SeekOrigin>(op[0] % 4));
                Check(stream.Position() >= 0 && stream.Position() <= stream.Length());
                std::size_t count = op[3] * 16u + 1;
                Check(stream.Read(std::span<uint8_t>(buffer).first(count)) >= 0);
            } else {
                // Finally read to the end, through the end check.
                while (stream.Read(std::span<uint8_t>(buffer)) > 0) {
                }
                Check(stream.Position() == stream.Length());
            }
        } catch (const Veltor::Error& error) {
            // A fault of the entry data (PackageIoError, an IoError); a seek
            // to an unknown origin, one that does not fit, one outside the
            // entry.
            Veltor::Fuzzing::Expect<
                Veltor::Fuzzing::ErrorKinds<Veltor::IoError, Veltor::ArgumentOutOfRangeError, Veltor::OverflowError>>(
                error);
        }
        Check(stream.Position() >= 0 && stream.Position() <= stream.Length());
    }
    return 0;
}
