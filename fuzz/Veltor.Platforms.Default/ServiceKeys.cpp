// Text as a DNS-SD service key: parsing never raises, a parsed key's three
// texts are non-empty and make a key that parses to the same texts, and no
// service key is ever a probe key.

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Platforms.Default/Lan/BonjourServiceKey.h"

#include "FuzzSupport.h"

using Veltor::Fuzzing::Check;
using Veltor::Platforms::BonjourServiceKey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<BonjourServiceKey> key = BonjourServiceKey::TryParse(text)) {
        Check(!key->Name.empty() && !key->Type.empty() && !key->Domain.empty());
        Check(!Veltor::LanProbeCodec::IsProbeKey(text));
        std::optional<BonjourServiceKey> again =
            BonjourServiceKey::TryParse(BonjourServiceKey::Make(key->Name, key->Type, key->Domain));
        Check(again && again->Name == key->Name && again->Type == key->Type && again->Domain == key->Domain);
    }
    return 0;
}
