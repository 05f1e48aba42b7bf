// Bytes as the launch values of the network match check: "key=value" parts
// split at zero bytes. Reading them never raises; valid options hold values
// inside their ranges and tokens that differ, invalid ones carry a reason.

#include "Veltor.Game/Network/MatchCheck/MatchCheckOptions.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"

#include "FuzzSupport.h"

#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string, std::less<>> values;
    while (!rest.empty()) {
        std::string_view part = Fuzzing::TakePart(rest);
        const std::size_t equals = part.find('=');
        if (equals != std::string_view::npos) values[std::string(part.substr(0, equals))] = part.substr(equals + 1);
    }
    const MatchCheckOptions options =
        MatchCheckOptions::FromLookup([&](std::string_view key) -> std::optional<std::string> {
            auto it = values.find(key);
            if (it == values.end()) return std::nullopt;
            return it->second;
        });
    if (!options.Valid) {
        Check(options.Mode == 0);
        return 0;
    }
    Check(options.Error.empty());
    Check(options.Mode == 1 || options.Mode == 2);
    Check(options.Port >= 1 && options.Port <= 65535);
    Check(options.FrameTarget >= 25 && options.FrameTarget <= 2500);
    Check(options.TimeoutSeconds >= 15 && options.TimeoutSeconds <= 600);
    Check(options.OwnToken != options.PeerToken);
    Check(IsHexText(options.BuildIdentity, 64) && IsHexText(options.RunIdentity, 32));
    Check(!options.RunName.empty() && options.RunName.find_first_of("/:") == std::string::npos);
    std::optional<EndpointList> endpoints;
    if (options.Mode == 2 && options.Discover == 0) Check(options.TryGetEndpoint(endpoints));
    return 0;
}
