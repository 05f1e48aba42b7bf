#pragma once

// The partner a command-pair structure hands its order to: of the world's
// entities (in ID order) that live, are in the world, belong to an ally of
// the entity's owner (the owner itself included) and are of one of the
// kinds, the entity's own come before allied ones, then the nearest by
// squared cell distance; the first such one, or null.

#include <span>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

SimEntity* FindNearestPartner(const SimEntity& entity, std::span<const std::string> kinds);

} // namespace Veltor::Common
