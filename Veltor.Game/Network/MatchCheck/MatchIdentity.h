#pragma once

// Who an instance of the network match check is, and how that travels in
// lobby player names, the one channel both instances see before they trust
// each other. The canonical text (161 characters: role letter, run
// identity, token, build identity, instance identifier as 32 digits) is cut
// into 16-character names: role letter, chunk index and count (two
// hexadecimal digits each), 8 characters of the text (the last padded with
// '0') and a 3-digit checksum over the run identity, the whole text and the
// name's first 13 characters. A pair of identities agrees on one 16-
// character name. These names recognise a test peer; they authenticate
// nobody.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

struct MatchIdentity {
    static constexpr std::size_t CanonicalLength = 161;
    static constexpr std::size_t NameLength = 16;
    static constexpr std::size_t ChunkDataLength = 8;
    static constexpr char PairMarker = 'P';
    static constexpr std::string_view PairSeparator = "|";

    std::string RunIdentity;
    std::string Token;
    std::string BuildIdentity;
    // The standard hyphenated form, lower case.
    std::string InstanceText;
    int32_t Role = 0;

    // 'H' for 1, 'C' for 2, '?' for anything else.
    static char RoleLetter(int32_t role) noexcept;
    // 1 for 'H', 2 for 'C', 0 for anything else.
    static int32_t RoleOfLetter(char letter) noexcept;

    // ArgumentError for a role other than 1 or 2, identities that are not
    // hexadecimal of their lengths, or an instance text that is no GUID.
    static std::string Canonical(int32_t role, std::string_view runIdentity, std::string_view token,
                                 std::string_view buildIdentity, std::string_view instanceText);
    std::string Canonical() const;
    static bool ParseCanonical(std::string_view text, MatchIdentity& identity, std::string& error);

    static std::vector<std::string> CandidateNames(int32_t role, std::string_view runIdentity, std::string_view token,
                                                   std::string_view buildIdentity, std::string_view instanceText);
    std::vector<std::string> CandidateNames() const;
    // The layout only; the checksum is checked by DecodePairing.
    static bool ParseNameChunk(std::string_view name, std::string_view runIdentity, int32_t& role, int32_t& index,
                               int32_t& count, std::string& data);
    // True with the identity once every chunk of one identity is among the
    // names and their checksums hold; false with no error while chunks are
    // missing; false with an error for chunks that disagree or a checksum
    // that fails.
    static bool DecodePairing(const std::set<std::string>& names, std::string_view runIdentity, MatchIdentity& identity,
                              std::string& error);
    static bool DecodePairing(const std::vector<std::string>& names, std::string_view runIdentity,
                              MatchIdentity& identity, std::string& error);

    // ArgumentError unless both have the same run identity. Not symmetric.
    static std::string ExpectedPairName(const MatchIdentity& first, const MatchIdentity& second);
    static bool IsExpectedPairName(std::string_view name, const MatchIdentity& first, const MatchIdentity& second);

    friend bool operator==(const MatchIdentity&, const MatchIdentity&) = default;
};

// 32 lower-case hexadecimal digits of a GUID in any of its standard forms
// (32 digits, 8-4-4-4-12 with hyphens, in braces or in parentheses); false
// for anything else.
bool TryParseGuidDigits(std::string_view text, std::string& digits);
// The hyphenated 8-4-4-4-12 form of 32 digits.
std::string GuidTextOfDigits(std::string_view digits);

} // namespace Veltor
