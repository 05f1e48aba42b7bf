/*
 * Turns the manifest's locales into the codes a language menu offers, finds their display names,
 * and tells whether a choice needs the content set up again. It holds no state; the current
 * language and messages come from the shared localization.
 */
#include "Veltor.Mods.Common/UI/MainMenu/LanguageServices.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/LanguageResolution.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Settings/GameSettings.h"

#include <algorithm>

namespace Veltor::Common {

std::vector<std::string> LanguageServices::AvailableCodes(const ContentManifest* manifest) {
    std::vector<std::string> codes;
    if (manifest != nullptr)
        for (const std::string& locale : manifest->Locales()) {
            std::string code = NormalizeCode(locale);
            // Compared after normalising, since two spellings of a locale can become one code. The
            // search keeps the manifest's order.
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
        }
    // The list is never empty, so a menu has at least one choice.
    if (codes.empty()) codes.emplace_back(Localization::DefaultLanguageCode);
    return codes;
}

std::string LanguageServices::NormalizeCode(std::string_view code) { return NormalizeLanguage(std::string(code)); }

std::string LanguageServices::CurrentCulture() { return Localization::Shared().CurrentLanguage(); }

std::string LanguageServices::DisplayName(std::string_view code) {
    std::string text;
    // For "de" the message looked up is "settings-language-de"; without it the result is "de".
    if (TryLocalizeText(std::string(DisplayNamePrefix) + std::string(code), text)) return text;
    return std::string(code);
}

bool LanguageServices::NeedsRestart(std::string_view culture, std::string_view normalisedCode,
                                    const GameSettings& game) {
    // The settings hold the code last; an automatic choice resolves against
    // the loaded language, which is then the one that shows.
    const std::string wanted =
        ResolveLanguage(normalisedCode.empty() ? std::string_view(game.Language) : normalisedCode, culture);
    // Both sides pass through ResolveLanguage, so a different spelling of the same language does
    // not ask for a restart.
    return wanted != ResolveLanguage(culture, culture);
}

} // namespace Veltor::Common
