#pragma once

// The entry of a docking spawner: the child's returning link, the ticks
// until it may be launched again and whether it is out of the parent.

#include "Veltor.Mods.Yarv2/Children/SpawnEntry.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class ReturningChildLink;

class DockingEntry : public SpawnEntry {
public:
    ReturningChildLink* ReturningLink = nullptr;
    int32_t Cooldown = 0;
    bool Launched = false;
};

} // namespace Veltor::Yarv2
