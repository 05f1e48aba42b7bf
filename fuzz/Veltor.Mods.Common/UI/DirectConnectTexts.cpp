// Bytes as a last-server text and a port text (split at the first line
// break): the pre-fill gives a host and a port that join back into the text,
// or the two defaults; the port rule gives a port an endpoint takes, which
// with any non-empty host makes an endpoint without an error.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Mods.Common/UI/Servers/DirectConnectPanel.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using Veltor::Common::DirectConnectPanel;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\n');
    const std::string lastServer = text.substr(0, cut);
    const std::string portText = cut == std::string::npos ? std::string() : text.substr(cut + 1);

    const auto [host, port] = DirectConnectPanel::SplitLastServer(lastServer);
    if (lastServer.find(':') == std::string::npos)
        Veltor::Fuzzing::Check(host == DirectConnectPanel::DefaultHost && port == DirectConnectPanel::DefaultPort);
    else
        Veltor::Fuzzing::Check(host + ":" + port == lastServer);

    const int32_t joined = DirectConnectPanel::PortOrFallback(portText);
    Veltor::Fuzzing::Check(joined >= 1 && joined <= 65535);
    if (!host.empty()) Veltor::EndpointList::CreateSingle(host, joined);
    return 0;
}
