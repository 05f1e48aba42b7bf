/*
 * Checks file names against the layer's rules and against the ids stored for them. CheckNameHash
 * runs ValidateName first and hashes only a name that passed; both throw what FormatError makes.
 * NamesEqual and NameHash ignore ASCII case alike, which lets them serve one hash table together.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

std::string ArchiveNames::Normalise(std::string_view name) { return AsciiLowerCase(name); }

bool ArchiveNames::NamesEqual(std::string_view a, std::string_view b) noexcept { return AsciiEqualsIgnoringCase(a, b); }

std::size_t ArchiveNames::NameHash::operator()(std::string_view name) const noexcept {
    // FNV-1a over the lower-cased bytes, so names equal without case hash
    // alike.
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        // The unsigned cast keeps a byte above 127 from being sign-extended into the upper bits of
        // the hash.
        hash ^= static_cast<uint8_t>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    // Where size_t has 32 bits, this keeps the low half.
    return static_cast<std::size_t>(hash);
}

std::string ArchiveNames::ValidateName(const std::optional<std::string>& name) {
    auto invalid = [] { return FormatError("A file name of a legacy archive is empty, reserved or not plain ASCII."); };
    if (!name.has_value() || name->empty()) throw invalid();
    // Case is ignored, so "@NAMES" is refused as well as "@names".
    if (NamesEqual(*name, NameListName) || NamesEqual(*name, KeyBlockName)) throw invalid();
    if (!NamesEqual(*name, Normalise(*name))) throw invalid();
    for (char c : *name) {
        // Read as unsigned, bytes from 128 up fail the first test whether or not char is signed. A
        // space (32) passes.
        const auto code = static_cast<uint8_t>(c);
        if (code > 127 || code < 32 || code == 127 || c == '\\' || c == '/' || c == ':') throw invalid();
    }
    return *name;
}

std::string ArchiveNames::CheckNameHash(const std::optional<std::string>& name, int32_t expectedId, int32_t hashType) {
    std::string valid = ValidateName(name);
    const uint32_t hash = Common::ArchiveNameHash(valid, hashType);
    // Ids are signed but compared by their bits: an id of -1 matches the hash FFFFFFFF.
    if (hash != static_cast<uint32_t>(expectedId))
        throw FormatError(fmt::format("The name '{}' hashes to {:08X}, not to the listed id {:08X}.", valid, hash,
                                      static_cast<uint32_t>(expectedId)));
    return valid;
}

Common::LegacyFormatError ArchiveNames::FormatError(const std::string& message) {
    return Common::LegacyFormatError(Common::LegacyFormatErrorKind::Malformed, message);
}

Common::LegacyFormatError ArchiveNames::LimitError(const std::string& message) {
    return Common::LegacyFormatError(Common::LegacyFormatErrorKind::LimitExceeded, message);
}

} // namespace Veltor::Tesk
