/*
 * Combines the language set in the settings file with the platform's first preferred language and
 * resolves the two into the one to use. Each source is read by its own method, which logs the
 * failures it expects and falls back to a default, so a broken source does not stop the other.
 */
#include "Veltor.iOS/Application/LanguageResolver.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/LanguageResolution.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/PreferredLanguages.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace Veltor::iOS {

LanguageChoice LanguageResolver::Resolve(const std::string& settingsPath) {
    std::string configured = ReadConfiguredLanguage(settingsPath);
    std::string system = SystemLanguage();
    std::string resolved = ResolveLanguage(configured, system);
    return LanguageChoice(std::move(configured), std::move(system), std::move(resolved));
}

std::string LanguageResolver::ReadConfiguredLanguage(const std::string& settingsPath) {
    std::error_code missing;
    // A first start has no settings file, so this case returns the default without a console line.
    // A path that cannot be examined is treated the same way.
    if (!std::filesystem::exists(settingsPath, missing)) return DefaultConfigured;
    try {
        const TextNode root(SharedText(std::string()), ParseTextFile(settingsPath, true));
        // Stays empty when the section, the key or its value is absent; NormalizeLanguage is given
        // that empty optional and decides what it means.
        std::optional<std::string> value;
        if (const TextEntry* section = root.EntryWithKey(SectionKey))
            if (const TextEntry* language = section->Node().EntryWithKey(LanguageKey))
                if (language->Node().Value()) value = std::string(language->Node().Value().View());
        return NormalizeLanguage(value);
    } catch (const IoError& error) {
        Console::WriteLine(std::string("Language settings could not be read: ") + error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        Console::WriteLine(std::string("Language settings could not be read: ") + error.what());
    } catch (const FormatError& error) {
        Console::WriteLine(std::string("Language settings are malformed: ") + error.what());
    } catch (const ContentError& error) {
        Console::WriteLine(std::string("Language settings are malformed: ") + error.what());
    }
    return DefaultConfigured;
}

std::string LanguageResolver::SystemLanguage() {
    try {
        std::vector<std::string> languages = PreferredLanguages::Current();
        // Only the first entry is considered: if it is empty, the default is used even when a
        // second language follows.
        if (!languages.empty() && !languages.front().empty()) return languages.front();
    } catch (const std::exception& error) {
        Console::WriteLine(std::string("The preferred languages could not be read: ") + error.what());
    }
    return DefaultSystem;
}

} // namespace Veltor::iOS
