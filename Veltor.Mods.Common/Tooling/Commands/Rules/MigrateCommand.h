#pragma once

// Migrates the loaded mod, or one map, to the current form of its rules:
//
//     --migrate <source tag or rule class> [<map path>]
//
// The name picks the rules: a migration rule class runs alone, a source tag
// runs its path and every path it chains to (MigrationPathTable). Each rule
// runs in turn over the mod's files and then over each of its maps (or over
// the named map alone), and the files whose text changed are written back
// before the next rule starts. While a run is unfinished, the mod's package
// holds a record (ProgressFileName) of each file the run changed, as it was
// before the run, named by its place below the mod's root and made before
// the file's first write: the same words again, through any path to the
// package, put those files back and run from the start, so that no rule
// applies twice to a file and every rule sees the files as a clean run does;
// other words are refused until then. A run that stopped on an error says
// which files it changed. Each rule's
// manual-step messages are listed under its name; the names of files left
// alone because another package holds them follow, then how many files were
// written. A name that picks no rules gives one line listing the tags and
// exit code 1; a map path that opens nothing or cannot be written is a
// ContentError.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MigrateCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--migrate";
    static constexpr std::string_view Bullet = "-";
    static constexpr std::string_view ProgressFileName = ".migration-progress";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
