/*
 * Checks package ids and names and combines them into a value that can be compared and hashed.
 * Both validators decode the UTF-8 text to code points, raise ArgumentError on the first broken
 * rule and otherwise return the text unchanged. The constructor passes its arguments through them,
 * so a set identity holds checked parts only.
 */
#include "Veltor.Game/Content/Packages/PackageIdentity.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <array>

namespace Veltor {

namespace {
constexpr std::array<std::string_view, 2> ReservedNames = {".", ".."};
constexpr std::u32string_view ForbiddenNameCharacters = U"/\\:|*";

[[noreturn]] void ThrowBadName(const std::string& name) {
    throw ArgumentError(fmt::format("'{}' is not a valid package name: it must not be empty, \".\" or \"..\", "
                                    "start with '~' or contain any of / \\ : | *.",
                                    name),
                        "name");
}
} // namespace

std::string ValidatePackageId(std::string id) {
    std::u32string codePoints;
    bool wellFormed = TryDecodeCodePoints(id, codePoints);
    // Ill-formed text has no UTF-16 length, so its bytes are counted; if that count fits, the
    // character check below still refuses it.
    std::size_t length = wellFormed ? Utf16Length(codePoints) : id.size();
    if (length < 1 || length > 32)
        throw ArgumentError(fmt::format("A package id must be 1 to 32 characters long; '{}' has {}.", id, length),
                            "id");
    if (!wellFormed || std::u32string_view(codePoints).find_first_not_of(U"abcdefghijklmnopqrstuvwxyz0123456789-") !=
                           std::u32string_view::npos)
        throw ArgumentError(fmt::format("A package id may hold only a-z, 0-9 and '-'; '{}' does not.", id), "id");
    return id;
}

std::string ValidatePackageName(std::string name) {
    std::u32string codePoints;
    // Ill-formed UTF-8 cannot be part of a path either.
    if (!TryDecodeCodePoints(name, codePoints) || name.empty()) ThrowBadName(name);
    for (std::string_view reserved : ReservedNames)
        if (name == reserved) ThrowBadName(name);
    if (codePoints.find_first_of(ForbiddenNameCharacters) != std::u32string::npos) ThrowBadName(name);
    // front() needs at least one code point, which the empty test above ensures.
    if (codePoints.front() == U'~') ThrowBadName(name);
    // Control characters get a message of their own, since the text of ThrowBadName does not
    // mention them.
    for (char32_t c : codePoints)
        if (IsControlCodePoint(c)) throw ArgumentError("A package name must not contain control characters.", "name");
    return name;
}

// id_ is declared before name_ and so is initialised first: when both arguments are bad, the error
// names "id".
PackageIdentity::PackageIdentity(std::string id, std::string name)
    : id_(ValidatePackageId(std::move(id))), name_(ValidatePackageName(std::move(name))) {}

PackageIdentity PackageIdentity::FromId(std::string id) {
    std::string checked = ValidatePackageId(std::move(id));
    return PackageIdentity(std::move(checked), std::string(DefaultName));
}

int32_t PackageIdentity::Hash() const noexcept {
    int32_t idHash = id_ ? RecordFieldHash(*id_) : 0;
    int32_t nameHash = name_ ? RecordFieldHash(*name_) : 0;
    // Multiplied as unsigned so that a large hash wraps instead of overflowing a signed integer.
    // Hashes 2 and 3 give 794 XOR 3 = 793.
    return static_cast<int32_t>(static_cast<uint32_t>(idHash) * 397u) ^ nameHash;
}

} // namespace Veltor
