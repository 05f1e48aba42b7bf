#pragma once

// The parts of an absolute URI (scheme ":" ["//" authority] rest) that the
// engine needs to reach a server: the scheme, the host and the port.
//
//     veltor://[::1]:1234/lobby  ->  scheme "veltor", host "::1", port 1234
//
// Parsing is strict: no white space or control characters inside, a scheme
// of a letter followed by letters, digits, '+', '-' or '.', a host of the
// characters a URI allows there (or an IPv6 address in brackets), and a port
// of digits up to 65535. Leading and trailing white space is dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

struct AbsoluteUri {
    // In lower case.
    std::string Scheme;
    // Without the brackets of an IPv6 address; empty when the URI has no
    // authority ("mailto:x") or an empty one ("file:///x").
    std::string Host;
    // The port given, else the scheme's usual one (http 80, https 443), else -1.
    int32_t Port = -1;
    // Everything after the authority: path, query and fragment, as written.
    std::string Rest;

    // FormatError naming the text and what is wrong with it; a relative
    // reference ("/lobby", "host:1234" without a scheme that starts with a
    // letter) is one such error.
    static AbsoluteUri Parse(std::string_view text);
    static std::optional<AbsoluteUri> TryParse(std::string_view text);

    friend bool operator==(const AbsoluteUri&, const AbsoluteUri&) = default;
};

} // namespace Veltor
