#pragma once

// What a session operation is aimed at: the owner it belongs to and the
// two texts that name it there.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <string>

namespace Veltor::Yarv2 {

struct SessionTarget {
    ObjectRef Owner;
    std::string First;
    std::string Second;
};

} // namespace Veltor::Yarv2
