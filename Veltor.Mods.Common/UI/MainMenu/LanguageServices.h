#pragma once

// The languages the interface can be shown in, as the menus offer them: the
// codes are the locales the content's translations declare, each code is
// shown by its message "settings-language-<code>" (the code itself when the
// active translation has none), and a change of language takes effect when
// the content is set up again.

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentManifest;
class GameSettings;
} // namespace Veltor

namespace Veltor::Common {

class LanguageServices {
public:
    static constexpr std::string_view DisplayNamePrefix = "settings-language-";

    // The manifest's locales in its order (ManifestOrder), normalised; the
    // default language alone when it declares none (or there is none).
    static std::vector<std::string> AvailableCodes(const ContentManifest* manifest);
    // The code lookup: the tag form of a code (NormalizeLanguage).
    static std::string NormalizeCode(std::string_view code);
    // The language the loaded translations are in.
    static std::string CurrentCulture();
    // The display name of the code in the current culture.
    static std::string DisplayName(std::string_view code);
    // True when the translations the culture names are not those of the
    // normalised code the game section now holds, so the content has to be
    // set up again for it to show.
    static bool NeedsRestart(std::string_view culture, std::string_view normalisedCode, const GameSettings& game);
};

} // namespace Veltor::Common
