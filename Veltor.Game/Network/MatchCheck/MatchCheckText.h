#pragma once

// The small text rules of the network match check: the endpoint text, the
// clamped numbers of its launch values, run names, identity texts and short
// digests, the build identity of an installation, the server name a check
// host announces, and the name tests of the runner.

#include "Veltor.Game/Support/Text/AsciiChars.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

// The scheme put before an endpoint text to read it as an absolute URI.
inline constexpr std::string_view EndpointScheme = "veltor://";

// "host:port" (or "[ipv6]:port") read as an absolute URI: true with a
// non-empty host and a port of at least 1.
bool ParseEndpointText(std::string_view text, std::string& host, int32_t& port);

// A decimal integer with optional surrounding white space and sign, clamped
// to min..max; the default unchanged for no text or a text that is no
// number (also one too large for 32 bits).
int32_t ParseClampedInt(const std::optional<std::string>& text, int32_t fallback, int32_t min, int32_t max);

inline constexpr std::string_view DefaultRunName = "run";
// The folder-safe time pattern of unnamed runs: no '/' or ':'.
inline constexpr std::string_view RunNameTimeFormat = "%Y%m%d-%H%M%S";

// Only the letters, digits, '-' and '_' of the text; DefaultRunName when
// nothing is left; the local time in RunNameTimeFormat for no text, an
// empty or a blank one.
std::string NormaliseRunName(const std::optional<std::string>& text);

// The text is present, exactly `length` characters long, and all hexadecimal.
bool IsHexText(const std::optional<std::string>& text, std::size_t length) noexcept;
bool IsHexText(std::string_view text, std::size_t length) noexcept;
inline bool IsHexText(const std::string& text, std::size_t length) noexcept {
    return IsHexText(std::string_view(text), length);
}
inline bool IsHexText(const char* text, std::size_t length) noexcept {
    return text != nullptr && IsHexText(std::string_view(text), length);
}

// The first n characters (1..64, else ArgumentOutOfRangeError) of the lower-
// case hexadecimal SHA-256 digest of the text's UTF-8 bytes.
std::string ShortHexDigest(std::string_view text, int32_t n);

// Where the build identity looks, below the installation's root.
inline constexpr std::string_view BuildIdentityBase[] = {"content", "sample"};
inline constexpr std::string_view BuildIdentityFolders[] = {"rules", "maps", "tilesets"};
inline constexpr std::string_view BuildIdentityExtension = ".yaml";

// The digest of every rules file under the root's build identity folders:
// for each relative path in ordinal order, the path with '/' separators, a
// zero byte, the file's bytes and a zero byte. 64 lower-case hexadecimal
// digits. ArgumentError for an empty or blank root; FileNotFoundError
// naming the full path when a listed file has gone.
std::string ComputeBuildIdentity(const std::filesystem::path& root);

inline constexpr std::string_view PeerServerNamePrefix = "veltor-net-check:";
inline constexpr std::string_view PeerServerNameSeparator = "|";

// The server name a check host with these values announces.
std::string PeerServerName(std::string_view runName, std::string_view runIdentity, std::string_view token,
                           std::string_view buildIdentity);

// All flags set, expected not empty, and a and b both equal to it.
bool NamesAgreeAll(bool first, bool second, bool third, std::string_view expected, std::string_view a,
                   std::string_view b) noexcept;
bool NamesAgree(bool flag, std::string_view expected, std::string_view a, std::string_view b) noexcept;

} // namespace Veltor
