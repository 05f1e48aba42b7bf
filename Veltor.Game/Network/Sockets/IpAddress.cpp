/*
 * Builds addresses from raw bytes or literal text and writes them back as text. Both families
 * share one 16-byte array, and the family decides how much of it counts.
 */
#include "Veltor.Game/Network/Sockets/IpAddress.h"

#include "Veltor.Game/Support/Errors.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

IpAddress IpAddress::V4(std::array<uint8_t, 4> bytes) noexcept {
    IpAddress address;
    // The last twelve bytes stay zero. Equality compares the whole array, so equal IPv4 addresses
    // match only because of this.
    std::copy(bytes.begin(), bytes.end(), address.bytes_.begin());
    return address;
}

IpAddress IpAddress::V6(std::array<uint8_t, 16> bytes) noexcept {
    IpAddress address;
    address.family_ = Family::V6;
    address.bytes_ = bytes;
    return address;
}

IpAddress IpAddress::FromBytes(std::span<const uint8_t> bytes) {
    // Checked before the copy, since the array has room for sixteen bytes and no more.
    if (bytes.size() != 4 && bytes.size() != 16)
        throw ArgumentError(fmt::format("An IP address has 4 or 16 bytes, not {}.", bytes.size()), "bytes");
    IpAddress address;
    address.family_ = bytes.size() == 4 ? Family::V4 : Family::V6;
    std::copy(bytes.begin(), bytes.end(), address.bytes_.begin());
    return address;
}

std::optional<IpAddress> IpAddress::TryParse(std::string_view text) {
    // inet_pton needs a terminated string and must not see embedded zeros.
    if (text.empty() || text.size() > 64 || text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string terminated(text);
    IpAddress address;
    // IPv4 is tried first and needs no family set, as V4 is the default. "::1" fails here and is
    // taken by the IPv6 attempt below.
    if (::inet_pton(AF_INET, terminated.c_str(), address.bytes_.data()) == 1) return address;
    if (::inet_pton(AF_INET6, terminated.c_str(), address.bytes_.data()) == 1) {
        address.family_ = Family::V6;
        return address;
    }
    return std::nullopt;
}

std::string IpAddress::ToString() const {
    // INET6_ADDRSTRLEN covers the longest IPv6 text with its terminator, so IPv4 text fits too.
    char buffer[INET6_ADDRSTRLEN] = {};
    const int family = family_ == Family::V4 ? AF_INET : AF_INET6;
    if (::inet_ntop(family, bytes_.data(), buffer, sizeof buffer) == nullptr)
        throw InvalidOperationError("An IP address could not be written as text.");
    return buffer;
}

} // namespace Veltor
