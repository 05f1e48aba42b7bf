#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataExtractCommand.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <vector>

namespace Veltor::Common {

std::filesystem::path PngMetadataExtractCommand::SideFilePath(const std::filesystem::path& image) {
    std::filesystem::path side = image;
    side.replace_extension(SideFileExtension);
    return side;
}

bool PngMetadataExtractCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyOne(arguments);
}

int PngMetadataExtractCommand::Run(UtilityContext&, std::span<const std::string> arguments) {
    const std::filesystem::path path(arguments[1]);
    std::vector<TextEntry> entries;
    {
        FileStream file(path, FileOpenMode::Read);
        const RawImage image(file);
        for (const auto& [key, value] : image.Metadata())
            entries.emplace_back(SharedText(key), SharedText(value), SharedText());
    }
    WriteTextNodesToFile(entries, SideFilePath(path));
    return 0;
}

} // namespace Veltor::Common
