#pragma once

// How the language of the interface is chosen from the configured one and
// the system's. Language texts are lower-case tags with '-' between their
// parts ("de", "pt-br"); "auto" asks for the system language.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class LanguageResolution {
public:
    // What the settings say when they name no language.
    static constexpr std::string_view Automatic = "auto";
    // What is used when nothing better is known.
    static constexpr std::string_view DefaultLanguage = "en";
};

// The tag form of a configured language: trimmed, lower case, '_' as '-',
// an encoding (".UTF-8") or modifier ("@euro") dropped. No text, a blank
// one, or one that is no language tag ("C", "POSIX", letters mixed with
// other signs) gives Automatic.
std::string NormalizeLanguage(const std::optional<std::string>& language);

// The primary tag ("de" of "de-at") of the configured language unless it
// is Automatic (or unusable), then of the system language; DefaultLanguage
// when neither gives one.
// "auto" and "en" are accepted in either place.
std::string ResolveLanguage(std::string_view configured, std::string_view system);

} // namespace Veltor
