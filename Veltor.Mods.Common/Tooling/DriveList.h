#pragma once

// The platform's list of drives, in the platform's order. The default list
// has none; MountTableDriveList reads the mounted file systems of Linux.

#include "Veltor.Mods.Common/Tooling/SourceDrive.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class DriveList {
public:
    virtual ~DriveList() = default;
    virtual std::vector<std::shared_ptr<const SourceDrive>> Drives() const { return {}; }
};

} // namespace Veltor::Common
