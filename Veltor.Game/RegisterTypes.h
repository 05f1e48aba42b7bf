#pragma once

namespace Veltor {

class TypeRegistry;

// Adds every class of the engine core that content may name by text.
void RegisterTypes(TypeRegistry& registry);

} // namespace Veltor
