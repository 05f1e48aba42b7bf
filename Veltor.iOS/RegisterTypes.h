#pragma once

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::iOS {

// Adds the classes of the application layer itself.
void RegisterTypes(TypeRegistry& registry);

// Fills the registry with every module's classes, lowest module first. The
// application calls this once at launch.
void RegisterAllTypes(TypeRegistry& registry);

} // namespace Veltor::iOS
