/*
 * Turns a command line into one call of ImportLegacyMap and an exit status. Run checks the
 * arguments, derives the package name from the map's file name, refuses to replace a package
 * without the flag, and only then opens the map. Each return has its own line of output: the
 * reason with status 1, or the completion line with status 0.
 */
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImportCommand.h"

#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Yarv2/MapImport/ImportLegacyMap.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>

namespace Veltor::Yarv2 {

bool LegacyMapImportCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() == 2 || (arguments.size() == 3 && arguments[2] == OverwriteFlag);
}

std::optional<std::string> LegacyMapImportCommand::PackageNameOf(std::string_view fileName) {
    // Only the folders and the last extension go: "maps/alpha.v2.map" has the stem "alpha.v2" and
    // gives alpha.v2.zip.
    const std::string stem = std::filesystem::path(fileName).stem().string();
    if (stem.empty() || stem == "." || stem == "..") return std::nullopt;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative there and pass for control characters.
    for (char c : stem)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    return stem + std::string(PackageSuffix);
}

int LegacyMapImportCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    const auto say = [&](std::string_view line) { Common::MapImportSupport::WriteConsoleLine(&context, line); };
    if (!ValidateArguments(arguments)) {
        say(fmt::format("The map was not imported: {} takes a map file and maybe {}.", CommandName, OverwriteFlag));
        return 1;
    }
    const std::string& fileName = arguments[1];
    const std::optional<std::string> packageName = PackageNameOf(fileName);
    if (!packageName.has_value()) {
        say(fmt::format("The map was not imported: '{}' names no package.", fileName));
        return 1;
    }
    // The arguments passed validation, so a third one can only be the overwrite flag.
    const bool overwrite = arguments.size() == 3;
    if (!overwrite && std::filesystem::exists(std::filesystem::current_path() / *packageName)) {
        say(fmt::format("The map was not imported: {} exists; add {} to replace it.", *packageName, OverwriteFlag));
        return 1;
    }
    try {
        FileStream stream(fileName, FileOpenMode::Read);
        ImportLegacyMap(context.Content(), stream, fileName, *packageName, &context);
    } catch (const std::exception& error) {
        say(fmt::format("The map was not imported: {}", error.what()));
        return 1;
    }
    say(fmt::format("{} written.", *packageName));
    return 0;
}

} // namespace Veltor::Yarv2
