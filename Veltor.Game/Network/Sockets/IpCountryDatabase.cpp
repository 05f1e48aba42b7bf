/*
 * Loads a whole address database into memory and finds countries by binary search over its range
 * tables. The header gives each table's position and row count; RowOffset turns a row into a byte
 * offset, and reads of the data go through the bounds check in Bytes. Range starts and addresses
 * become plain 128-bit numbers, so both families share one search.
 */
#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

uint32_t LittleEndian32(std::span<const uint8_t> bytes) noexcept {
    // Each byte is widened to unsigned before its shift, because a byte of 128 or more shifted by
    // 24 would not fit a signed int. The bytes 01 02 00 00 give 513.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::vector<uint8_t> RemainingBytes(Stream& stream) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    for (;;) {
        int32_t read = stream.Read(std::span<uint8_t>(buffer, sizeof buffer));
        if (read <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    return bytes;
}

} // namespace

IpCountryDatabase::IpCountryDatabase(Stream& stream) : data_(RemainingBytes(stream)) { ReadHeader(); }

IpCountryDatabase::IpCountryDatabase(std::vector<uint8_t> bytes) : data_(std::move(bytes)) { ReadHeader(); }

void IpCountryDatabase::ReadHeader() {
    // One check covers all the fixed offsets below: the last field starts at 17 and ends at byte
    // 21.
    std::span<const uint8_t> header = Bytes(0, HeaderSize);
    if (header[0] != SupportedType)
        throw InvalidDataError(fmt::format("The address database has type {}; only type {} (countries) is supported.",
                                           header[0], SupportedType));
    columns_ = header[1];
    date_ = Date{2000 + header[2], header[3], header[4]};
    v4Count_ = LittleEndian32(header.subspan(5, 4));
    v4Position_ = LittleEndian32(header.subspan(9, 4));
    v6Count_ = LittleEndian32(header.subspan(13, 4));
    v6Position_ = LittleEndian32(header.subspan(17, 4));
}

std::span<const uint8_t> IpCountryDatabase::Bytes(uint64_t offset, uint64_t count) const {
    // Subtracting after the first test cannot wrap, whereas offset + count could. With 100 bytes,
    // offset 98 and count 4 fail because 4 is more than the 2 left.
    if (offset > data_.size() || count > data_.size() - offset)
        throw EndOfStreamError(fmt::format("The address database ends before {} bytes at offset {} (it has {}).", count,
                                           offset, data_.size()));
    return std::span<const uint8_t>(data_.data() + offset, count);
}

uint64_t IpCountryDatabase::RowOffset(uint32_t row, bool ipv6) const {
    const uint32_t position = ipv6 ? v6Position_ : v4Position_;
    // Positions count from 1, so a 0 would wrap below to a huge offset.
    if (position == 0) throw EndOfStreamError("The address database's table position 0 lies before its start.");
    const uint64_t rowSize = 4ull * columns_ + (ipv6 ? 12u : 0u);
    // With position 22 and 2 columns, IPv4 row 3 starts at 22 - 1 + 3 x 8 = 45.
    return static_cast<uint64_t>(position) - 1 + static_cast<uint64_t>(row) * rowSize;
}

IpCountryDatabase::AddressNumber IpCountryDatabase::ReadRowAddress(uint32_t row, bool ipv6) const {
    std::span<const uint8_t> bytes = Bytes(RowOffset(row, ipv6), ipv6 ? 16 : 4);
    if (!ipv6) return LittleEndian32(bytes);
    AddressNumber number = 0;
    // The file stores an IPv6 start with its lowest byte first, so the bytes are taken from the
    // last to the first.
    for (std::size_t i = bytes.size(); i-- > 0;) number = number << 8 | bytes[i];
    return number;
}

std::optional<std::string> IpCountryDatabase::ReadRowCountry(uint32_t row, bool ipv6) const {
    const uint64_t pointer = LittleEndian32(Bytes(RowOffset(row, ipv6) + (ipv6 ? 16 : 4), 4));
    // Skips the code's length byte and two letters. Unlike table positions, this pointer counts
    // from 0: for 100 the name's length is at 103 and its text starts at 104.
    const uint64_t nameAt = pointer + 3;
    const uint8_t length = Bytes(nameAt, 1)[0];
    std::span<const uint8_t> name = Bytes(nameAt + 1, length);
    const std::string_view raw(reinterpret_cast<const char*>(name.data()), name.size());
    std::string text = IsValidUtf8(raw) ? std::string(raw) : DecodeUtf8(raw);
    if (text == NoCountryMarker) return std::nullopt;
    return text;
}

IpCountryDatabase::AddressNumber IpCountryDatabase::NumberOf(const IpAddress& address) noexcept {
    AddressNumber number = 0;
    for (uint8_t byte : address.Bytes()) number = number << 8 | byte;
    return number;
}

std::optional<std::string> IpCountryDatabase::LookupCountry(const IpAddress& address) const {
    const bool ipv6 = !address.IsV4();
    const AddressNumber number = NumberOf(address);
    // The row after the last range closes the table: it bounds the last
    // range and is never a range itself, so the search stays below it.
    int64_t low = 0;
    // Signed, so that an empty table gives -1 and the loop never runs. With a count of 3, rows 0
    // to 2 are searched and row 3 is read only as an upper bound.
    int64_t high = static_cast<int64_t>(RowCount(ipv6)) - 1;
    while (low <= high) {
        const int64_t mid = low + (high - low) / 2;
        const uint32_t row = static_cast<uint32_t>(mid);
        const AddressNumber from = ReadRowAddress(row, ipv6);
        const AddressNumber to = ReadRowAddress(row + 1, ipv6);
        // A range includes its start but not its end; an address equal to the next row's start
        // belongs to that next row.
        if (from <= number && number < to) return ReadRowCountry(row, ipv6);
        if (number < from)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return std::nullopt;
}

} // namespace Veltor
