// Text as a direct-connect link and as a join link: parsing never raises,
// an end point a direct link gives makes a link that parses back to the same
// end point, and a join code makes a link that parses back to the same code.

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Network/Discovery/ServiceFacade.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(Veltor::DiscoveryCodec::DirectLinkPrefix);
    text.append(reinterpret_cast<const char*>(data), size);
    for (const std::string& link : {text, text.substr(Veltor::DiscoveryCodec::DirectLinkPrefix.size())}) {
        Veltor::IpEndPoint endpoint;
        if (!Veltor::DiscoveryCodec::TryParseDirectLink(link, endpoint)) continue;
        Check(endpoint.Port() != 0);
        Veltor::IpEndPoint again;
        Check(Veltor::DiscoveryCodec::TryParseDirectLink(Veltor::DiscoveryCodec::MakeDirectLink(endpoint), again));
        Check(again == endpoint);
    }

    const std::string raw(reinterpret_cast<const char*>(data), size);
    for (const std::string& link : {raw, std::string(Veltor::ServiceFacade::LinkPrefix) + raw}) {
        std::string code;
        if (!Veltor::ServiceFacade::TryParseLink(link, code)) continue;
        Check(!code.empty());
        // Bytes that are not UTF-8 are kept escaped, so only text codes come back as they went.
        if (!Veltor::IsValidUtf8(code)) continue;
        std::string again;
        Check(Veltor::ServiceFacade::TryParseLink(Veltor::ServiceFacade::FormatLink(code), again) && again == code);
    }
    return 0;
}
