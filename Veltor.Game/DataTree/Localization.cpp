/*
 * Builds the translation bundles for a language and answers text lookups from them. Initialize
 * prepares both bundles while lookups go on with the old ones, then swaps them in under the lookup
 * lock. Lookups ask the active bundle first and, except in HasLocalizedText, the fallback next.
 * The free functions at the end forward to the shared instance, the list forms by way of the span
 * forms.
 */
#include "Veltor.Game/DataTree/Localization.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor {

namespace {

// The map's own files and embedded texts under its translations node.
struct MapTranslations {
    std::vector<std::string> Files;
    std::optional<std::string> Text;
};

MapTranslations ReadMapTranslations(const TextNode& node) {
    MapTranslations result;
    if (node.Value())
        result.Files =
            TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>("Translations", node.Value().View());
    if (node.Children().empty()) return result;
    // Set as soon as the node has children, even if none of them holds a translation; the text is
    // then empty rather than absent.
    result.Text.emplace();
    for (const TextEntry& entry : node.Children()) {
        if (!entry.Key() || entry.Key().View() != Localization::EmbeddedTranslationKey || !entry.Node().Value())
            continue;
        try {
            *result.Text += DecodeUtf8(Base64Decode(entry.Node().Value().View()));
        } catch (const FormatError& e) {
            // Raised anew as a ContentError so that the message names the entry at fault.
            throw ContentError(
                fmt::format("The embedded translation {} is not Base64: {}", entry.ToString(), e.what()));
        }
    }
    return result;
}

} // namespace

Localization& Localization::Shared() {
    // A function-local static is constructed once, on the first call, even when several threads
    // arrive together.
    static Localization instance;
    return instance;
}

void Localization::Initialize(std::string_view language, std::span<const std::string> files,
                              const ReadOnlyFileSystem& fileSystem, const TextNode* mapTranslations) {
    // Concurrent runs take turns, so a slow earlier one cannot publish over the bundles of a later
    // one.
    std::lock_guard init(initLock_);
    // A malformed code fails before it goes into any file name.
    FluentLocale::FromCode(language);
    std::vector<std::string> allFiles = FilesForLanguage(files, language, fileSystem);
    // Built before the lookup lock is taken: file reading does not hold up lookups, and an
    // exception leaves the published set as it was.
    auto active = std::make_shared<const LocalizedTextBundle>(language, allFiles, fileSystem);
    std::shared_ptr<const LocalizedTextBundle> fallback;
    if (mapTranslations != nullptr) {
        MapTranslations map = ReadMapTranslations(*mapTranslations);
        // The map's files go in as listed; FilesForLanguage is applied to the content's files
        // alone.
        fallback = std::make_shared<const LocalizedTextBundle>(language, map.Files, &fileSystem, map.Text,
                                                               LocalizedTextBundle::LogParseError);
    }
    std::lock_guard lookup(lookupLock_);
    active_ = std::move(active);
    // Assigned even when null, so a run without a map drops the texts of the map before it.
    fallback_ = std::move(fallback);
    language_ = std::string(language);
}

// The caller must hold lookupLock_ for as long as it uses the reference, because Initialize may
// replace active_ and destroy the bundle.
const LocalizedTextBundle& Localization::ActiveLocked() const {
    if (!active_) throw NullReferenceError("The translations are looked up before they were initialised.");
    return *active_;
}

// Takes no lock itself: TryLocalizeText does, and a std::mutex must not be locked twice by one
// thread.
std::string Localization::LocalizeText(std::string_view key, std::span<const MessageArgument> arguments) const {
    std::string text;
    return TryLocalizeText(key, text, arguments) ? text : std::string(key);
}

bool Localization::TryLocalizeText(std::string_view key, std::string& text,
                                   std::span<const MessageArgument> arguments) const {
    std::lock_guard lookup(lookupLock_);
    if (ActiveLocked().TryGetMessage(key, text, arguments)) return true;
    return fallback_ && fallback_->TryGetMessage(key, text, arguments);
}

bool Localization::HasLocalizedText(std::string_view key, std::string& text,
                                    std::span<const MessageArgument> arguments) const {
    std::lock_guard lookup(lookupLock_);
    return ActiveLocked().TryGetMessage(key, text, arguments);
}

std::string Localization::CurrentLanguage() const {
    std::lock_guard lookup(lookupLock_);
    // The copy is made while the lock is held, since Initialize may reassign the string.
    return language_;
}

std::vector<std::string> Localization::FilesForLanguage(std::span<const std::string> files, std::string_view language,
                                                        const ReadOnlyFileSystem& fileSystem) {
    std::vector<std::string> result(files.begin(), files.end());
    if (language.empty() || language == DefaultLanguageCode) return result;
    for (const std::string& path : files) {
        std::size_t cut = path.find_last_of("/\\");
        // Skips a bare name (npos), a file directly under the root (cut is 0) and a path that ends
        // in a separator.
        if (cut == std::string::npos || cut == 0 || cut + 1 == path.size()) continue;
        std::string directory = path.substr(0, cut);
        for (char& c : directory)
            if (c == '\\') c = '/';
        // For "ui\menu.ftl" and "de" the cut is at 2 and the candidate is "ui/de/menu.ftl".
        std::string candidate = fmt::format("{}{}{}{}{}", directory, LanguagePathSeparator, language,
                                            LanguagePathSeparator, std::string_view(path).substr(cut + 1));
        if (fileSystem.Exists(candidate)) result.push_back(std::move(candidate));
    }
    return result;
}

std::string LocalizeText(std::string_view key, std::span<const MessageArgument> arguments) {
    return Localization::Shared().LocalizeText(key, arguments);
}

std::string LocalizeText(std::string_view key, std::initializer_list<MessageArgument> arguments) {
    // The span points into the list's backing array, which outlives this call, so nothing is
    // copied here.
    return LocalizeText(key, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

bool TryLocalizeText(std::string_view key, std::string& text, std::span<const MessageArgument> arguments) {
    return Localization::Shared().TryLocalizeText(key, text, arguments);
}

bool TryLocalizeText(std::string_view key, std::string& text, std::initializer_list<MessageArgument> arguments) {
    return TryLocalizeText(key, text, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

bool HasLocalizedText(std::string_view key, std::string& text, std::span<const MessageArgument> arguments) {
    return Localization::Shared().HasLocalizedText(key, text, arguments);
}

bool HasLocalizedText(std::string_view key, std::string& text, std::initializer_list<MessageArgument> arguments) {
    return HasLocalizedText(key, text, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

} // namespace Veltor
