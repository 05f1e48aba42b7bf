/*
 * Decides whether this device is the host by asking one replaceable check, shared by both methods,
 * and falling back to the application's hosted server.
 */
#include "Veltor.Mods.Common/UI/Lobby/LocalHostCheck.h"

#include "Veltor.Game/Application/ApplicationCore.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Built on first use, so callers don't depend on static initialisation order.
std::function<bool()>& InstalledHostCheck() {
    static std::function<bool()> check;
    return check;
}

} // namespace

bool LocalHostCheck::IsLocalHost() {
    const std::function<bool()>& check = InstalledHostCheck();
    return check ? check() : ApplicationCore::HostedServer() != nullptr;
}

void LocalHostCheck::InstallForTesting(std::function<bool()> check) { InstalledHostCheck() = std::move(check); }

} // namespace Veltor::Common
