#pragma once

// Re-saves or repackages every map of the content's map folders (all
// classifications, in the cache's order), or only those whose names match
// the optional pattern (MapNamePattern; a match anywhere counts).
//
// Modes, by the first argument (letter case counts):
// - ResaveMode: each map is saved back into its own package, which must be
//   writable (InvalidCastError otherwise).
// - UnpackMode: a map in a zip file "<name>.zip" is saved into the folder
//   "<name>" beside it; the zip stays. Other maps are left alone.
// - PackMode: a map in a folder is saved into a new zip file beside it
//   named after the folder. A zip that is already there is never written:
//   the map is left as it is, with one line naming the zip. The folder is
//   deleted only once the new zip opens again and gives the identifier the
//   save gave the map; a folder that is a link is removed as a link, never
//   what it points to.
//
// Files are replaced by writing a temporary file and renaming it over the
// old one. An error stops the run; maps handled before stay changed.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MapRepackCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--repack-maps";
    static constexpr std::string_view ResaveMode = "resave";
    static constexpr std::string_view UnpackMode = "unpack";
    static constexpr std::string_view PackMode = "pack";
    static constexpr std::string_view PackageExtension = ".zip";

    std::string_view Name() const override { return CommandName; }
    // A mode word, then an optional pattern, which is compiled here:
    // ArgumentError for one that does not compile.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
