/*
 * Opens the header file, lets InstallCabinetReader parse it and prints the volume table it
 * returns; the reader's second argument stays empty, as nothing is extracted here.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Files/VolumeCabinetListCommand.h"

#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

namespace Veltor::Common {

bool VolumeCabinetListCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyOne(arguments);
}

int VolumeCabinetListCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    // Declared before the reader that is built on it, so the stream is destroyed after the reader.
    FileStream header(arguments[1], FileOpenMode::Read);
    const InstallCabinetReader cabinet(header, {});
    for (const auto& [volume, keys] : cabinet.VolumeContents()) {
        context.WriteLine(fmt::format(fmt::runtime(VolumeFormat), volume));
        for (const std::string& key : keys) context.WriteLine(fmt::format(fmt::runtime(FileFormat), key));
    }
    return 0;
}

} // namespace Veltor::Common
