/*
 * Turns string launch values into checked MatchCheckOptions. FromLookup reads the mode first,
 * since without one it looks at nothing else; then come the endpoint, the discover choice, the
 * identities and tokens, and last the values that have defaults. A bad value before that last
 * group ends the reading with a reason in Error, while a bad number in it is replaced or clamped.
 * Valid is set only at the very end, and TryGetEndpoint parses the endpoint text again on demand.
 */
#include "Veltor.Game/Network/MatchCheck/MatchCheckOptions.h"

#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include <fmt/format.h>

#include <cctype>

namespace Veltor {

namespace {

std::string MatchCheckOptionsTrimmed(std::string_view text) {
    std::size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(start, end - start));
}

struct NamedValue {
    std::string_view Name;
    int32_t Value;
};

constexpr NamedValue ModeNames[] = {{"None", 0}, {"Host", 1}, {"Client", 2}};
constexpr NamedValue DiscoverNames[] = {{"No", 0}, {"Yes", 1}};

// A member name ignoring case, or one of the members' numbers.
template <std::size_t N>
bool TryParseEnumeration(std::string_view text, const NamedValue (&names)[N], int32_t& value) {
    // Names are tried before numbers, and value is written only on a match. For the modes, "host"
    // and "1" both give 1, while "3" is a number but belongs to no member and is refused.
    for (const NamedValue& named : names)
        if (AsciiEqualsIgnoringCase(text, named.Name)) {
            value = named.Value;
            return true;
        }
    int32_t number = 0;
    if (!InvariantText::TryParseInt32(text, number)) return false;
    for (const NamedValue& named : names)
        if (named.Value == number) {
            value = number;
            return true;
        }
    return false;
}

// Starts from fresh options so that no half-read field leaves with the error; Valid keeps its
// default of false.
MatchCheckOptions Invalid(std::string error) {
    MatchCheckOptions options;
    options.Error = std::move(error);
    return options;
}

} // namespace

MatchCheckOptions MatchCheckOptions::FromLookup(const Lookup& lookup) {
    auto read = [&](std::string_view key) -> std::optional<std::string> {
        // Calling an empty std::function would throw, so an empty lookup counts as having no
        // values.
        std::optional<std::string> value = lookup ? lookup(key) : std::nullopt;
        if (value) value = MatchCheckOptionsTrimmed(*value);
        return value;
    };
    const std::optional<std::string> modeText = read(ModeKey);
    if (!modeText || modeText->empty()) return MatchCheckOptions();

    MatchCheckOptions options;
    // "None" and "0" parse but are refused here; leaving the mode out is the way to ask for
    // nothing.
    if (!TryParseEnumeration(*modeText, ModeNames, options.Mode) || options.Mode == 0)
        return Invalid(fmt::format("The check mode \"{}\" is neither Host nor Client.", *modeText));
    options.Endpoint = read(EndpointKey).value_or(std::string());
    const std::optional<std::string> discoverText = read(DiscoverKey);
    if (discoverText && !discoverText->empty()) {
        if (!TryParseEnumeration(*discoverText, DiscoverNames, options.Discover))
            return Invalid(fmt::format("The discover value \"{}\" is neither Yes nor No.", *discoverText));
    } else {
        // With no discover value, discovery is on just when there is no endpoint to go to.
        options.Discover = options.Endpoint.empty() ? 1 : 0;
    }
    std::string host;
    int32_t port = 0;
    // Only a client that does not discover needs a usable endpoint at this point; the parsed host
    // and port are not kept.
    if (options.Mode == ClientMode && options.Discover == 0 && !ParseEndpointText(options.Endpoint, host, port))
        return Invalid(fmt::format("The check endpoint \"{}\" is no host and port.", options.Endpoint));
    const std::optional<std::string> build = read(BuildIdentityKey);
    if (!IsHexText(build, 64)) return Invalid("The build identity must be 64 hexadecimal digits.");
    const std::optional<std::string> run = read(RunIdentityKey);
    const std::optional<std::string> own = read(OwnTokenKey);
    const std::optional<std::string> peer = read(PeerTokenKey);
    if (!IsHexText(run, 32) || !IsHexText(own, 32) || !IsHexText(peer, 32))
        return Invalid("The run identity and both tokens must be 32 hexadecimal digits each.");
    // The hexadecimal tests above are false for missing values too, so the optionals can be
    // dereferenced from here on.
    if (*own == *peer) return Invalid("The own token and the peer token must differ.");
    options.BuildIdentity = *build;
    options.RunIdentity = *run;
    options.OwnToken = *own;
    options.PeerToken = *peer;
    const std::optional<std::string> map = read(MapKey);
    options.MapName = map && !map->empty() ? *map : std::string(DefaultMapName);
    // "70000" becomes 65535 and "0" becomes 1, but "abc" or no value gives 1234.
    options.Port = ParseClampedInt(read(PortKey), 1234, 1, 65535);
    options.RunName = NormaliseRunName(read(RunNameKey));
    options.FrameTarget = ParseClampedInt(read(FrameTargetKey), 100, 25, 2500);
    options.TimeoutSeconds = ParseClampedInt(read(TimeoutKey), 120, 15, 600);
    options.Valid = true;
    options.Error.clear();
    return options;
}

bool MatchCheckOptions::TryGetEndpoint(std::optional<EndpointList>& endpoints) const {
    std::string host;
    int32_t port = 0;
    if (!ParseEndpointText(Endpoint, host, port)) return false;
    endpoints = EndpointList::CreateSingle(std::move(host), port);
    return true;
}

} // namespace Veltor
