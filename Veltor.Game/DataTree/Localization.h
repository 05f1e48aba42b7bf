#pragma once

// Localised text lookup for the whole process: the active bundle, built
// from the content's translation files, and a fallback bundle built from
// the current map's own translations. Lookups may come from any thread.
//
// Shared() is the process's instance, behind LocalizeText and its
// companions; other instances serve tests and tools.
//
// Locks: every lookup, and the publication of new bundles, holds the
// lookup lock; Initialize holds the initialisation lock for its whole run
// and takes the lookup lock only to publish. Each run replaces both bundles
// and the language as one unit, so a lookup sees the old set or the new
// one, never a mix. Before the first Initialize every lookup raises
// NullReferenceError.

#include "Veltor.Game/DataTree/LocalizedTextBundle.h"
#include "Veltor.Game/DataTree/MessageArgument.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ReadOnlyFileSystem;
class TextNode;

class Localization {
public:
    static constexpr std::string_view DefaultLanguageCode = "en";
    // The key of a map's embedded translation texts (Base64 of UTF-8 Fluent
    // text) under its translations node.
    static constexpr std::string_view EmbeddedTranslationKey = "Embedded";
    // Between the directory, the language and the file name of a
    // language-specific file.
    static constexpr char LanguagePathSeparator = '/';

    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    static Localization& Shared();

    // Builds and publishes the bundles for a language (the user's choice
    // from the settings). `files` are the content manifest's translation
    // files, read through `fileSystem` together with their language-specific
    // files (FilesForLanguage). When the file system is a map, the caller
    // passes the map's translations node: its value lists the map's own
    // translation files and its children keyed EmbeddedTranslationKey hold
    // embedded text; together they form the fallback bundle. Without a
    // node there is no fallback. On an error nothing is published.
    void Initialize(std::string_view language, std::span<const std::string> files, const ReadOnlyFileSystem& fileSystem,
                    const TextNode* mapTranslations = nullptr);

    // The active bundle's text, else the fallback's, else the key itself.
    std::string LocalizeText(std::string_view key, std::span<const MessageArgument> arguments = {}) const;
    // As LocalizeText, but false (with the text emptied) where it would
    // give the key.
    bool TryLocalizeText(std::string_view key, std::string& text,
                         std::span<const MessageArgument> arguments = {}) const;
    // The active bundle only.
    bool HasLocalizedText(std::string_view key, std::string& text,
                          std::span<const MessageArgument> arguments = {}) const;

    // DefaultLanguageCode until the first Initialize.
    std::string CurrentLanguage() const;

    // The files followed by the language-specific files that exist: for a
    // path "<dir>/<name>" (either separator) the file
    // "<dir>/<language>/<name>", with every '\' of the directory made '/'.
    // Paths without a directory part or a file name have none. The files
    // are returned unchanged for an empty language or DefaultLanguageCode.
    static std::vector<std::string> FilesForLanguage(std::span<const std::string> files, std::string_view language,
                                                     const ReadOnlyFileSystem& fileSystem);

private:
    const LocalizedTextBundle& ActiveLocked() const;

    std::mutex initLock_;
    mutable std::mutex lookupLock_;
    std::shared_ptr<const LocalizedTextBundle> active_;
    std::shared_ptr<const LocalizedTextBundle> fallback_;
    std::string language_{DefaultLanguageCode};
};

// The process's lookups (Localization::Shared()). The list forms take the
// arguments in place: LocalizeText("player-joined", {"name", player}).
std::string LocalizeText(std::string_view key, std::span<const MessageArgument> arguments = {});
std::string LocalizeText(std::string_view key, std::initializer_list<MessageArgument> arguments);
bool TryLocalizeText(std::string_view key, std::string& text, std::span<const MessageArgument> arguments = {});
bool TryLocalizeText(std::string_view key, std::string& text, std::initializer_list<MessageArgument> arguments);
bool HasLocalizedText(std::string_view key, std::string& text, std::span<const MessageArgument> arguments = {});
bool HasLocalizedText(std::string_view key, std::string& text, std::initializer_list<MessageArgument> arguments);

} // namespace Veltor
