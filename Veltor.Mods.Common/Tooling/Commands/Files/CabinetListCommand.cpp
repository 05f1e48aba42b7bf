#include "Veltor.Mods.Common/Tooling/Commands/Files/CabinetListCommand.h"

#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

bool CabinetListCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyOne(arguments);
}

int CabinetListCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    const CabinetArchiveReader cabinet(std::make_unique<FileStream>(arguments[1], FileOpenMode::Read));
    for (const std::string& name : cabinet.EntryNames()) context.WriteLine(fmt::format(fmt::runtime(LineFormat), name));
    return 0;
}

} // namespace Veltor::Common
