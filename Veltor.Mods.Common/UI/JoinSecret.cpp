/*
 * Reads and writes the text form of a join secret. Parse checks the total length, the separator,
 * the host and then the port, and stops at the first failure with one reason. ToString writes the
 * two fields as they are, without checking them again.
 */
#include "Veltor.Mods.Common/UI/JoinSecret.h"

#include <fmt/format.h>

#include <charconv>

namespace Veltor::Common {

namespace {

constexpr std::size_t MaxSecretLength = 512;
constexpr std::size_t MaxHostLength = 253;

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '_';
}

// Gives every refusal the same shape; a caller that passes no error string just gets the empty
// result.
std::optional<JoinSecret> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

} // namespace

std::optional<JoinSecret> JoinSecret::Parse(std::string_view text, std::string* error) {
    if (text.size() > MaxSecretLength)
        return Fail(error, fmt::format("the secret is {} bytes long, more than {}", text.size(), MaxSecretLength));
    // The second search starts after the first bar, so both "host" and "host|1|2" are refused.
    std::size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return Fail(error, "the secret does not have exactly two parts");
    std::string_view host = text.substr(0, bar);
    std::string_view port = text.substr(bar + 1);
    if (host.empty() || host.size() > MaxHostLength) return Fail(error, "the host is empty or too long");
    for (char c : host)
        if (!IsHostCharacter(c)) return Fail(error, "the host holds a character no host name has");
    if (port.empty() || port.size() > 5) return Fail(error, "the port is not a number of 1..65535");
    for (char c : port)
        if (c < '0' || c > '9') return Fail(error, "the port is not a number of 1..65535");
    int32_t number = 0;
    // At most five digits have passed, so the value is 99999 at the highest and cannot overflow.
    // Leading zeros are accepted: "00080" reads as 80 and is written back as "80".
    std::from_chars(port.data(), port.data() + port.size(), number);
    if (number < 1 || number > 65535) return Fail(error, "the port is not a number of 1..65535");
    return JoinSecret{std::string(host), number};
}

std::string JoinSecret::ToString() const { return fmt::format("{}|{}", Host, Port); }

} // namespace Veltor::Common
