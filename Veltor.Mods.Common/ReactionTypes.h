#pragma once

// The creatable classes of the components that react to combat or act on a
// timer by themselves (death blasts, timed weapons, panic, cover, periodic
// income and repair, terrain overrides, mounted emitters); part of the
// module's RegisterTypes.

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Common {

void RegisterReactionTypes(TypeRegistry& registry);

} // namespace Veltor::Common
