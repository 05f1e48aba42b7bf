#pragma once

// The user's preferred languages, most preferred first, as the platform
// reports them ("de-DE"): from LANGUAGE (a ':' list), then LC_ALL, then
// LANG. Encodings and modifiers are dropped, '_' becomes '-', and the
// locales that name no language ("C", "POSIX") are left out. An empty
// entry of LANGUAGE stays in the list as an empty text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::iOS {

class PreferredLanguages {
public:
    using Lookup = std::function<std::optional<std::string>(const char* name)>;

    // The process environment.
    static std::vector<std::string> Current();
    static std::vector<std::string> FromEnvironment(const Lookup& lookup);
    // While set, Current() answers this (tests); none: the environment.
    static void SetOverrideForTesting(std::optional<std::vector<std::string>> languages);
};

} // namespace Veltor::iOS
