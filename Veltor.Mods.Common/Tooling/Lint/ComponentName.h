#pragma once

// The name under which lint reports and documents name a component: its
// configuration class's name less the configuration suffix
// ("SpriteBodyConfig" -> "SpriteBody"; a name without the suffix stays).

#include <string>
#include <string_view>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

inline constexpr std::string_view ConfigurationSuffix = "Config";

std::string ComponentName(std::string_view configurationClassName);
std::string ComponentName(const TypeInfo& configurationType);

} // namespace Veltor::Common
