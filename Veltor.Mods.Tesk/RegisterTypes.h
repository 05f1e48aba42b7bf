#pragma once

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Tesk {

// Adds every class of the Tesk rules that content may name by text.
void RegisterTypes(TypeRegistry& registry);

} // namespace Veltor::Tesk
