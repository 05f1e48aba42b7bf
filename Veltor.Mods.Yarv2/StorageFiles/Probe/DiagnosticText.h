#pragma once

// The content check's diagnostic lines, which name files a user supplied:
// what goes to the log carries none of their control characters, so a file
// name cannot forge or break up log lines.

#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// The text with every control character (C0, DEL, C1) and line or paragraph
// separator replaced by '?'; bytes that are not UTF-8 become U+FFFD.
std::string WithoutControlCharacters(std::string_view text);

// Writes one line, cleaned as above, to the storage log channel.
void WriteContentDiagnostic(std::string_view line);

} // namespace Veltor::Yarv2
