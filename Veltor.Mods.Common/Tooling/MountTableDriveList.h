#pragma once

// The drives of a Linux system: the file systems its mount table lists
// (/proc/self/mounts, one "device mount-point type options dump pass" line
// each, with space, tab, line feed and backslash written as \040, \011, \012
// and \134). Disc file systems (iso9660, udf) are optical drives, always
// ready since they are mounted; every other file system is a fixed drive
// named by its type.

#include "Veltor.Mods.Common/Tooling/DriveList.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class MountTableDriveList : public DriveList {
public:
    static constexpr std::string_view DefaultTablePath = "/proc/self/mounts";

    struct MountEntry {
        std::string Device;
        std::string MountPoint;
        std::string FileSystemType;
        friend bool operator==(const MountEntry&, const MountEntry&) = default;
    };

    explicit MountTableDriveList(std::filesystem::path tablePath = std::filesystem::path(DefaultTablePath));

    // The table read now; an unreadable table lists no drives (and is logged).
    std::vector<std::shared_ptr<const SourceDrive>> Drives() const override;

    // The entries of a table's text, in order. Lines with fewer than three
    // fields are skipped; an escape that is not a backslash and three octal
    // digits stands as written. Never raises.
    static std::vector<MountEntry> Parse(std::string_view text);

    // Whether a file-system type is that of a disc.
    static bool IsDiscFileSystem(std::string_view type) noexcept;

private:
    std::filesystem::path tablePath_;
};

} // namespace Veltor::Common
