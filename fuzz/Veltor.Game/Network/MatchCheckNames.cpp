// Bytes as lobby player names (split at zero bytes) read by the match
// check's pairing decoder: it never raises, an error comes only with false,
// and a decoded identity's own candidate names decode to it again.

#include "Veltor.Game/Network/MatchCheck/MatchIdentity.h"

#include "FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    static const std::string run = "0123456789abcdef0123456789abcdef";
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    while (!rest.empty()) names.emplace_back(Fuzzing::TakePart(rest));
    MatchIdentity identity;
    std::string error;
    const bool decoded = MatchIdentity::DecodePairing(names, run, identity, error);
    if (!decoded) return 0;
    Fuzzing::Check(error.empty());
    Fuzzing::Check(identity.RunIdentity == run);
    MatchIdentity again;
    Fuzzing::Check(MatchIdentity::DecodePairing(identity.CandidateNames(), run, again, error));
    Fuzzing::Check(again == identity);
    return 0;
}
