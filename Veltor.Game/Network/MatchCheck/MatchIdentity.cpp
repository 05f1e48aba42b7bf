/*
 * Encodes an identity as a set of 16-character names and rebuilds it from a list that may hold
 * other names as well. Canonical checks the fields and joins them into fixed-width text, which
 * CandidateNames cuts into pieces with a checksum on each. DecodePairing goes the other way: it
 * filters names by layout, joins the pieces, parses the text and encodes the result again to prove
 * the checksums. Both directions rest on the same offsets and widths, so they must change
 * together. ExpectedPairName hashes two canonical texts into one name for a pair.
 */
#include "Veltor.Game/Network/MatchCheck/MatchIdentity.h"

#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace Veltor {

namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// True for empty text, so callers must settle the length themselves.
bool IsHexRun(std::string_view text) {
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

// Two hexadecimal digits with white space allowed around them.
bool ParseHexByte(std::string_view text, int32_t& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty() || !IsHexRun(text)) return false;
    value = 0;
    for (char c : text)
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    return true;
}

std::string ChunkName(char roleLetter, std::size_t index, std::size_t count, std::string_view data,
                      std::string_view runIdentity, std::string_view canonical) {
    // The head is 1 + 2 + 2 + 8 = 13 characters, and 3 digest digits bring it to NameLength. The
    // digest covers the whole canonical text, so a checksum cannot be tested until all the pieces
    // are there.
    std::string head = fmt::format("{}{:02X}{:02X}{}", roleLetter, index, count, data);
    return head + ShortHexDigest(std::string(runIdentity) + std::string(canonical) + head, 3);
}

} // namespace

bool TryParseGuidDigits(std::string_view text, std::string& digits) {
    // Only the 36-character form may be wrapped, and the brackets must match: a mixed pair keeps
    // its 38 characters and is refused below.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    std::string collected;
    if (text.size() == 32) {
        collected = text;
    } else if (text.size() == 36) {
        for (std::size_t i = 0; i < 36; ++i) {
            const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
            if (hyphen != (text[i] == '-')) return false;
            if (!hyphen) collected.push_back(text[i]);
        }
    } else {
        return false;
    }
    if (!IsHexRun(collected)) return false;
    digits = Lower(collected);
    return true;
}

std::string GuidTextOfDigits(std::string_view d) {
    // Needs at least 20 characters, or substr throws; ParseCanonical passes the 32 that
    // TryParseGuidDigits gives.
    return fmt::format("{}-{}-{}-{}-{}", d.substr(0, 8), d.substr(8, 4), d.substr(12, 4), d.substr(16, 4),
                       d.substr(20));
}

char MatchIdentity::RoleLetter(int32_t role) noexcept { return role == 1 ? 'H' : role == 2 ? 'C' : '?'; }

int32_t MatchIdentity::RoleOfLetter(char letter) noexcept { return letter == 'H' ? 1 : letter == 'C' ? 2 : 0; }

std::string MatchIdentity::Canonical(int32_t role, std::string_view runIdentity, std::string_view token,
                                     std::string_view buildIdentity, std::string_view instanceText) {
    if (role != 1 && role != 2)
        throw ArgumentError(fmt::format("A check identity's role is 1 or 2, not {}.", role), "role");
    if (!IsHexText(runIdentity, 32))
        throw ArgumentError("The run identity must be 32 hexadecimal digits.", "runIdentity");
    if (!IsHexText(token, 32)) throw ArgumentError("The token must be 32 hexadecimal digits.", "token");
    if (!IsHexText(buildIdentity, 64))
        throw ArgumentError("The build identity must be 64 hexadecimal digits.", "buildIdentity");
    std::string digits;
    if (!TryParseGuidDigits(instanceText, digits))
        throw ArgumentError(fmt::format("The instance text \"{}\" is no GUID.", instanceText), "instanceText");
    // The checks above fix the widths, 1 + 32 + 32 + 64 + 32 = 161, so no separators are needed.
    // Only the instance is lowered; the other fields keep their letter case, which therefore
    // counts in the checksums.
    return fmt::format("{}{}{}{}{}", RoleLetter(role), runIdentity, token, buildIdentity, digits);
}

std::string MatchIdentity::Canonical() const {
    return Canonical(Role, RunIdentity, Token, BuildIdentity, InstanceText);
}

bool MatchIdentity::ParseCanonical(std::string_view text, MatchIdentity& identity, std::string& error) {
    if (text.size() != CanonicalLength || RoleOfLetter(text.empty() ? '\0' : text[0]) == 0) {
        error = "The identity text is not a role letter followed by 160 characters.";
        return false;
    }
    // The offsets follow from the widths joined in Canonical: 1, then 1 + 32 = 33, 33 + 32 = 65
    // and 65 + 64 = 129.
    const std::string_view run = text.substr(1, 32), token = text.substr(33, 32), build = text.substr(65, 64),
                           instance = text.substr(129, 32);
    std::string digits;
    if (!IsHexText(run, 32) || !IsHexText(token, 32) || !IsHexText(build, 64) ||
        !TryParseGuidDigits(instance, digits)) {
        error = "The identity text holds characters that are not hexadecimal digits.";
        return false;
    }
    // identity is written only after all the tests have passed, so a failed call leaves it as it
    // was.
    identity.Role = RoleOfLetter(text[0]);
    identity.RunIdentity = run;
    identity.Token = token;
    identity.BuildIdentity = build;
    identity.InstanceText = GuidTextOfDigits(digits);
    error.clear();
    return true;
}

