#pragma once

// The translated messages of one language: a Fluent bundle filled from
// translation files and, after them, from extra Fluent text. A parse error
// never stops loading: it goes to the reporter and the rest of the file
// still counts. Resources are added in order (the files, then the text),
// and a message a later resource defines again replaces the earlier one,
// so language files placed after the base files win.
//
// Keys name a message ("join-notice") or one of its attributes
// ("join-notice.tooltip").
//
// Arguments are one flat array of alternating names and values. A
// malformed array is a programming error and raises ArgumentError: an odd
// number of elements, a name that is not a non-empty text, or an absent
// value (ArgumentNullError). A name given twice keeps its last value.
//
// A bundle is not changed after construction; lookups may run on several
// threads at once.

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Fluent/FluentBundle.h"
#include "Veltor.Game/Fluent/FluentParseError.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class ReadOnlyFileSystem;

class LocalizedTextBundle {
public:
    using ErrorReporter = std::function<void(const FluentParseError&)>;

    // The log channel of the default reporters and of formatting errors.
    static constexpr std::string_view LogChannel = "localization";
    // The source name of the extra text in parse errors.
    static constexpr std::string_view TextSourceName = "<translation text>";

    // The language code names the locale (ArgumentError when malformed).
    // Files are opened through the file system, which may be null only when
    // there are none (ArgumentNullError otherwise); a file that cannot be
    // opened raises the file system's error. Empty or absent text adds
    // nothing. ArgumentNullError for an empty reporter.
    LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                        const ReadOnlyFileSystem* fileSystem, std::optional<std::string_view> text,
                        ErrorReporter reporter);
    // The others fill in the defaults: no text, no files, and reporters that
    // log each error (with its place) on LogChannel.
    LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                        const ReadOnlyFileSystem& fileSystem);
    LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                        const ReadOnlyFileSystem& fileSystem, std::string_view text);
    LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                        const ReadOnlyFileSystem& fileSystem, ErrorReporter reporter);
    LocalizedTextBundle(std::string_view language, std::string_view text, ErrorReporter reporter);

    static void LogParseError(const FluentParseError& error);

    bool HasMessage(std::string_view key) const;
    // False, with the text emptied and nothing logged, when the bundle has
    // no such message; false too (with the errors logged) when the message
    // has no value to format. Otherwise the formatted text and true, also
    // when formatting met errors: each is logged as one line with the key.
    bool TryGetMessage(std::string_view key, std::string& text, std::span<const MessageArgument> arguments = {}) const;
    // The formatted message, or the key itself.
    std::string GetMessage(std::string_view key, std::span<const MessageArgument> arguments = {}) const;

    const FluentBundle& Bundle() const noexcept { return bundle_; }

private:
    void AddResource(std::shared_ptr<const FluentResource> resource, const ErrorReporter& reporter);

    FluentBundle bundle_;
};

// The array as named Fluent arguments (see LocalizedTextBundle for the
// rules).
FluentArguments ArgumentArrayToDictionary(std::span<const MessageArgument> arguments);

} // namespace Veltor
