#pragma once

// An IPv4 or IPv6 address as bytes, in network order: what name resolution
// gives and what a socket connects to. The text form is the one the system's
// own address conversion writes ("192.168.1.10", "::1").

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class IpAddress {
public:
    enum class Family : uint8_t { V4, V6 };

    // 0.0.0.0
    IpAddress() noexcept = default;
    static IpAddress V4(std::array<uint8_t, 4> bytes) noexcept;
    static IpAddress V6(std::array<uint8_t, 16> bytes) noexcept;
    // Four bytes make an IPv4 address, sixteen an IPv6 one; ArgumentError
    // for any other count.
    static IpAddress FromBytes(std::span<const uint8_t> bytes);

    // A literal address only, never a name: dotted IPv4 or IPv6 text (no
    // brackets, no zone).
    static std::optional<IpAddress> TryParse(std::string_view text);

    Family AddressFamily() const noexcept { return family_; }
    bool IsV4() const noexcept { return family_ == Family::V4; }
    // Four or sixteen bytes.
    std::span<const uint8_t> Bytes() const noexcept {
        return std::span<const uint8_t>(bytes_.data(), family_ == Family::V4 ? 4 : 16);
    }

    std::string ToString() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    Family family_ = Family::V4;
    std::array<uint8_t, 16> bytes_{};
};

} // namespace Veltor
