/*
 * Turns Fluent text, given directly or read from a stream, into a shared read-only resource; the
 * stream overload ends in the text overload, where a parser fills the new object.
 */
#include "Veltor.Game/Fluent/FluentResource.h"

#include "Veltor.Game/Fluent/FluentParser.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

std::string FluentParseError::ToString() const { return fmt::format("{}:{}:{}: {}", Source, Line, Column, Message); }

std::shared_ptr<const FluentResource> FluentResource::Parse(std::string_view text, std::string source) {
    // The constructor is private, so std::make_shared could not call it; plain new works inside a
    // member.
    std::shared_ptr<FluentResource> resource(new FluentResource());
    resource->source_ = std::move(source);
    // The parser is a temporary that keeps a reference to the resource, and it is gone before the
    // resource is handed out as const.
    FluentParser(text, *resource).Run();
    return resource;
}

std::shared_ptr<const FluentResource> FluentResource::Parse(std::unique_ptr<Stream> stream, std::string source) {
    // A null stream throws, unlike malformed text, which ends up as junk in the result.
    if (!stream) throw ArgumentNullError("stream");
    return Parse(ReadAllText(std::move(stream)), std::move(source));
}

} // namespace Veltor
