#pragma once

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Yarv2 {

// Adds every class of the Yarv2 rules that content may name by text.
void RegisterTypes(TypeRegistry& registry);

} // namespace Veltor::Yarv2
