/*
 * Brings a configured address or URI to one URI text, so a single parse yields the endpoint for
 * both, and describes the two text fields to the type system.
 */
#include "Veltor.Game/Application/Matches/ServerAddress.h"

#include "Veltor.Game/Support/Text/AbsoluteUri.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

bool IsSet(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

} // namespace

std::optional<EndpointList> ServerAddress::ToEndpointList() const {
    try {
        std::string text;
        if (IsSet(uri))
            text = *uri;
        else if (IsSet(address))
            text = std::string(AddressScheme) + *address;
        else
            return std::nullopt;
        AbsoluteUri parsed = AbsoluteUri::Parse(text);
        // Moving Host out leaves Port untouched, so the order in which the two arguments are
        // evaluated does not matter.
        return EndpointList::CreateSingle(std::move(parsed.Host), parsed.Port);
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("Unusable server address: {}", error.what()));
        return std::nullopt;
    }
}

const TypeInfo& ServerAddress::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServerAddress>("ServerAddress")
                                      .Field("address", &ServerAddress::address)
                                      .Field("uri", &ServerAddress::uri);
    return info;
}

} // namespace Veltor
