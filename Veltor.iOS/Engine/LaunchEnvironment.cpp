/*
 * Accepts an environment value as a launch argument only if its key, its length and all its
 * characters pass.
 */
#include "Veltor.iOS/Engine/LaunchEnvironment.h"

#include "Veltor.Game/Settings/LaunchArguments.h"

namespace Veltor::iOS {

std::optional<std::string> LaunchArgumentFromEnvironment(std::string_view value) {
    const std::size_t equals = value.find('=');
    if (equals == 0 || equals == std::string_view::npos || value.size() > LaunchArguments::MaxArgumentLength)
        return std::nullopt;
    // Only the part before the first '=' is held to the key alphabet: "A.b=c=d" passes with the
    // key "A.b".
    for (char c : value.substr(0, equals)) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return std::nullopt;
    }
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being
    // refused.
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    return std::string(value);
}

} // namespace Veltor::iOS
