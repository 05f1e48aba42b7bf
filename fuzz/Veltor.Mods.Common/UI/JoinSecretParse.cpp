// A friend's join secret as it arrives from the chat client: parsing never
// raises, and what it accepts is a host of host-name characters and a port
// of 1..65535 that read back the same.

#include "Veltor.Mods.Common/UI/JoinSecret.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Veltor::Common::JoinSecret> secret = Veltor::Common::JoinSecret::Parse(text);
    if (!secret) return 0;
    Check(!secret->Host.empty() && secret->Host.size() <= 253);
    Check(secret->Port >= 1 && secret->Port <= 65535);
    Check(secret->Host.find('|') == std::string::npos);
    std::optional<Veltor::Common::JoinSecret> again = Veltor::Common::JoinSecret::Parse(secret->ToString());
    Check(again && again->Host == secret->Host && again->Port == secret->Port);
    return 0;
}
