#pragma once

// The creatable classes of cargo holds, passengers and what is paid for
// carried and captured entities; part of the module's RegisterTypes.

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::Common {

void RegisterCargoTypes(TypeRegistry& registry);

} // namespace Veltor::Common
