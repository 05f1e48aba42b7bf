#pragma once

// The verdict of all of an entity's command restrictions together: a kind
// of command is allowed while no enabled restriction denies it.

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
