#pragma once

// Writes small country range databases for the address lookup's tests,
// benchmark and fuzz seeds: a header, an IPv4 and an IPv6 table (each closed
// by one more row) and the country records the rows point to. Header only.

#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Testing {

class CountryDatabaseWriter {
public:
    using Number = IpCountryDatabase::AddressNumber;

    struct Range {
        Number Start;
        std::string Country; // "" points the row at a record past the end
    };

    uint8_t Type = 1;
    uint8_t Columns = 2;

    std::vector<uint8_t> Write(const std::vector<Range>& v4, Number v4End, const std::vector<Range>& v6, Number v6End) {
        const uint32_t v4Row = 4u * Columns;
        const uint32_t v6Row = 4u * Columns + 12;
        const uint32_t v4At = 21;
        const uint32_t v6At = v4At + v4Row * static_cast<uint32_t>(v4.size() + 1);
        const uint32_t recordsAt = v6At + v6Row * static_cast<uint32_t>(v6.size() + 1);
        bytes_ = {Type, Columns, 26, 12, 19};
        Put32(static_cast<uint32_t>(v4.size()));
        Put32(v4At + 1);
        Put32(static_cast<uint32_t>(v6.size()));
        Put32(v6At + 1);
        std::vector<uint8_t> records;
        auto pointerTo = [&](const std::string& country) -> uint32_t {
            if (country.empty()) return 0xFFFFFF00u;
            const uint32_t at = recordsAt + static_cast<uint32_t>(records.size());
            records.insert(records.end(), {2, 'x', 'x', static_cast<uint8_t>(country.size())});
            records.insert(records.end(), country.begin(), country.end());
            return at;
        };
        auto row = [&](Number start, int width, uint32_t pointer, uint32_t rowSize) {
            for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(start >> (8 * i)));
            Put32(pointer);
            for (uint32_t i = static_cast<uint32_t>(width) + 4; i < rowSize; ++i) bytes_.push_back(0);
        };
        for (const Range& range : v4) row(range.Start, 4, pointerTo(range.Country), v4Row);
        row(v4End, 4, 0, v4Row);
        for (const Range& range : v6) row(range.Start, 16, pointerTo(range.Country), v6Row);
        row(v6End, 16, 0, v6Row);
        bytes_.insert(bytes_.end(), records.begin(), records.end());
        return bytes_;
    }

    static Number V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        return Number(a) << 24 | Number(b) << 16 | Number(c) << 8 | d;
    }

private:
    void Put32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

} // namespace Veltor::Testing
