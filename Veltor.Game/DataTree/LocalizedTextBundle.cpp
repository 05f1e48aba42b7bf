/*
 * Fills one Fluent bundle from message files and extra text, then answers lookups from it. The
 * public constructors funnel into the first one, which parses each file in order, then the text,
 * and passes each resource to AddResource, where parse errors are reported before the resource
 * joins the bundle. Lookups split the key, check that the bundle has it, and only then convert the
 * flat argument array and format. Parsed files are shared between bundles through one static
 * store, so unchanged files are read again but not parsed again.
 */
#include "Veltor.Game/DataTree/LocalizedTextBundle.h"

#include "Veltor.Game/DataTree/RecentFileParses.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor {

namespace {

// Splits "message.attribute"; ids never hold a '.'.
std::pair<std::string_view, std::string_view> SplitKey(std::string_view key) {
    // Only the first dot splits: "join-notice.tooltip" gives "join-notice" and "tooltip". Both
    // parts are views into the key, so its storage must outlive them.
    std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) return {key, {}};
    return {key.substr(0, dot), key.substr(dot + 1)};
}

// The message files parsed last: a map loads the same files again each time
// it opens, and a parsed resource is never changed once made. More than the
// message files of a package and the maps' own.
std::shared_ptr<const FluentResource> ParseKeptMessages(std::unique_ptr<Stream> stream, const std::string& path) {
    // One store serves every bundle. When a 65th file is kept, the least recently used entry drops
    // out; bundles that hold its resource keep it alive through their shared pointers.
    static RecentFileParses<std::string, std::shared_ptr<const FluentResource>> parsed(64);
    if (!stream) throw ArgumentNullError("stream");
    std::string text = ReadAllText(std::move(stream));
    // The text is read before the lookup because the path alone does not settle the content:
    // another file system may hold different bytes under it.
    if (std::optional<std::shared_ptr<const FluentResource>> kept = parsed.Find(path, text)) return *kept;
    std::shared_ptr<const FluentResource> resource = FluentResource::Parse(text, path);
    // The store is not locked while parsing, so two threads may both parse the same file. The
    // later Keep replaces the earlier entry, and each caller still has a valid resource.
    parsed.Keep(path, std::move(text), resource);
    return resource;
}

} // namespace

LocalizedTextBundle::LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                                         const ReadOnlyFileSystem* fileSystem, std::optional<std::string_view> text,
                                         ErrorReporter reporter)
    : bundle_(language) {
    // An empty std::function would otherwise throw only when the first parse error is reported.
    if (!reporter) throw ArgumentNullError("reporter");
    if (!files.empty() && fileSystem == nullptr) throw ArgumentNullError("fileSystem");
    for (const std::string& path : files) AddResource(ParseKeptMessages(fileSystem->Open(path), path), reporter);
    // This text bypasses the store and is parsed for each bundle.
    if (text && !text->empty()) AddResource(FluentResource::Parse(*text, std::string(TextSourceName)), reporter);
}

LocalizedTextBundle::LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                                         const ReadOnlyFileSystem& fileSystem)
    : LocalizedTextBundle(language, files, &fileSystem, std::nullopt, LogParseError) {}

LocalizedTextBundle::LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                                         const ReadOnlyFileSystem& fileSystem, std::string_view text)
    : LocalizedTextBundle(language, files, &fileSystem, text, LogParseError) {}

LocalizedTextBundle::LocalizedTextBundle(std::string_view language, std::span<const std::string> files,
                                         const ReadOnlyFileSystem& fileSystem, ErrorReporter reporter)
    : LocalizedTextBundle(language, files, &fileSystem, std::nullopt, std::move(reporter)) {}

// The null file system passes the check because the file list is empty.
LocalizedTextBundle::LocalizedTextBundle(std::string_view language, std::string_view text, ErrorReporter reporter)
    : LocalizedTextBundle(language, {}, nullptr, text, std::move(reporter)) {}

// A broken line of a message file shows as its key or as nothing in the
// interface: the console says where it is.
void LocalizedTextBundle::LogParseError(const FluentParseError& error) {
    WriteLogLine(LogChannel, error.ToString());
    WriteConsoleWarning(error.ToString());
}

void LocalizedTextBundle::AddResource(std::shared_ptr<const FluentResource> resource, const ErrorReporter& reporter) {
    // The errors are stored in the resource, so one taken from the store reports them again to
    // this bundle's reporter.
    for (const FluentParseError& error : resource->Errors()) reporter(error);
    // Later definitions win: that is how a language file overrides its base file.
    bundle_.AddResource(std::move(resource), true);
}

bool LocalizedTextBundle::HasMessage(std::string_view key) const {
    auto [id, attribute] = SplitKey(key);
    // A key that ends in the dot has an empty attribute and is looked up as the message itself.
    return attribute.empty() ? bundle_.HasMessage(id) : bundle_.HasAttribute(id, attribute);
}

bool LocalizedTextBundle::TryGetMessage(std::string_view key, std::string& text,
                                        std::span<const MessageArgument> arguments) const {
    text.clear();
    // This comes before the arguments are converted, so a malformed array raises nothing when the
    // message does not exist.
    if (!HasMessage(key)) return false;
    FluentArguments dictionary = ArgumentArrayToDictionary(arguments);
    auto [id, attribute] = SplitKey(key);
    std::vector<FluentError> errors;
    std::optional<std::string> formatted = bundle_.FormatMessage(id, attribute, &dictionary, errors);
    for (const FluentError& error : errors)
        WriteLogLine(LogChannel, fmt::format("Error formatting message '{}': {}", key, error.Message));
    if (!formatted) return false;
    text = std::move(*formatted);
    return true;
}

std::string LocalizedTextBundle::GetMessage(std::string_view key, std::span<const MessageArgument> arguments) const {
    std::string text;
    return TryGetMessage(key, text, arguments) ? text : std::string(key);
}

FluentArguments ArgumentArrayToDictionary(std::span<const MessageArgument> arguments) {
    // An even count also keeps arguments[i + 1] in range below.
    if (arguments.size() % 2 != 0)
        throw ArgumentError(fmt::format("Message arguments are pairs of a name and a value, but {} elements were given",
                                        arguments.size()),
                            "arguments");
    FluentArguments dictionary;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        // Text() is null for numbers, so {"count", 3} sets count to 3, while {3, "count"} throws
        // for index 0.
        const std::string* name = arguments[i].Text();
        if (name == nullptr || name->empty())
            throw ArgumentError(fmt::format("The message argument name at index {} is not a non-empty text", i),
                                "arguments");
        // Checked here so that the error can give the name and index; ToMessageArgument knows
        // neither.
        if (arguments[i + 1].IsAbsent())
            throw ArgumentNullError(
                "arguments", fmt::format("The value of message argument '{}' at index {} is absent", *name, i + 1));
        dictionary.Set(*name, ToMessageArgument(arguments[i + 1]));
    }
    return dictionary;
}

} // namespace Veltor
