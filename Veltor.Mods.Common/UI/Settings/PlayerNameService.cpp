/*
 * Keeps one process-wide lookup that InstallLookup replaces and For calls. Until a non-empty
 * lookup is installed, For returns null, so callers must expect to get no service.
 */
#include "Veltor.Mods.Common/UI/Settings/PlayerNameService.h"

#include <utility>

namespace Veltor::Common {

namespace PlayerNameServiceDetail {

// Built at first use, so it exists however early a lookup is installed.
PlayerNameService::Lookup& InstalledLookup() {
    static PlayerNameService::Lookup lookup;
    return lookup;
}

} // namespace PlayerNameServiceDetail

PlayerNameService* PlayerNameService::For(const ContentManifest& manifest) {
    const Lookup& lookup = PlayerNameServiceDetail::InstalledLookup();
    return lookup ? lookup(manifest) : nullptr;
}

void PlayerNameService::InstallLookup(Lookup lookup) { PlayerNameServiceDetail::InstalledLookup() = std::move(lookup); }

} // namespace Veltor::Common
