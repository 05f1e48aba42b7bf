#pragma once

// Short time-stamped lines appended to Logs/breadcrumbs.txt under the
// support directory and forced to the storage device before Append returns,
// so that the last steps before a hang or crash survive it. The file is
// opened and closed for every line; appends from several threads may
// interleave, but only whole lines. Regular logging goes to the log channels.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class BreadcrumbFile {
public:
    static constexpr std::string_view FolderName = "Logs";
    static constexpr std::string_view FileName = "breadcrumbs.txt";
    static constexpr char Separator = '|';

    // Appends "<time stamp>|<label>" and, when a detail is given (an empty
    // one too), "|<detail>". True when the line reached the device; false
    // when there is no support directory or anything failed. Never raises.
    static bool Append(std::string_view label, std::optional<std::string_view> detail);

    // Where Append writes, or nullopt without a support directory.
    static std::optional<std::string> Path();
};

} // namespace Veltor
