#pragma once

// Which file a path or descriptor leads to, as the path-mode helpers
// compare it: device, file number, whether it is a directory, and its size
// (which takes no part in a match).

#include <cstdint>

namespace Veltor::Yarv2 {

struct FileIdentity {
    int64_t Device = 0;
    int64_t FileNumber = 0;
    bool IsDirectory = false;
    int64_t Size = 0;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace Veltor::Yarv2
