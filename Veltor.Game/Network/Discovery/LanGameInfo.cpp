/*
 * Copies a TXT record's entries into the codec's keyed texts and lets TryDecodeChunks join them,
 * after clearing both outputs of earlier results.
 */
#include "Veltor.Game/Network/Discovery/LanGameInfo.h"

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"

namespace Veltor {

bool LanGameInfo::TryParseTxt(const std::map<std::string, std::string>& txt, std::string& info, std::string& reason) {
    info.clear();
    reason.clear();
    DiscoveryCodec::KeyedTexts texts;
    for (const auto& [key, value] : txt) texts.Add(key, value);
    return DiscoveryCodec::TryDecodeChunks(texts, info, reason);
}

} // namespace Veltor
