#pragma once

// Whether a move order aimed at an entity takes the click from the
// selection handling: always for terrain with the force modifier and for
// an entity of another owner; for an own entity only when the world's
// selection holds it (clicking a selected unit of one's own moves onto it
// rather than reselecting it), or with the force modifier.

#include <cstdint>

namespace Veltor {
class CommandTarget;
class SimEntity;
}

namespace Veltor::Common {

bool MoveEntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers);

} // namespace Veltor::Common
