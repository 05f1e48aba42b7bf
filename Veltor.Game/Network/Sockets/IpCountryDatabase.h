#pragma once

// Finds the country of an address in a table of address ranges: the
// documented binary layout of country-only address databases (database
// type 1) with an IPv4 and an IPv6 table. Each table is sorted by range
// start and closed by one more row whose start bounds the last range; a
// lookup is a binary search over the table.
//
// Header (little-endian): type (1 byte, must be 1), columns (1), year - 2000
// (1), month (1), day (1), then the IPv4 row count, the IPv4 table's
// position, the IPv6 row count and the IPv6 table's position (4 bytes each;
// positions count from 1). An IPv4 row is 4 x columns bytes, its range start
// and then the offset of its country record; an IPv6 row 12 bytes longer, its
// start taking 16 bytes. A country record holds a short code (a length byte
// and two letters) and then the name (a length byte and UTF-8 text).
//
// Every offset is computed in 64 bits and checked against the data: a damaged
// file gives EndOfStreamError, never a read outside it. The database keeps a
// copy of the bytes and no position, so lookups may run on several threads.

#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class Stream;

class IpCountryDatabase {
public:
    __extension__ using AddressNumber = unsigned __int128;

    struct Date {
        int32_t Year = 0;
        int32_t Month = 0;
        int32_t Day = 0;
        friend bool operator==(const Date&, const Date&) = default;
    };

    static constexpr uint8_t SupportedType = 1;
    static constexpr int64_t HeaderSize = 21;
    // The name of a range that belongs to no country.
    static constexpr std::string_view NoCountryMarker = "-";

    // Reads the stream from its position to the end. InvalidDataError for a
    // type other than 1, EndOfStreamError for a short header.
    explicit IpCountryDatabase(Stream& stream);
    explicit IpCountryDatabase(std::vector<uint8_t> bytes);

    Date DatabaseDate() const noexcept { return date_; }
    uint8_t Columns() const noexcept { return columns_; }
    uint32_t RowCount(bool ipv6) const noexcept { return ipv6 ? v6Count_ : v4Count_; }

    // The range start of a row, as an unsigned number of 4 or 16 bytes.
    AddressNumber ReadRowAddress(uint32_t row, bool ipv6) const;
    // The country name of a row; none for the no-country marker.
    std::optional<std::string> ReadRowCountry(uint32_t row, bool ipv6) const;
    // The country of the address (IPv6 addresses, IPv4-mapped ones among
    // them, in the IPv6 table); none when no range holds it.
    std::optional<std::string> LookupCountry(const IpAddress& address) const;

    // The address bytes read as one unsigned big-endian number.
    static AddressNumber NumberOf(const IpAddress& address) noexcept;

private:
    void ReadHeader();
    uint64_t RowOffset(uint32_t row, bool ipv6) const;
    std::span<const uint8_t> Bytes(uint64_t offset, uint64_t count) const;

    std::vector<uint8_t> data_;
    Date date_;
    uint8_t columns_ = 0;
    uint32_t v4Count_ = 0;
    uint32_t v4Position_ = 0;
    uint32_t v6Count_ = 0;
    uint32_t v6Position_ = 0;
};

} // namespace Veltor