std::vector<std::string> MatchIdentity::CandidateNames(int32_t role, std::string_view runIdentity,
                                                       std::string_view token, std::string_view buildIdentity,
                                                       std::string_view instanceText) {
    const std::string canonical = Canonical(role, runIdentity, token, buildIdentity, instanceText);
    // Rounds up: (161 + 7) / 8 = 21 names, written as 15 in the hexadecimal count.
    const std::size_t count = (canonical.size() + ChunkDataLength - 1) / ChunkDataLength;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string data = canonical.substr(i * ChunkDataLength, ChunkDataLength);
        // The last piece, index 20, carries one character, so for a host whose text ends in 'f'
        // the head is "H1415f0000000". The padding has to be a hexadecimal digit for
        // ParseNameChunk to accept it.
        data.resize(ChunkDataLength, '0');
        names.push_back(ChunkName(RoleLetter(role), i, count, data, runIdentity, canonical));
    }
    return names;
}

std::vector<std::string> MatchIdentity::CandidateNames() const {
    return CandidateNames(Role, RunIdentity, Token, BuildIdentity, InstanceText);
}

bool MatchIdentity::ParseNameChunk(std::string_view name, std::string_view runIdentity, int32_t& role, int32_t& index,
                                   int32_t& count, std::string& data) {
    if (!IsHexText(runIdentity, 32) || name.size() != NameLength) return false;
    const int32_t nameRole = RoleOfLetter(name[0]);
    int32_t nameIndex = 0, nameCount = 0;
    if (nameRole == 0 || !ParseHexByte(name.substr(1, 2), nameIndex) || !ParseHexByte(name.substr(3, 2), nameCount))
        return false;
    if (nameCount <= 0 || nameIndex < 0 || nameIndex >= nameCount) return false;
    const std::string_view chunk = name.substr(5, ChunkDataLength);
    // Piece 0 starts with the role letter, and 'H' is no hexadecimal digit, so its first character
    // has a test of its own.
    if (nameIndex == 0 ? (RoleOfLetter(chunk[0]) == 0 || !IsHexRun(chunk.substr(1))) : !IsHexRun(chunk)) return false;
    if (!IsHexRun(name.substr(13, 3))) return false;
    role = nameRole;
    index = nameIndex;
    count = nameCount;
    data = chunk;
    return true;
}

bool MatchIdentity::DecodePairing(const std::set<std::string>& names, std::string_view runIdentity,
                                  MatchIdentity& identity, std::string& error) {
    return DecodePairing(std::vector<std::string>(names.begin(), names.end()), runIdentity, identity, error);
}

bool MatchIdentity::DecodePairing(const std::vector<std::string>& names, std::string_view runIdentity,
                                  MatchIdentity& identity, std::string& error) {
    error.clear();
    int32_t firstRole = 0, firstCount = 0;
    std::map<int32_t, std::string> chunks;
    for (const std::string& name : names) {
        int32_t role = 0, index = 0, count = 0;
        std::string data;
        // Names of another layout, such as those of ordinary players, are passed over without an
        // error.
        if (!ParseNameChunk(name, runIdentity, role, index, count, data)) continue;
        if (firstCount == 0) {
            firstRole = role;
            firstCount = count;
        } else if (role != firstRole || count != firstCount) {
            error = "The identity names disagree on their role or their number.";
            return false;
        }
        // A repeated name does no harm, but the same index with other data ends the decoding, as
        // nothing here tells which piece is right.
        auto [it, added] = chunks.emplace(index, data);
        if (!added && it->second != data) {
            error = fmt::format("Two identity names carry different data as part {}.", index);
            return false;
        }
    }
    // ParseNameChunk keeps each index within 0..count-1 and the map holds an index once, so equal
    // sizes mean that no piece is missing. error stays empty here, which tells the caller that
    // more names are needed.
    if (firstCount <= 0 || static_cast<int32_t>(chunks.size()) != firstCount) return false;
    std::string joined;
    for (const auto& [index, data] : chunks) joined += data;
    MatchIdentity decoded;
    // The map joins the pieces in index order: 21 * 8 = 168 characters, of which the last 7 are
    // padding and are cut off.
    if (!ParseCanonical(std::string_view(joined).substr(0, std::min(joined.size(), CanonicalLength)), decoded, error))
        return false;
    // Building the names again and looking for exact matches covers checksum, padding, role letter
    // and count at once. Text from more than 21 pieces may still parse above, but it fails here.
    for (const std::string& candidate : decoded.CandidateNames())
        if (std::find(names.begin(), names.end(), candidate) == names.end()) {
            error = "The checksum of an identity name does not match.";
            return false;
        }
    identity = std::move(decoded);
    return true;
}

std::string MatchIdentity::ExpectedPairName(const MatchIdentity& first, const MatchIdentity& second) {
    if (first.RunIdentity != second.RunIdentity)
        throw ArgumentError("A pair name needs two identities of the same run.", "second");
    const std::string p = first.Canonical();
    const std::string joined = p + std::string(PairSeparator) + second.Canonical();
    // These 1 + 1 + 8 characters and the 6 added below make 16. 'P' is no role letter, so
    // ParseNameChunk refuses a pair name as a piece.
    std::string r = std::string(1, PairMarker) + p[0] + ShortHexDigest(joined, 8);
    return r + ShortHexDigest(first.RunIdentity + r + joined, 6);
}

bool MatchIdentity::IsExpectedPairName(std::string_view name, const MatchIdentity& first, const MatchIdentity& second) {
    // With the length tested first, a name of another length gives false without any hashing and
    // without the ArgumentError for different runs.
    return name.size() == NameLength && name == ExpectedPairName(first, second);
}

} // namespace Veltor
