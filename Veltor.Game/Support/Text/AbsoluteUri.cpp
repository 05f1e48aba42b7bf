/*
 * Splits trimmed text into scheme, host, port and rest, working from left to right. ParseInto
 * serves both entry points and returns a reason on failure, which Parse puts into its FormatError
 * and TryParse reduces to nullopt. It fills the result as it goes, so a failed parse leaves it
 * half written and both callers drop it.
 */
#include "Veltor.Game/Support/Text/AbsoluteUri.h"

#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <charconv>

namespace Veltor {

namespace {

// Unreserved, sub-delims and '%' of percent-encodings.
bool IsHostCharacter(char c) noexcept {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) return true;
    return std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos;
}

int32_t DefaultPort(std::string_view scheme) noexcept {
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return -1;
}

// Null when the text is a URI; else what is wrong with it.
const char* ParseInto(std::string_view text, AbsoluteUri& uri) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // taken for control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "it holds white space or a control character";

    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0]))
        return "it does not begin with a scheme";
    for (char c : text.substr(0, colon))
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return "its scheme holds a character other than a letter, a digit, '+', '-' or '.'";
    uri.Scheme.clear();
    for (char c : text.substr(0, colon)) uri.Scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);

    std::string_view rest = text.substr(colon + 1);
    uri.Host.clear();
    // The lookup compares lower-case names, so it must follow the loop above: "HTTPS" gives 443.
    uri.Port = DefaultPort(uri.Scheme);
    // Without "//" there is no host to read: "host:1234" becomes scheme "host" and Rest "1234",
    // with port -1.
    if (!rest.starts_with("//")) {
        uri.Rest = std::string(rest);
        return nullptr;
    }
    rest.remove_prefix(2);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    uri.Rest = end == std::string_view::npos ? std::string() : std::string(rest.substr(end));

    // User information is dropped before any colon is looked for, since "user:pw@host" holds one
    // that starts no port.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host, port;
    bool hasPort = false;
    if (authority.starts_with('[')) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return "its IPv6 host has no closing ']'";
        // For "[::1]:1234" close is 4, so the host is the three characters "::1" and ":1234" is
        // left for the port.
        host = authority.substr(1, close - 1);
        if (host.find(':') == std::string_view::npos) return "its bracketed host is not an IPv6 address";
        for (char c : host)
            if (!IsHexDigit(c) && c != ':' && c != '.') return "its bracketed host is not an IPv6 address";
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return "its IPv6 host is followed by something other than a port";
            port = after.substr(1);
            hasPort = true;
        }
    } else {
        // The first colon ends the host, so an unbracketed "::1" has the port ":1" and fails the
        // digit test below.
        std::size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) {
            port = authority.substr(portColon + 1);
            hasPort = true;
        }
        for (char c : host)
            if (!IsHostCharacter(c)) return "its host holds a character that a host cannot";
    }
    uri.Host = std::string(host);
    if (hasPort && !port.empty()) {
        for (char c : port)
            if (!IsAsciiDigit(c)) return "its port is not a number";
        int32_t value = 0;
        auto [ptr, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // Digits too large for int32 leave value at 0, so the error code must be tested as well as
        // the range.
        if (error != std::errc() || ptr != port.data() + port.size() || value > 65535) return "its port is above 65535";
        uri.Port = value;
    }
    return nullptr;
}

} // namespace

AbsoluteUri AbsoluteUri::Parse(std::string_view text) {
    std::string_view trimmed = TrimWhiteSpace(text);
    AbsoluteUri uri;
    if (const char* why = ParseInto(trimmed, uri))
        throw FormatError(fmt::format("'{}' is not an absolute URI: {}.", trimmed, why));
    return uri;
}

std::optional<AbsoluteUri> AbsoluteUri::TryParse(std::string_view text) {
    AbsoluteUri uri;
    if (ParseInto(TrimWhiteSpace(text), uri) != nullptr) return std::nullopt;
    return uri;
}

} // namespace Veltor
