#pragma once

#include "Veltor.Game/Network/Sync/SyncValueList.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {

// The synced members of one object as text: Texts position i belongs to
// Names position i. The names are shared by every object of the class.
struct SyncMemberValues {
    std::shared_ptr<const std::vector<std::string>> Names;
    SyncValueList Texts;
};

} // namespace Veltor
