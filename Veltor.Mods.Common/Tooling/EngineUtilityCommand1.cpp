/*
 * Builds the TypeDocumentation this command writes from the parts value alone, ignoring both
 * context and arguments.
 */
#include "Veltor.Mods.Common/Tooling/EngineUtilityCommand1.h"

namespace Veltor::Common {

TypeDocumentation EngineUtilityCommand1::MakeDocumentation(UtilityContext&, std::span<const std::string>,
                                                           int32_t parts) const {
    return TypeDocumentation(parts);
}

} // namespace Veltor::Common
