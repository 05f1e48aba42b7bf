/*
 * Makes the command's TypeDocumentation from the chosen parts alone; the context and arguments go
 * unused.
 */
#include "Veltor.Mods.Common/Tooling/EngineDocsCommand.h"

namespace Veltor::Common {

TypeDocumentation EngineDocsCommand::MakeDocumentation(UtilityContext&, std::span<const std::string>,
                                                       int32_t parts) const {
    return TypeDocumentation(parts);
}

} // namespace Veltor::Common
