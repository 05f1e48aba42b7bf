#pragma once

// Works out the language of the set-up screens from the user's settings
// file (its Game section's Language) and the platform's preferred
// languages. Nothing here fails: an unreadable settings file or a platform
// without a preferred language gives the defaults, after a console line.

#include "Veltor.iOS/Application/LanguageChoice.h"

#include <string>

namespace Veltor::iOS {

class LanguageResolver {
public:
    static constexpr const char* DefaultConfigured = "auto";
    static constexpr const char* DefaultSystem = "en";
    static constexpr const char* SectionKey = "Game";
    static constexpr const char* LanguageKey = "Language";

    static LanguageChoice Resolve(const std::string& settingsPath);
    static std::string ReadConfiguredLanguage(const std::string& settingsPath);
    static std::string SystemLanguage();
};

} // namespace Veltor::iOS
