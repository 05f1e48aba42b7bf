/*
 * Splits a relative path into segments after refusing texts that break the path rules. Checks on
 * the whole text come before the split, and the result is handed over only once each segment has
 * passed too.
 */
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"

#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>

namespace Veltor::Yarv2 {

bool PathSegments::TryParse(std::string_view text, std::optional<std::vector<std::string>>& segments) {
    // Cleared first, so that every early return leaves no segments from an earlier call.
    segments.reset();
    if (text.empty() || text.front() == '/' || text.back() == '/') return false;
    // The length 3 is needed because the literal holds a NUL, where a view built without it would
    // end.
    if (text.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
    // Bytes that are not UTF-8 are refused here, never repaired.
    if (!IsNormalizationFormC(text).value_or(false)) return false;
    std::u32string codePoints;
    if (!TryDecodeCodePoints(text, codePoints) ||
        std::any_of(codePoints.begin(), codePoints.end(), IsControlOrLineBreak))
        return false;
    std::vector<std::string> parts;
    // "a/b" gives "a" and "b"; "a//b" gives an empty middle part, which the loop below refuses.
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        parts.emplace_back(
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const std::string& part : parts)
        if (part.empty() || part == StorageVocabulary::CurrentDirectory || part == StorageVocabulary::ParentDirectory)
            return false;
    if (text.size() > MaxPathBytes) return false;
    for (const std::string& part : parts)
        if (part.size() > MaxSegmentBytes) return false;
    segments = std::move(parts);
    return true;
}

} // namespace Veltor::Yarv2
