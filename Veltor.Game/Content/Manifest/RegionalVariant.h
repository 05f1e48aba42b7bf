#pragma once

// The content edition setting: the regional edition, made for the players
// of one language, the standard edition for everyone else, or automatic,
// which picks the regional edition when the system language is that
// language. Content manifests are of the standard edition.

#include "Veltor.Game/Support/Text/AsciiChars.h"

#include <array>
#include <optional>
#include <string_view>

namespace Veltor {

class RegionalVariant {
public:
    static constexpr std::string_view Automatic = "auto";
    static constexpr std::string_view LanguageVariant = "zh-CN";
    static constexpr std::string_view GeneralVariant = "global";
    // The primary language subtag that selects LanguageVariant automatically.
    static constexpr std::string_view LanguageSubtag = "zh";

    static constexpr std::string_view LanguageVariantLabel = "Regional edition";
    static constexpr std::string_view GeneralVariantLabel = "Standard edition";
    static constexpr std::string_view AutomaticLanguageLabel = "Automatic (regional edition)";
    static constexpr std::string_view AutomaticGeneralLabel = "Automatic (standard edition)";

    // The three values, in this order.
    static constexpr std::array<std::string_view, 3> Values = {Automatic, LanguageVariant, GeneralVariant};

    // The value a setting text stands for: trimmed, '_' read as '-', letter
    // case ignored; anything else (no text included) is Automatic.
    static std::string_view Normalize(std::optional<std::string_view> text);
    // The edition a setting selects: an explicit one as it is; Automatic
    // gives LanguageVariant when the system language tag (trimmed, '_' read
    // as '-') is a well-formed tag whose primary subtag is LanguageSubtag,
    // and GeneralVariant otherwise.
    static std::string_view Resolve(std::optional<std::string_view> text, std::optional<std::string_view> systemTag);
    // The label of a setting as the options screen shows it.
    static std::string_view Label(std::optional<std::string_view> text, std::optional<std::string_view> systemTag);
    // Whether automatic under system language a selects another edition than
    // the setting v under system language b.
    static bool AutomaticDiffers(std::optional<std::string_view> a, std::optional<std::string_view> v,
                                 std::optional<std::string_view> b);
};

// A primary subtag of 2 to 8 ASCII letters, then '-'-separated subtags of 1
// to 8 ASCII letters or digits.
bool IsLanguageTag(std::string_view tag) noexcept;
bool IsAsciiLetters(std::string_view text) noexcept;

} // namespace Veltor
