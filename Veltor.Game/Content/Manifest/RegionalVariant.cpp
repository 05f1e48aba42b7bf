/*
 * Settles which of two variants applies, from a chosen text and a system language tag. Normalize
 * reduces the text to one of three constants, Resolve replaces Automatic by a variant derived from
 * the tag, and Label and AutomaticDiffers build on these two. No state is kept, so each result
 * depends on the arguments alone.
 */
#include "Veltor.Game/Content/Manifest/RegionalVariant.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <string>

namespace Veltor {

namespace {

// Trimmed, with '_' read as '-' (system locales often spell zh_CN).
std::string Tidied(std::string_view text) {
    std::string tidied(TrimWhiteSpace(text));
    std::replace(tidied.begin(), tidied.end(), '_', '-');
    return tidied;
}

bool RegionalVariantEqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ToLowerInvariant(a) == ToLowerInvariant(b);
}

bool IsAsciiLetterOrDigit(char c) noexcept { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

} // namespace

// Absent or unrecognised text becomes Automatic, so callers need no error path. The result is one
// of the constants and not a view of the tidied copy, which is gone after the return.
std::string_view RegionalVariant::Normalize(std::optional<std::string_view> text) {
    if (!text) return Automatic;
    std::string tidied = Tidied(*text);
    if (RegionalVariantEqualsIgnoringCase(tidied, LanguageVariant)) return LanguageVariant;
    if (RegionalVariantEqualsIgnoringCase(tidied, GeneralVariant)) return GeneralVariant;
    return Automatic;
}

std::string_view RegionalVariant::Resolve(std::optional<std::string_view> text,
                                          std::optional<std::string_view> systemTag) {
    std::string_view normalized = Normalize(text);
    // An explicit choice wins, and the system tag is not looked at.
    if (normalized != Automatic) return normalized;
    if (systemTag) {
        std::string tag = Tidied(*systemTag);
        // A tag that is absent or badly formed falls through to GeneralVariant.
        if (!tag.empty() && IsLanguageTag(tag)) {
            // Only the part before the first '-' counts: "zh_CN" is tidied to "zh-CN" and gives
            // "zh". Without a '-', find returns npos and substr keeps the whole tag.
            std::string_view primary = std::string_view(tag).substr(0, tag.find('-'));
            if (RegionalVariantEqualsIgnoringCase(primary, LanguageSubtag)) return LanguageVariant;
        }
    }
    return GeneralVariant;
}

std::string_view RegionalVariant::Label(std::optional<std::string_view> text,
                                        std::optional<std::string_view> systemTag) {
    std::string_view normalized = Normalize(text);
    if (normalized == LanguageVariant) return LanguageVariantLabel;
    if (normalized == GeneralVariant) return GeneralVariantLabel;
    // For an automatic choice the label also tells which variant the system tag leads to.
    return Resolve(Automatic, systemTag) == LanguageVariant ? AutomaticLanguageLabel : AutomaticGeneralLabel;
}

// Compares the outcome of Automatic under tag a with that of choice v under tag b. When v is
// itself automatic, the two differ only if the tags lead to different variants.
bool RegionalVariant::AutomaticDiffers(std::optional<std::string_view> a, std::optional<std::string_view> v,
                                       std::optional<std::string_view> b) {
    return Resolve(Automatic, a) != Resolve(v, b);
}

// Checks the shape of the tag, not whether the language exists: a first part of 2 to 8 letters,
// then parts of 1 to 8 letters or digits. "zh-Hant-TW" passes, while "zh-" fails on its empty last
// part.
bool IsLanguageTag(std::string_view tag) noexcept {
    std::size_t start = 0;
    bool first = true;
    while (true) {
        std::size_t dash = tag.find('-', start);
        std::string_view part =
            tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (first) {
            if (part.size() < 2 || part.size() > 8 || !IsAsciiLetters(part)) return false;
        } else if (part.empty() || part.size() > 8 || !std::all_of(part.begin(), part.end(), &IsAsciiLetterOrDigit)) {
            return false;
        }
        if (dash == std::string_view::npos) return true;
        first = false;
        start = dash + 1;
    }
}

// True for empty text, so a caller that needs at least one letter must check the length itself, as
// IsLanguageTag does.
bool IsAsciiLetters(std::string_view text) noexcept { return std::all_of(text.begin(), text.end(), &IsAsciiLetter); }

} // namespace Veltor
