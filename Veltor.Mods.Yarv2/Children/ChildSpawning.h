#pragma once

// What the two spawner families share: the checks of their child types,
// the pick of a missing entry, building a child out of the world, and
// sending a child out through one of the parent's exits.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MtRandom;
class RuleSet;
class SimEntity;
class EntityDescriptor;
}

namespace Veltor::Common {
class ExitPoint;
}

namespace Veltor::Yarv2 {

class SpawnEntry;

namespace ChildSpawning {

// ContentError naming the entity type when InitialCount is below -1 or above
// the number of child types.
void CheckInitialCount(std::string_view entityType, int32_t initialCount, std::size_t childTypes);
// ContentError naming the entity type and the child type when a child type
// names no entity type of the rules, or one without a link of the kind.
void CheckChildTypes(const RuleSet& rules, std::string_view entityType, const std::vector<std::string>& childTypes,
                     const std::function<bool(const EntityDescriptor&)>& hasLink, std::string_view linkName);

// The missing entries in entry order, one of them drawn from the generator
// (no draw for none or one); null when none is missing.
SpawnEntry* PickMissing(std::span<SpawnEntry* const> entries, MtRandom& random);

// A child of the type for the parent's owner, built without adding it to
// the world; with attachParent it is told its parent.
std::shared_ptr<SimEntity> CreateChild(SimEntity& parent, const std::string& childType, bool attachParent);

// How the exit's offset is turned into the world.
enum class ExitTurn { ByFacing, ByOrientation };

// The child faces as the parent does, plus the exit's facing when it gives
// one.
void SetChildFacing(const SimEntity& parent, SimEntity& child, const Common::ExitPoint* exit);
// Picks a random exit of the parent, faces the child at once, and at the end
// of the frame (while parent and child still live) places the child at the
// spawn position plus the turned exit offset, sends it off its spot and
// adds it to the world.
void Release(SimEntity& parent, SimEntity& child, Int3Position spawnPosition, ExitTurn turn);

} // namespace ChildSpawning

} // namespace Veltor::Yarv2
