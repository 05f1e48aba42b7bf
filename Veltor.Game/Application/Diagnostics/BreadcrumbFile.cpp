/*
 * Appends one timestamped line per call to a file under the default support directory and returns
 * whether every step up to the close succeeded. The file is opened, synced and closed within the
 * call, so no descriptor or unwritten text is left for a later crash to lose.
 */
#include "Veltor.Game/Application/Diagnostics/BreadcrumbFile.h"

#include "Veltor.Game/Support/Logging/LogTimestamp.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace Veltor {

std::optional<std::string> BreadcrumbFile::Path() {
    // An empty directory means there is no place for the file; Append then returns false before it
    // touches the disk.
    std::string support = PlatformPaths::DefaultSupportDirectory();
    if (support.empty()) return std::nullopt;
    return (std::filesystem::path(support) / FolderName / FileName).string();
}

bool BreadcrumbFile::Append(std::string_view label, std::optional<std::string_view> detail) {
    try {
        std::optional<std::string> path = Path();
        if (!path) return false;
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        std::string line = FormatLogTimestamp(std::chrono::system_clock::now());
        line += Separator;
        line += label;
        // A detail that is present but empty still adds its separator, so it reads differently
        // from no detail.
        if (detail) {
            line += Separator;
            line += *detail;
        }
        line += '\n';
        // O_APPEND puts each line at the end in one write; O_DSYNC passes it
        // through to the device.
        int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_DSYNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool written = true;
        std::size_t done = 0;
        while (written && done < line.size()) {
            ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            // An interrupted write stored nothing, so the same bytes are tried again with done
            // unchanged.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                written = false;
            else
                done += static_cast<std::size_t>(n);
        }
        if (written && ::fsync(fd) != 0) written = false;
        // The close runs even after a failed write or sync, so the descriptor is not leaked.
        if (::close(fd) != 0) written = false;
        return written;
    } catch (const std::exception&) {
        // A breadcrumb must never break its caller: a failure is the result.
        return false;
    }
}

} // namespace Veltor
