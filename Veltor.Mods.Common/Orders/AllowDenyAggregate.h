#pragma once

// The verdict of all of an entity's command restrictions together: a kind
// of command is allowed while no enabled restriction denies it and the
// enabled allow and deny lists (CommandAllowDenyLists) take it. Without
// lists every name passes; a name on some allow list passes, one on some
// deny list does not, and any other passes only when some deny list is
// not empty.

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AllowDenyAggregate {
public:
    static bool Allows(const SimEntity& entity, std::string_view commandKind);
};

} // namespace Veltor::Common
