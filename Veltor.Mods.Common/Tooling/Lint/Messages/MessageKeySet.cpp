/*
 * Gathers the keys of all the given files into one sorted set while the object is constructed;
 * nothing is added later. A key that two files define is held once, with no report of the repeat.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeySet.h"

#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

MessageKeySet::MessageKeySet(std::string_view listSection, std::span<const std::string> messageFiles,
                             const ReadOnlyFileSystem& files, const Report& onError) {
    for (const std::string& file : messageFiles) {
        std::unique_ptr<Stream> stream;
        if (!files.TryOpen(file, stream) || stream == nullptr) {
            // An empty onError only silences the reports; the file is skipped either way.
            if (onError) onError(fmt::format("{}: the message file {} does not open.", listSection, file));
            continue;
        }
        std::shared_ptr<const FluentResource> resource = FluentResource::Parse(std::move(stream), file);
        if (onError)
            for (const FluentParseError& error : resource->Errors())
                onError(fmt::format("{}: {}:{}: {}", listSection, file, error.Line, error.Message));
        for (const FluentSyntax::Entry& message : resource->Messages()) {
            // The id goes in even when the message has attributes: a message title with attribute
            // hint gives both title and title.hint.
            keys_.insert(message.Id);
            for (const FluentSyntax::Attribute& attribute : message.Attributes)
                keys_.insert(message.Id + "." + attribute.Id);
        }
    }
}

} // namespace Veltor::Common
