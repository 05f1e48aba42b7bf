#pragma once

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Common {

// Adds every class of the shared rules that content may name by text.
void RegisterTypes(TypeRegistry& registry);

} // namespace Veltor::Common
