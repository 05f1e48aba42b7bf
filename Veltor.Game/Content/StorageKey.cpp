/*
 * Validates the parts of a storage key and builds paths from them. Ids, sub-names and digests go
 * through one character and length check, while roots and file names have their own rules. Every
 * path starts in KeyPath, which checks root, sub-name and key before joining them; the public
 * builders then add folders and a file name. A keyed path carries the sub-name in its folder,
 * whereas the default key uses the bare root.
 */
#include "Veltor.Game/Content/StorageKey.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <filesystem>

namespace Veltor {

namespace {
const std::string Parameter(StorageKey::ParameterName);

constexpr std::u32string_view ForbiddenFileNameCharacters = U"/\\|*";
// The explicit length 2 is needed because the text starts with a zero byte, where a plain literal
// would end.
constexpr std::string_view ForbiddenRootCharacters{"\0|", 2};

// Lengths count UTF-16 code units; ill-formed UTF-8 counts by bytes and then
// fails the character test.
std::string ValidateIdLike(std::string text, std::u32string_view allowed, std::size_t minLength, std::size_t maxLength,
                           const char* what) {
    std::u32string codePoints;
    // A failed decoding is not reported at once: the length is judged first, by bytes, so a text
    // that is both too long and ill-formed gets the length error.
    bool wellFormed = TryDecodeCodePoints(text, codePoints);
    std::size_t length = wellFormed ? Utf16Length(codePoints) : text.size();
    if (length < minLength || length > maxLength) {
        std::string range = minLength == maxLength ? fmt::format("exactly {}", minLength)
                                                   : fmt::format("{} to {}", minLength, maxLength);
        throw ArgumentError(fmt::format("A {} must be {} characters long; '{}' has {}.", what, range, text, length),
                            Parameter);
    }
    // The decoding test comes first, so code points from a failed decoding are never searched.
    if (!wellFormed || std::u32string_view(codePoints).find_first_not_of(allowed) != std::u32string_view::npos)
        throw ArgumentError(fmt::format("The {} '{}' holds a character that is not allowed.", what, text), Parameter);
    return text;
}

constexpr std::u32string_view IdCharacters = U"-0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::u32string_view DigestCharacters = U"0123456789abcdef";

// (c + 1) & ~0x80 below 0x21: C0 controls, DEL and C1 controls.
bool IsForbiddenInFileName(char32_t c) noexcept {
    // Adding 1 moves DEL (0x7F) to 0x80, and clearing that bit gives 0. Likewise 0x9F becomes 0xA0
    // and then 0x20, which is refused, while a space gives 0x21 and 0xA0 also gives 0x21, so both
    // pass.
    return ((c + 1) & ~char32_t{0x80}) < 0x21 || c == 0x2028 || c == 0x2029;
}

// Asks the platform's own path rules on top of the fixed character list. On Windows "c:x" has a
// root name and is refused here, though it holds none of the listed characters.
bool StaysOneFileName(const std::string& name) {
    std::filesystem::path path(name);
    return !path.has_root_path() && !path.has_parent_path() && path.filename() == path;
}
} // namespace

StorageKey::StorageKey(std::string id, std::string digest)
    : id_(ValidateKeyId(std::move(id))), digest_(ValidateDigest(std::move(digest))) {}

StorageKey::StorageKey(bool isDefault) : id_(std::string()), digest_(std::string()), isDefault_(isDefault) {}

const StorageKey& StorageKey::Default() {
    static const StorageKey key(true);
    return key;
}

bool StorageKey::IsSpecified() const noexcept {
    // A default-constructed key has neither text, so it fails here; the default key must have both
    // texts present and empty.
    if (!isDefault_) return id_.has_value() && digest_.has_value();
    return id_ && id_->empty() && digest_ && digest_->empty();
}

int32_t StorageKey::Hash() const noexcept {
    auto h = [](const std::optional<std::string>& text) { return text ? RecordFieldHash(*text) : 0; };
    // Unsigned arithmetic makes the multiplications wrap, where signed overflow would be
    // undefined. A key without texts hashes to 0.
    uint32_t value = static_cast<uint32_t>(h(id_)) * 397u ^ static_cast<uint32_t>(h(digest_));
    return static_cast<int32_t>(value * 397u ^ (isDefault_ ? 1u : 0u));
}

int32_t StorageKey::CompareWith(std::optional<std::string_view> id, std::optional<std::string_view> digest) const {
    return SourceReference::CompareWith(*this, id, digest);
}

std::string StorageKey::ValidateKeyId(std::string id) {
    return ValidateIdLike(std::move(id), IdCharacters, 1, 32, "storage key id");
}

std::string StorageKey::ValidateDigest(std::string digest) {
    // Equal limits make the error read "exactly 64" instead of a range.
    return ValidateIdLike(std::move(digest), DigestCharacters, 64, 64, "storage key digest");
}

std::string StorageKey::ValidateSubName(std::string subName) {
    return ValidateIdLike(std::move(subName), IdCharacters, 1, 32, "storage sub-name");
}

std::string StorageKey::ValidateRoot(std::string root) {
    // Trimming serves the blank test only; a root with blanks around it is returned with them.
    if (TrimWhiteSpace(root).empty() || root.find_first_of(ForbiddenRootCharacters) != std::string::npos)
        throw ArgumentError(fmt::format("'{}' cannot be a storage root folder.", root), Parameter);
    return root;
}

bool StorageKey::IsValidFileName(std::string_view name) {
    std::string text(name);
    std::u32string codePoints;
    // Well-formed UTF-8 first: the normalisation test needs it.
    if (!TryDecodeCodePoints(text, codePoints)) return false;
    if (text.empty() || text == "." || text == "..") return false;
    if (codePoints.find_first_of(ForbiddenFileNameCharacters) != std::u32string::npos) return false;
    if (!StaysOneFileName(text)) return false;
    // Anything but a plain true refuses the name, so one visible name cannot pass in both composed
    // and decomposed spelling.
    if (IsNormalizationFormC(text) != true) return false;
    // The limit counts bytes, not characters: 127 two-byte letters make 254 and pass, 128 make 256
    // and fail.
    if (text.size() >= 256) return false;
    for (char32_t c : codePoints)
        if (IsForbiddenInFileName(c)) return false;
    return true;
}

std::string StorageKey::ValidateFileName(std::string name) {
    if (!IsValidFileName(name)) throw ArgumentError(fmt::format("'{}' is not a valid file name.", name), Parameter);
    return name;
}

std::string StorageKey::KeyPath(std::string_view root, std::string_view subName, const StorageKey& key) {
    std::string checkedRoot = ValidateRoot(std::string(root));
    // The sub-name is checked even for the default key, whose path leaves it out, because callers
    // add it themselves afterwards.
    std::string checkedSub = ValidateSubName(std::string(subName));
    if (!key.IsSpecified()) throw ArgumentError("The storage key is not specified.", "key");
    if (key.IsDefault()) return checkedRoot;
    return fmt::format("{}/{}{}{}", checkedRoot, checkedSub, key.Id(), key.Digest());
}

std::string StorageKey::CombinePath(std::string_view folder, std::string_view root, std::string_view subName,
                                    std::string_view fileName, const StorageKey& key) {
    std::string file = ValidateFileName(std::string(fileName));
    std::filesystem::path path = std::filesystem::path(KeyPath(root, subName, key)) / folder;
    // KeyPath has already checked the sub-name, whose allowed characters include no separator, so
    // this adds exactly one folder. With root "data", sub-name "pack" and file "x.bin", the files
    // folder gives data/files/pack/x.bin here, and data/pack<id><digest>/files/x.bin for an
    // ordinary key.
    if (key.IsDefault()) path /= subName;
    return (path / file).string();
}

std::string StorageKey::CombinePathA(std::string_view root, std::string_view subName, std::string_view fileName,
                                     const StorageKey& key) {
    return CombinePath("files", root, subName, fileName, key);
}

std::string StorageKey::CombinePathB(std::string_view root, std::string_view subName, std::string_view fileName,
                                     const StorageKey& key) {
    return CombinePath("cache", root, subName, fileName, key);
}

std::string StorageKey::CombineName(std::string_view root, std::string_view subName, const StorageKey& key) {
    std::filesystem::path path(KeyPath(root, subName, key));
    // For the default key the sub-name is checked but does not show in the result, so all
    // sub-names of one root get the same path.
    return (path / (key.IsDefault() ? "storage.dat" : "keyed-storage.dat")).string();
}

std::string StorageKey::CombineNameWithSub(std::string_view root, std::string_view subName, const StorageKey& key) {
    std::filesystem::path path(KeyPath(root, subName, key));
    // Under the default key the sub-names share the root folder, so the file name has to tell them
    // apart; a keyed folder already contains the sub-name.
    return (path / (key.IsDefault() ? fmt::format("state-{}.dat", subName) : std::string("state.dat"))).string();
}

} // namespace Veltor
