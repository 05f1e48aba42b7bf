/*
 * Decides whether a relative path may be used in the store and joins such a path to a root.
 * PassesChecks holds all the rules; ValidateRelativePath turns a refusal into an exception and
 * IsValidRelativePath into false. ResolveUnderRoot validates first, then appends the segments to
 * the normalized root and confirms that the result still lies below it.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PathChecks.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/StorageFunctions.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <filesystem>

namespace Veltor::Yarv2 {

namespace {

constexpr std::size_t MaxPathBytes = 4096;
// Both limits count UTF-8 bytes, not characters: a segment of 128 two-byte letters has 256 bytes
// and is refused.
constexpr std::size_t MaxSegmentBytes = 255;

bool PassesChecks(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // The length is given because the set contains a NUL, at which a plain literal would end and
    // lose the colon.
    if (path.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
    // Not UTF-8 is not a text at all; the NFC test answers nothing for it.
    const std::optional<bool> nfc = IsNormalizationFormC(path);
    // Refuses both an absent answer and a text that is not in NFC, so one name cannot be accepted
    // in two encodings.
    if (!nfc || !*nfc) return false;
    if (path.size() > MaxPathBytes) return false;
    std::u32string codePoints;
    if (!TryDecodeCodePoints(path, codePoints)) return false;
    for (char32_t c : codePoints) {
        if (IsControlUnit(c) || c == U'\u2028' || c == U'\u2029') return false;
    }
    // Walks the segments between slashes. For "a//b" the second segment starts at 2, where the
    // next slash also stands, so it is empty and the path is refused.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == StorageVocabulary::CurrentDirectory ||
            segment == StorageVocabulary::ParentDirectory || segment.size() > MaxSegmentBytes)
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

} // namespace

std::string_view ValidateRelativePath(std::string_view path, std::string_view paramName) {
    if (!PassesChecks(path)) throw NewNameFormatError(paramName);
    return path;
}

bool IsValidRelativePath(std::string_view path) noexcept {
    try {
        return PassesChecks(path);
    } catch (...) {
        return false;
    }
}

std::string ResolveUnderRoot(std::string_view root, std::string_view relativePath) {
    if (root.empty() || root.front() != '/') throw ArgumentError("The store's root must be an absolute path.", "root");
    ValidateRelativePath(relativePath, "relativePath");
    const std::string fullRoot = std::filesystem::path(root).lexically_normal().string();
    std::filesystem::path combined(fullRoot);
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relativePath.find('/', start);
        combined /=
            relativePath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    std::string result = combined.lexically_normal().string();
    // The closing slash makes the comparison stop at a whole segment: for root "/data/store", the
    // path "/data/store2/x" does not match "/data/store/". A root that already ends in a slash,
    // such as "/", gets no second one.
    const std::string prefix = fullRoot.ends_with('/') ? fullRoot : fullRoot + '/';
    if (!result.starts_with(prefix)) throw NewNameFormatError("resolvedPath");
    return result;
}

} // namespace Veltor::Yarv2
