#pragma once

// Zip archives for the zip benchmarks, written in memory: each entry with a
// local header and its stored bytes, then the central directory and the end
// record, all fields consistent (version 2.0, no flags, regular files).

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZipBench {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The bytes as raw deflate data (no zlib header or trailer).
inline std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data, int level) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class ArchiveWriter {
public:
    // Adds the entry whose data is `data`, stored as `stored` (the data
    // itself, or its raw deflate form when `deflated`); returns the offset
    // of its first stored byte.
    int64_t Add(const std::string& name, const std::vector<uint8_t>& data, const std::vector<uint8_t>& stored,
                bool deflated) {
        auto crc = static_cast<uint32_t>(crc32_z(0, data.data(), data.size()));
        auto offset = static_cast<uint32_t>(out_.size());
        auto fields = [&](std::vector<uint8_t>& to) {
            PutLe(to, 20, 2); // version needed
            PutLe(to, 0, 2);  // flags
            PutLe(to, deflated ? 8 : 0, 2);
            PutLe(to, 0, 4); // time and date
            PutLe(to, crc, 4);
            PutLe(to, static_cast<uint32_t>(stored.size()), 4);
            PutLe(to, static_cast<uint32_t>(data.size()), 4);
            PutLe(to, static_cast<uint32_t>(name.size()), 2);
            PutLe(to, 0, 2); // extra length
        };
        PutLe(out_, 0x04034B50, 4);
        fields(out_);
        out_.insert(out_.end(), name.begin(), name.end());
        auto dataOffset = static_cast<int64_t>(out_.size());
        out_.insert(out_.end(), stored.begin(), stored.end());

        PutLe(directory_, 0x02014B50, 4);
        PutLe(directory_, 0x031E, 2); // made by: Unix
        fields(directory_);
        PutLe(directory_, 0, 2); // comment length
        PutLe(directory_, 0, 2); // disk
        PutLe(directory_, 0, 2); // internal attributes
        PutLe(directory_, 0100644u << 16, 4);
        PutLe(directory_, offset, 4);
        directory_.insert(directory_.end(), name.begin(), name.end());
        ++count_;
        return dataOffset;
    }

    std::vector<uint8_t> Finish() {
        auto directoryOffset = static_cast<uint32_t>(out_.size());
        out_.insert(out_.end(), directory_.begin(), directory_.end());
        PutLe(out_, 0x06054B50, 4);
        PutLe(out_, 0, 4); // disks
        PutLe(out_, count_, 2);
        PutLe(out_, count_, 2);
        PutLe(out_, static_cast<uint32_t>(directory_.size()), 4);
        PutLe(out_, directoryOffset, 4);
        PutLe(out_, 0, 2); // comment length
        return std::move(out_);
    }

private:
    std::vector<uint8_t> out_;
    std::vector<uint8_t> directory_;
    uint16_t count_ = 0;
};

} // namespace ZipBench
