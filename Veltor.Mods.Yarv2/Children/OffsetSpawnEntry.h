#pragma once

// The entry of the offset spawners: where its child leaves the parent, from
// the parent's centre in the parent's frame (zero unless the configuration
// gives one for this position).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Yarv2/Children/SpawnEntry.h"

namespace Veltor::Yarv2 {

class OffsetSpawnEntry : public SpawnEntry {
public:
    Int3Offset SpawnOffset{};
};

} // namespace Veltor::Yarv2
