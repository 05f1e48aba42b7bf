#pragma once

// The body animation that other components of an entity name by its
// configured BodyName.

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BodyAnimation;

// The first body animation of the entity with that name, or null.
BodyAnimation* FindNamedBody(const SimEntity& entity, std::string_view name);
// ArgumentError naming the kind and the body when there is none.
BodyAnimation& RequireNamedBody(const SimEntity& entity, std::string_view name);

} // namespace Veltor::Common
