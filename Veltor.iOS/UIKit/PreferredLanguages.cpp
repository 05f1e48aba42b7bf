/*
 * Builds the language list from an override or from environment variables. Current() looks at the
 * override first and otherwise passes a getenv lookup to FromEnvironment, which takes its
 * variables through that function and so can run on made-up values. LANGUAGE=de:en_GB with
 * LANG=de_DE.UTF-8 gives de, en-GB, de-DE; repeats are kept.
 */
#include "Veltor.iOS/UIKit/PreferredLanguages.h"

#include <cstdlib>
#include <mutex>

namespace Veltor::iOS {

namespace {

std::mutex& OverrideLock() {
    static std::mutex lock;
    return lock;
}

// Read and written only under OverrideLock(). An override with an empty list still counts as set
// and answers no languages.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

// "de_DE.UTF-8@euro" -> "de-DE"; none for a locale without a language.
std::optional<std::string> PlatformForm(std::string locale) {
    // Cutting comes before the comparison, so "C.UTF-8" is dropped like "C".
    if (std::size_t cut = locale.find_first_of(".@"); cut != std::string::npos) locale.resize(cut);
    if (locale == "C" || locale == "POSIX") return std::nullopt;
    for (char& c : locale)
        if (c == '_') c = '-';
    return locale;
}

} // namespace

std::vector<std::string> PreferredLanguages::Current() {
    {
        std::lock_guard lock(OverrideLock());
        if (Override()) return *Override();
    }
    return FromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

std::vector<std::string> PreferredLanguages::FromEnvironment(const Lookup& lookup) {
    std::vector<std::string> languages;
    if (std::optional<std::string> list = lookup("LANGUAGE"); list && !list->empty()) {
        std::size_t start = 0;
        // The <= lets a trailing ':' yield its empty entry: for "de:" the second turn starts at 3,
        // the size.
        while (start <= list->size()) {
            std::size_t end = list->find(':', start);
            if (end == std::string::npos) end = list->size();
            if (std::optional<std::string> one = PlatformForm(list->substr(start, end - start)))
                languages.push_back(*one);
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LANG"}) {
        std::optional<std::string> value = lookup(name);
        if (!value || value->empty()) continue;
        if (std::optional<std::string> one = PlatformForm(*value)) languages.push_back(*one);
        // The first non-empty variable decides, even when it names no language: LC_ALL=C hides
        // LANG.
        break;
    }
    return languages;
}

void PreferredLanguages::SetOverrideForTesting(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(OverrideLock());
    Override() = std::move(languages);
}

} // namespace Veltor::iOS
