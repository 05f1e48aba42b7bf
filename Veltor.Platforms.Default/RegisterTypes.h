#pragma once

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Platforms {

// Adds every class of the platform layer that content may name by text.
void RegisterTypes(TypeRegistry& registry);

} // namespace Veltor::Platforms
