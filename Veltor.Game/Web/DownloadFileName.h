#pragma once

// The name under which a download is stored, taken from the server's
// Content-Disposition header. Only the last component of the name the server
// sends counts ('/' and '\' both separate), and it must be one valid file
// name (StorageKey::IsValidFileName); anything else gives no name, so a file
// can never land outside its folder.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

// The filename parameter of the header's value (quoted, with backslash
// escapes, or a bare token); none when it has none.
std::optional<std::string> ContentDispositionFileName(std::string_view headerValue);

// The stored name for a header value, or none.
std::optional<std::string> DownloadFileName(std::string_view headerValue);

} // namespace Veltor
