/*
 * Turns an action key into a type name; without an '@', substr up to npos keeps the whole key.
 */
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

namespace Veltor::Common {

std::string SourceInstallAction::TypeNameOf(std::string_view key) {
    const std::size_t at = key.find('@');
    std::string name(key.substr(0, at));
    name += TypeNameSuffix;
    return name;
}

} // namespace Veltor::Common
