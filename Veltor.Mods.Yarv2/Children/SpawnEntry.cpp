/*
 * Tests for null first, so an entry without a child is simply invalid.
 */
#include "Veltor.Mods.Yarv2/Children/SpawnEntry.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Yarv2 {

bool SpawnEntry::IsValid() const { return Child != nullptr && !Child->IsDead(); }

} // namespace Veltor::Yarv2
