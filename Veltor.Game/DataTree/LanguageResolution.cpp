/*
 * Reduces loosely written language names to tags and picks the interface language from two
 * candidates. NormalizeLanguage answers Automatic for whatever it cannot use, so ResolveLanguage
 * needs one comparison per candidate to move on to the next choice.
 */
#include "Veltor.Game/DataTree/LanguageResolution.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"

namespace Veltor {

namespace {

bool IsTagCharacter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

} // namespace

std::string NormalizeLanguage(const std::optional<std::string>& language) {
    if (!language) return std::string(LanguageResolution::Automatic);
    std::string_view text = *language;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // Cut before the character check, which would refuse '.' and '@': "de_AT.UTF-8" becomes
    // "de_AT" here and "de-at" below.
    if (std::size_t cut = text.find_first_of(".@"); cut != std::string_view::npos) text = text.substr(0, cut);
    std::string tag;
    for (char c : text) {
        c = AsciiLower(c);
        if (c == '_') c = '-';
        if (!IsTagCharacter(c)) return std::string(LanguageResolution::Automatic);
        tag += c;
    }
    // A tag starts with a primary language of two or three letters.
    std::size_t primary = tag.find('-');
    if (primary == std::string::npos) primary = tag.size();
    // Refuses blank text (length 0), "c" (1) and "posix" (5). "auto" (4) is refused too, which
    // gives Automatic as intended.
    if (primary < 2 || primary > 3) return std::string(LanguageResolution::Automatic);
    for (std::size_t i = 0; i < primary; ++i)
        if (tag[i] < 'a' || tag[i] > 'z') return std::string(LanguageResolution::Automatic);
    if (tag.back() == '-') tag.pop_back();
    return tag;
}

std::string ResolveLanguage(std::string_view configured, std::string_view system) {
    std::string chosen = NormalizeLanguage(std::string(configured));
    // Without a '-', find gives npos and substr keeps the whole tag.
    if (chosen != LanguageResolution::Automatic) return chosen.substr(0, chosen.find('-'));
    std::string fromSystem = NormalizeLanguage(std::string(system));
    if (fromSystem == LanguageResolution::Automatic) return std::string(LanguageResolution::DefaultLanguage);
    return fromSystem.substr(0, fromSystem.find('-'));
}

} // namespace Veltor
