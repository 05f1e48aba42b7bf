/*
 * Shortens a configuration class's name for reports; the TypeInfo overload passes the type's name
 * to the string one.
 */
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::string ComponentName(std::string_view configurationClassName) {
    // Strictly longer, so a class named just "Config" keeps its name instead of becoming empty.
    if (configurationClassName.size() > ConfigurationSuffix.size() &&
        configurationClassName.ends_with(ConfigurationSuffix))
        configurationClassName.remove_suffix(ConfigurationSuffix.size());
    return std::string(configurationClassName);
}

std::string ComponentName(const TypeInfo& configurationType) { return ComponentName(configurationType.Name()); }

} // namespace Veltor::Common
