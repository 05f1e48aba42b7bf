/*
 * Wraps miniupnpc: FromDescription and Discover each fill a Handles block with the gateway's
 * addresses and service data, and give a router only if that names a usable control address and
 * service type. The mapping methods then send their commands to that address, with the local
 * address noted during the lookup as the target. That earlier check is what lets them use the
 * control address without testing it again.
 */
#include "Veltor.Platforms.Default/PortMapping/UpnpRouter.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <array>

namespace Veltor {

// Owns the strings the library allocates in Urls. Both members start zeroed because the destructor
// runs even when a lookup filled in nothing. It must not be copied, or two destructors would free
// the same strings.
struct UpnpRouter::Handles {
    UPNPUrls Urls{};
    IGDdatas Data{};
    ~Handles() { FreeUPNPUrls(&Urls); }
};

namespace {

// Passed to the library through data() as a C string, so it must remain a view of a whole,
// null-terminated literal.
constexpr std::string_view Protocol = "TCP";

bool HasConnectionService(const IGDdatas& data, const UPNPUrls& urls) {
    return urls.controlURL != nullptr && urls.controlURL[0] != '\0' && data.first.servicetype[0] != '\0';
}

} // namespace

UpnpRouter::UpnpRouter(std::unique_ptr<Handles> handles, std::string localAddress)
    : handles_(std::move(handles)), localAddress_(std::move(localAddress)) {}

// Defined here because destroying the unique_ptr needs the full Handles type, which the header
// just declares.
UpnpRouter::~UpnpRouter() = default;

std::shared_ptr<UpnpRouter> UpnpRouter::FromDescription(const std::string& descriptionUrl) {
    auto handles = std::make_unique<Handles>();
    std::array<char, 64> local{};
    // The result must be 1 before the second test looks at the data. On either failure the local
    // handles free whatever was allocated.
    if (UPNP_GetIGDFromUrl(descriptionUrl.c_str(), &handles->Urls, &handles->Data, local.data(),
                           static_cast<int>(local.size())) != 1 ||
        !HasConnectionService(handles->Data, handles->Urls))
        return nullptr;
    return std::shared_ptr<UpnpRouter>(new UpnpRouter(std::move(handles), local.data()));
}

std::shared_ptr<UpnpRouter> UpnpRouter::Discover(int32_t searchMilliseconds) {
    int error = 0;
    UPNPDev* devices = upnpDiscover(searchMilliseconds, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
    if (devices == nullptr) return nullptr;
    auto handles = std::make_unique<Handles>();
    std::array<char, 64> local{};
    const int found =
        UPNP_GetValidIGD(devices, &handles->Urls, &handles->Data, local.data(), static_cast<int>(local.size()));
    // The list is finished with once the lookup has filled handles, and freeing it before the
    // checks covers every return below.
    freeUPNPDevlist(devices);
    if (found == 0) return nullptr;
    // A nonzero result alone does not settle it: the gateway must also have a control address and
    // a service type, since each mapping command needs both.
    if (!HasConnectionService(handles->Data, handles->Urls)) return nullptr;
    return std::shared_ptr<UpnpRouter>(new UpnpRouter(std::move(handles), local.data()));
}

void UpnpRouter::CreateMapping(const PortMap& map) {
    // The library takes ports and lease as text, so these strings must outlive the call that
    // borrows their pointers.
    const std::string external = std::to_string(map.PublicPort);
    const std::string internal = std::to_string(map.PrivatePort);
    const std::string lease = std::to_string(map.LifetimeSeconds);
    // The null argument is the remote host, which leaves the forwarding open to any sender.
    const int result = UPNP_AddPortMapping(handles_->Urls.controlURL, handles_->Data.first.servicetype,
                                           external.c_str(), internal.c_str(), localAddress_.c_str(),
                                           map.Description.c_str(), Protocol.data(), nullptr, lease.c_str());
    if (result != UPNPCOMMAND_SUCCESS)
        throw IoError(fmt::format("The router refused to forward port {} to {}:{} ({}: {}).", map.PublicPort,
                                  localAddress_, map.PrivatePort, result, strupnperror(result)));
}

void UpnpRouter::DeleteMapping(const PortMap& map) {
    const std::string external = std::to_string(map.PublicPort);
    // The router finds the entry by public port and protocol, so the private port plays no part;
    // both must match what CreateMapping sent.
    const int result = UPNP_DeletePortMapping(handles_->Urls.controlURL, handles_->Data.first.servicetype,
                                              external.c_str(), Protocol.data(), nullptr);
    if (result != UPNPCOMMAND_SUCCESS)
        throw IoError(fmt::format("The router did not remove the forwarding of port {} ({}: {}).", map.PublicPort,
                                  result, strupnperror(result)));
}

std::string UpnpRouter::Address() const { return handles_->Urls.controlURL; }

} // namespace Veltor
