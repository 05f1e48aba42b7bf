#pragma once

// The secret a friend's client hands over to join the user's lobby:
// "<host>|<port>". It comes from outside, so it is read strictly: exactly two
// parts, a host of at most 253 characters made of letters, digits, '.', '-',
// ':' (IPv6) or '_', and a port of 1..65535 in plain decimal digits; the whole
// text is at most 512 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

struct JoinSecret {
    std::string Host;
    int32_t Port = 0;

    // None, with the reason in `error` when given, for a malformed secret.
    static std::optional<JoinSecret> Parse(std::string_view text, std::string* error = nullptr);
    std::string ToString() const;
};

} // namespace Veltor::Common
