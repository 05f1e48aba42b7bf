#pragma once

// The AI modules' diagnostic lines: written to the debug channel only while
// the user's bot-debug setting is on.

#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class DebugSettings;
}

namespace Veltor::Common {

// The argument put into the format's "{}"; fmt::format_error for a format
// that does not take one argument.
void WriteBotDebugLine(const DebugSettings& settings, std::string_view format, const std::string& argument);
// The arguments put into the format's "{}" in order (modules pass two to
// four); fmt::format_error for a format that takes others.
void WriteBotDebugLine(const DebugSettings& settings, std::string_view format, std::span<const std::string> arguments);
// The same under the user's settings; nothing before they are loaded.
void WriteBotDebugLine(std::string_view format, std::span<const std::string> arguments);

} // namespace Veltor::Common
